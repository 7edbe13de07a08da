/*
 * Parses short XML texts and reads attributes, texts, numbers and lists back through element
 * handles. A parse failure gives no document and an error with line and column, while a lookup
 * that finds nothing gives an empty element or an empty optional, so chained calls need no checks
 * between them. The number parsers are also called directly, to fix which spellings they accept.
 */
#include <gtest/gtest.h>

#include "platform/net/XmlDocument.h"
#include "platform/net/XmlElement.h"

namespace {
// Holds one sample of each thing the reading test asks for: underscore lists, a padded number, an
// entity, a CDATA section and an empty element.
const char* kCommon = R"(<?xml version="1.0" encoding="utf-8"?>
<GameData>
  <PopUpLvls RateInLvls="3_7_12" ShareInLvls="5" />
  <Coins RateCoins="500" ShareCoins=" 250 " />
  <Addelay lcaddelay="2.5" Addelay="30" />
  <Desc RateDesc="Rate us &amp; win">Plain <![CDATA[and <raw>]]> text</Desc>
  <Lists><Levels>1_2_3</Levels><Empty/></Lists>
</GameData>
)";

// Meant for text that parses: EXPECT_TRUE records a failure without leaving the function, and the
// result is dereferenced next.
XmlDocument Parsed(const char* text) {
    std::string error;
    auto document = XmlDocument::Parse(text, error);
    EXPECT_TRUE(document) << error;
    return *document;
}
}  // namespace

TEST(XmlDocument, AMalformedFileIsRefusedWithWhereAndWhat) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Lines and columns count from 1. In the unquoted case the value 5 is the 28th character,
    // after 10 for the root tag, 7 for the element name and its space, and 10 for the attribute
    // name and equals sign.
    const Case cases[] = {
        {"", "line 1, column 1: no document element found"},
        {"not xml at all", "line 1, column 15: no document element found"},
        {"<GameData>\n  <Coins RateCoins=\"5\">\n</GameData>", "line 3, column 3: start-end tags mismatch"},
        {"<GameData><Coins RateCoins=5/></GameData>", "line 1, column 28: error parsing element attribute"},
        {"<GameData>", "line 1, column 10: start-end tags mismatch"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(XmlDocument::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(XmlDocument, ReadsAttributesTextsNumbersAndListsAndReportsWhatIsMissing) {
    const XmlDocument document = Parsed(kCommon);
    // Root gives an element only when the name matches the document element, which tells one kind
    // of file from another.
    EXPECT_FALSE(document.Root("games"));
    const XmlElement root = document.Root("GameData");
    ASSERT_TRUE(root);
    EXPECT_EQ(root.name(), "GameData");
    // Only elements count as children; the line breaks and spaces between them do not.
    EXPECT_EQ(root.Children().size(), 5u);

    EXPECT_EQ(root.Child("PopUpLvls").IntListAttribute("RateInLvls"), (std::vector<int>{3, 7, 12}));
    EXPECT_EQ(root.Child("PopUpLvls").IntListAttribute("ShareInLvls"), (std::vector<int>{5}));
    EXPECT_EQ(root.Child("Coins").IntAttribute("RateCoins"), 500);
    EXPECT_EQ(root.Child("Coins").IntAttribute("ShareCoins"), 250);
    EXPECT_EQ(root.Child("Addelay").FloatAttribute("lcaddelay"), 2.5f);
    EXPECT_EQ(root.Child("Desc").Attribute("RateDesc"), "Rate us & win");
    // The text joins the ordinary characters and the CDATA section in order, and the angle
    // brackets inside CDATA stay as they are.
    EXPECT_EQ(root.Child("Desc").text(), "Plain and <raw> text");
    EXPECT_EQ(root.ChildText("Desc"), "Plain and <raw> text");
    EXPECT_EQ(root.Child("Lists").ChildIntList("Levels"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(root.Child("Lists").ChildText("Empty"), "");
    // An element that is there but empty gives an empty list, unlike a missing one, which gives
    // nullopt.
    EXPECT_EQ(root.Child("Lists").ChildIntList("Empty"), std::vector<int>{});

    // Missing pieces read as nothing, however deep the chain goes.
    EXPECT_EQ(root.Child("Coins").Attribute("Missing"), std::nullopt);
    EXPECT_EQ(root.Child("Desc").IntAttribute("RateDesc"), std::nullopt);
    EXPECT_EQ(root.Child("Nothing").Child("Deeper").IntAttribute("x"), std::nullopt);
    EXPECT_EQ(root.Child("Nothing").ChildText("x"), std::nullopt);
    EXPECT_EQ(root.Child("Nothing").name(), "");
    EXPECT_TRUE(root.Child("Nothing").Children().empty());
    EXPECT_EQ(root.Child("coins").IntAttribute("RateCoins"), std::nullopt);  // names are case-sensitive
}

TEST(XmlDocument, ElementsKeepTheirDocumentAlive) {
    XmlElement coins;
    {
        std::string error;
        auto document = XmlDocument::Parse("<GameData><Coins RateCoins=\"7\"/></GameData>", error);
        // The document goes out of scope at the closing brace, yet the element must still read its
        // attribute afterwards.
        coins = document->root().Child("Coins");
    }
    EXPECT_EQ(coins.IntAttribute("RateCoins"), 7);
}

TEST(XmlElement, NumbersAreReadInTheInvariantFormOrNotAtAll) {
    // Blanks around a number and one sign are accepted, but the whole text must be the number, so
    // 12px fails. Both ends of the 32-bit range parse, and 2147483648, one past the upper end, is
    // refused instead of wrapping.
    const std::pair<const char*, std::optional<int>> ints[] = {
        {"12", 12}, {" -3 ", -3}, {"+7", 7}, {"0", 0}, {"-2147483648", INT32_MIN}, {"2147483647", INT32_MAX},
        {"", std::nullopt}, {" ", std::nullopt}, {"12px", std::nullopt}, {"1.5", std::nullopt},
        {"2147483648", std::nullopt}, {"+-1", std::nullopt}, {"0x10", std::nullopt}, {"1 2", std::nullopt},
    };
    for (const auto& [text, value] : ints) EXPECT_EQ(XmlElement::ParseInt(text), value) << "'" << text << "'";

    // The decimal sign is a point whatever the locale. 1e999 is too large for a float and is
    // refused, as the words nan and inf are.
    const std::pair<const char*, std::optional<float>> floats[] = {
        {"0.5", 0.5f}, {"2e3", 2000.0f}, {"-1", -1.0f}, {" 3 ", 3.0f}, {"+0.25", 0.25f},
        {"1,5", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt}, {"1e999", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [text, value] : floats) EXPECT_EQ(XmlElement::ParseFloat(text), value) << "'" << text << "'";

    // One bad or empty item refuses the whole list, so 3__7 gives nothing rather than 3 and 7.
    // Only a wholly empty text is a valid list, with no items.
    const std::pair<const char*, std::optional<std::vector<int>>> lists[] = {
        {"3_7_12", std::vector<int>{3, 7, 12}}, {"2", std::vector<int>{2}}, {"", std::vector<int>{}},
        {"1_0_2_0_0_3_9", std::vector<int>{1, 0, 2, 0, 0, 3, 9}},
        {"3__7", std::nullopt}, {"3_x", std::nullopt}, {"3_7_", std::nullopt}, {"_3", std::nullopt},
    };
    for (const auto& [text, value] : lists) EXPECT_EQ(XmlElement::ParseIntList(text), value) << "'" << text << "'";
    EXPECT_EQ(XmlElement::ParseIntList("1,2", ','), (std::vector<int>{1, 2}));
}
