/*
 * Loads XML bytes into a shared pugixml document and hands out elements that share its ownership.
 * A parse error becomes a line and column worked out from the byte offset.
 */
#include "platform/net/XmlDocument.h"

#include <algorithm>
#include <cctype>

std::optional<XmlDocument> XmlDocument::Parse(std::string_view bytes, std::string& error) {
    auto document = std::make_shared<pugi::xml_document>();
    // load_buffer parses a copy of its own, so the caller's bytes need not outlive this call.
    const pugi::xml_parse_result result = document->load_buffer(bytes.data(), bytes.size());
    if (!result) {
        // pugixml gives a byte offset; people count lines and columns from 1.
        const auto offset = static_cast<size_t>(std::clamp<std::ptrdiff_t>(result.offset, 0, static_cast<std::ptrdiff_t>(bytes.size())));
        const std::string_view before = bytes.substr(0, offset);
        const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
        const size_t lineStart = before.rfind('\n');
        const size_t column = 1 + offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1);
        std::string what = result.description();
        if (!what.empty()) what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
        error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
        return std::nullopt;
    }
    return XmlDocument(std::move(document));
}

XmlElement XmlDocument::root() const { return XmlElement(document_, document_->document_element()); }

XmlElement XmlDocument::Root(std::string_view name) const {
    const pugi::xml_node element = document_->document_element();
    if (std::string_view(element.name()) != name) return {};
    return XmlElement(document_, element);
}
