/*
 * Converts between UTF-8 and code points and cuts text at character borders. All reading goes
 * through Next, so decoding, counting and cutting agree on what one character is, even in
 * malformed text. A character here is a code point, so a combining accent counts separately.
 */
#include "platform/ui/Utf8.h"

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[i] and advances i past it.
char32_t Next(std::string_view text, size_t& i) {
    // char may be signed, which would break the comparisons and masks below.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) { ++i; return lead; }
    if ((lead & 0xE0) == 0xC0) { length = 2; cp = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; cp = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; cp = lead & 0x07; }
    else { ++i; return kReplacement; }
    // The sequence runs past the end of the text.
    if (i + static_cast<size_t>(length) > text.size()) { ++i; return kReplacement; }
    for (int k = 1; k < length; ++k) {
        const unsigned char c = byte(i + static_cast<size_t>(k));
        // Only the lead byte is skipped, so a good character behind it survives: C3 41 gives
        // U+FFFD and then A.
        if ((c & 0xC0) != 0x80) { ++i; return kReplacement; }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // C1 81 would decode to 0x41, below the minimum 0x80 for two bytes, so each of its bytes
    // becomes U+FFFD.
    if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return kReplacement; }
    i += static_cast<size_t>(length);
    return cp;
}
}  // namespace

namespace utf8 {
std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) out.push_back(Next(text, i));
    return out;
}

void Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and the low six bits are 0x29.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

int Length(std::string_view text) {
    int n = 0;
    for (size_t i = 0; i < text.size(); ++n) Next(text, i);
    return n;
}

std::string Truncate(std::string_view text, int maxCharacters) {
    // A limit of zero or less gives an empty string. The bytes kept are copied as they are,
    // malformed ones included.
    size_t i = 0;
    for (int n = 0; n < maxCharacters && i < text.size(); ++n) Next(text, i);
    return std::string(text.substr(0, i));
}

std::string DropLast(std::string_view text) {
    // Walks from the front to find where the last character starts; empty text stays empty.
    size_t i = 0, last = 0;
    while (i < text.size()) {
        last = i;
        Next(text, i);
    }
    return std::string(text.substr(0, last));
}
}  // namespace utf8
