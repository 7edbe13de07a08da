#pragma once
#include <string>
#include <string_view>

// UTF-8 helpers for the interface's texts. Malformed bytes decode as U+FFFD, one per byte, so a
// damaged string still shows (and counts) something for every byte instead of vanishing.
namespace utf8 {
std::u32string Decode(std::string_view text);
void Append(std::string& out, char32_t codePoint);
// Number of code points (characters as the player sees them, for Latin text).
int Length(std::string_view text);
// The first maxCharacters code points of text.
std::string Truncate(std::string_view text, int maxCharacters);
// text without its last code point ("" stays "").
std::string DropLast(std::string_view text);
}  // namespace utf8
