#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/XmlElement.h"

// A parsed XML file (pugixml inside). Parsing reports a malformed file in words instead of
// throwing; the elements read from it keep it alive.
class XmlDocument {
public:
    // Parses a whole file's bytes (UTF-8, or whatever its declaration and byte-order mark say).
    // Nothing, with error set to where and what ("line 3, column 14: start-end tags mismatch"),
    // when the bytes are not a well-formed document with one root element.
    static std::optional<XmlDocument> Parse(std::string_view bytes, std::string& error);

    // The root element.
    XmlElement root() const;
    // The root element when it has this name, else the empty element.
    XmlElement Root(std::string_view name) const;

private:
    explicit XmlDocument(std::shared_ptr<const pugi::xml_document> document) : document_(std::move(document)) {}
    std::shared_ptr<const pugi::xml_document> document_;
};
