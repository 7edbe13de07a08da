#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UIRect.h"

// Lines and glyph positions of a text in a box, in pixels with x right and y down (screen
// pixels). Baselines and line starts fall on whole pixels so small text stays crisp. Lines break at '\n' and, with wrapping, before a word that would pass the box's
// width (a word longer than a whole line is broken between letters). Trailing spaces of a wrapped
// line do not count towards its width.
class TextLayout {
public:
    struct Settings {
        float size = 32;              // em size in pixels
        Font::Face face = Font::Face::Bold;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = false;
        float lineSpacing = 1;        // multiple of the font's line height
    };

    // Lays text out in box (xMin, yMin the top-left corner). Text that does not fit overflows the
    // box as its alignment says; nothing is cut.
    TextLayout(const Font& font, std::string_view text, const Settings& settings, const UIRect& box);

    // Every visible glyph, x0..y1 moved to its place.
    const std::vector<Font::GlyphQuad>& glyphs() const { return glyphs_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // The widest line and the height of all lines, in pixels.
    float width() const { return width_; }
    float height() const { return height_; }

    // The size text needs without a box (no wrapping): width of the widest line, height of all.
    static Vector2 Measure(const Font& font, std::string_view text, const Settings& settings);

private:
    struct Line {
        size_t begin, end;  // code point range, without the breaking '\n' or trailing spaces
        float width;
    };
    float Advance(size_t i, size_t lineBegin) const;  // of code point i, with kerning after its left neighbour
    float Width(size_t begin, size_t end) const;
    void BreakLines(float maxWidth);

    const Font& font_;
    Settings settings_;
    std::u32string text_;
    std::vector<Line> lines_;
    std::vector<Font::GlyphQuad> glyphs_;
    float width_ = 0, height_ = 0;
};
