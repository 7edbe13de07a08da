/*
 * Walks pugixml nodes and turns their names, attributes and text into strings, numbers and lists.
 * The typed readers fetch a string first and pass it to the static parsers, so attributes and
 * child texts follow the same number rules. An absent source or a malformed value travels up as
 * nothing, and an empty element can be read like any other because a null pugixml node simply has
 * no children or attributes.
 */
#include "platform/net/XmlElement.h"

#include <charconv>
#include <cmath>

namespace {
std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// from_chars takes a '-' but no '+'.
std::string_view WithoutPlus(std::string_view text) {
    // A plus before another sign stays, so from_chars refuses "+-5" instead of reading it as -5. A
    // lone "+" stays too and is refused.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

pugi::xml_node ChildNamed(const pugi::xml_node& node, std::string_view name) {
    // Compares by view, since name need not end in a zero as pugixml's own lookup requires.
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && std::string_view(child.name()) == name) return child;
    return {};
}

pugi::xml_attribute AttributeNamed(const pugi::xml_node& node, std::string_view name) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        if (std::string_view(a.name()) == name) return a;
    return {};
}
}  // namespace

XmlElement::XmlElement(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node node)
    : document_(std::move(document)), node_(node) {
    // Text, comment and document nodes become the empty element, so a valid XmlElement always
    // wraps a real element.
    if (node_.type() != pugi::node_element) node_ = {};
}

std::string XmlElement::name() const { return node_.name(); }

XmlElement XmlElement::Child(std::string_view name) const {
    const pugi::xml_node child = ChildNamed(node_, name);
    return child ? XmlElement(document_, child) : XmlElement();
}

std::vector<XmlElement> XmlElement::Children() const {
    std::vector<XmlElement> out;
    for (pugi::xml_node child = node_.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) out.emplace_back(document_, child);
    return out;
}

std::optional<std::string> XmlElement::Attribute(std::string_view name) const {
    const pugi::xml_attribute attribute = AttributeNamed(node_, name);
    if (!attribute) return std::nullopt;
    return std::string(attribute.value());
}

std::optional<int> XmlElement::IntAttribute(std::string_view name) const {
    const auto value = Attribute(name);
    return value ? ParseInt(*value) : std::nullopt;
}

std::optional<float> XmlElement::FloatAttribute(std::string_view name) const {
    const auto value = Attribute(name);
    return value ? ParseFloat(*value) : std::nullopt;
}

std::optional<std::vector<int>> XmlElement::IntListAttribute(std::string_view name, char separator) const {
    const auto value = Attribute(name);
    return value ? ParseIntList(*value, separator) : std::nullopt;
}

std::string XmlElement::text() const {
    std::string out;
    // Only direct text and CDATA count: <a>x<b>y</b>z</a> gives "xz".
    for (pugi::xml_node child = node_.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
    return out;
}

std::optional<std::string> XmlElement::ChildText(std::string_view name) const {
    const XmlElement child = Child(name);
    // A child that is there but empty gives an empty string, not nothing. ChildInt turns both
    // cases into nothing, but ChildIntList gives an empty list for the empty child.
    if (!child) return std::nullopt;
    return child.text();
}

std::optional<int> XmlElement::ChildInt(std::string_view name) const {
    const auto value = ChildText(name);
    return value ? ParseInt(*value) : std::nullopt;
}

std::optional<std::vector<int>> XmlElement::ChildIntList(std::string_view name, char separator) const {
    const auto value = ChildText(name);
    return value ? ParseIntList(*value, separator) : std::nullopt;
}

std::optional<int> XmlElement::ParseInt(std::string_view text) {
    text = WithoutPlus(Trim(text));
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it cannot use: "12px" yields 12 with end at
    // the 'p'. Requiring end to be the end of the text rejects that.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> XmlElement::ParseFloat(std::string_view text) {
    text = WithoutPlus(Trim(text));
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars accepts "inf" and "nan" as floats, hence the isfinite test; a number too large,
    // such as "1e99", already fails through error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::vector<int>> XmlElement::ParseIntList(std::string_view text, char separator) {
    std::vector<int> values;
    // Must come before the loop, where a blank text would count as one malformed item.
    if (Trim(text).empty()) return values;
    for (;;) {
        const size_t cut = text.find(separator);
        // Without a further separator cut is npos and substr takes all that is left. "3_7_12"
        // gives 3, 7, 12; "3_" and "3__7" leave an empty item and so give nothing.
        const auto value = ParseInt(text.substr(0, cut));
        if (!value) return std::nullopt;
        values.push_back(*value);
        if (cut == std::string_view::npos) return values;
        text.remove_prefix(cut + 1);
    }
}
