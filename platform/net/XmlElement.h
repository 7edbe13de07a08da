#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

// One element of a parsed XmlDocument, or an empty element where none was found. Reading never
// throws and never fails loudly: every reader returns nothing when the element, the attribute or
// a well-formed value is missing, and the caller decides what that means. An element keeps its
// document alive, so it can be remembered as long as needed.
//
// Numbers are read in the invariant form: optional spaces around, an optional sign, then digits
// ("12", "-3", " +7 "); floats also take a decimal point and an exponent ("0.5", "2e3"). Anything
// else (an empty text, "12px", "1,5", an int beyond 32 bits, "nan") is no number.
class XmlElement {
public:
    XmlElement() = default;
    XmlElement(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node node);

    // False for the empty element.
    bool valid() const { return static_cast<bool>(node_); }
    explicit operator bool() const { return valid(); }
    std::string name() const;

    // The first child element with this name, or the empty element.
    XmlElement Child(std::string_view name) const;
    // The child elements in document order.
    std::vector<XmlElement> Children() const;

    std::optional<std::string> Attribute(std::string_view name) const;
    std::optional<int> IntAttribute(std::string_view name) const;
    std::optional<float> FloatAttribute(std::string_view name) const;
    // Integers joined by separator ("3_7_12"); an empty text is an empty list, and one item that
    // is not a number makes the whole list missing.
    std::optional<std::vector<int>> IntListAttribute(std::string_view name, char separator = '_') const;

    // The element's own text (its character data, concatenated); empty when it has none.
    std::string text() const;
    // The text of the first child element with this name, or nothing when there is no such child.
    std::optional<std::string> ChildText(std::string_view name) const;
    std::optional<int> ChildInt(std::string_view name) const;
    std::optional<std::vector<int>> ChildIntList(std::string_view name, char separator = '_') const;

    // The number readers above, for texts from elsewhere.
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<std::vector<int>> ParseIntList(std::string_view text, char separator = '_');

private:
    std::shared_ptr<const pugi::xml_document> document_;
    pugi::xml_node node_;
};
