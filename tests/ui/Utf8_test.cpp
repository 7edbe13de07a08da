/*
 * Checks that the UTF-8 helpers work on whole characters rather than bytes, and that malformed
 * input decodes to replacement characters.
 */
#include "platform/ui/Utf8.h"

#include <gtest/gtest.h>

TEST(Utf8, CountsCutsAndDropsWholeCharacters) {
    const std::string name = "Zoë ₹5";  // ë is 2 bytes, ₹ 3
    EXPECT_EQ(utf8::Length(name), 6);
    EXPECT_EQ(utf8::Truncate(name, 3), "Zoë");
    EXPECT_EQ(utf8::Truncate(name, 99), name);
    EXPECT_EQ(utf8::DropLast("₹"), "");
    EXPECT_EQ(utf8::DropLast("a₹"), "a");
    EXPECT_EQ(utf8::DropLast(""), "");
    std::string out;
    for (char32_t c : utf8::Decode(name)) utf8::Append(out, c);
    EXPECT_EQ(out, name);
}

TEST(Utf8, DecodesBrokenBytesAsOneReplacementEach) {
    // The literal is split because a hex escape would otherwise take the b as another digit.
    EXPECT_EQ(utf8::Decode("a\xFF" "b"), (std::u32string{U'a', 0xFFFD, U'b'}));
    EXPECT_EQ(utf8::Decode("\xE2\x82"), (std::u32string{0xFFFD, 0xFFFD}));  // cut short
    EXPECT_EQ(utf8::Decode("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));  // overlong '/'
}
