// Feeds arbitrary bytes to the XML reader the remote configuration goes through, and reads every
// element the way the configuration readers do: nothing may crash, hang or touch bad memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/net/XmlDocument.h"

namespace {
void ReadAll(const XmlElement& element, int depth) {
    if (depth > 64) return;
    (void)element.name();
    (void)element.text();
    for (const char* attribute : {"RateInLvls", "RateCoins", "lcaddelay", "mimg", "a"}) {
        (void)element.Attribute(attribute);
        (void)element.IntAttribute(attribute);
        (void)element.FloatAttribute(attribute);
        (void)element.IntListAttribute(attribute);
    }
    (void)element.ChildText("a");
    (void)element.ChildInt("a");
    (void)element.ChildIntList("a");
    (void)element.Child("Coins").IntAttribute("RateCoins");
    for (const XmlElement& child : element.Children()) ReadAll(child, depth + 1);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (const auto document = XmlDocument::Parse(bytes, error)) {
        ReadAll(document->root(), 0);
        (void)document->Root("GameData");
    }
    // The number readers on raw text too.
    (void)XmlElement::ParseInt(bytes);
    (void)XmlElement::ParseFloat(bytes);
    (void)XmlElement::ParseIntList(bytes);
    return 0;
}
