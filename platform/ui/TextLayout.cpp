/*
 * Breaks decoded text into lines, measures them and places a quad for each visible glyph. The
 * constructor does all the work in a fixed order: BreakLines fills lines_, the lines give the
 * width and height, and these decide where the alignment puts each line. Line ranges are indices
 * into the decoded code points, not into the UTF-8 bytes.
 */
#include "platform/ui/TextLayout.h"

#include <cmath>

#include "platform/ui/Utf8.h"

TextLayout::TextLayout(const Font& font, std::string_view text, const Settings& settings, const UIRect& box)
    : font_(font), settings_(settings), text_(utf8::Decode(text)) {
    BreakLines(box.width());
    const float size = settings_.size;
    const float lineHeight = font_.LineHeight(settings_.face, size);
    const float step = lineHeight * settings_.lineSpacing;
    // BreakLines always stores at least one line, even for empty text, so the subtraction cannot
    // wrap round. Three lines of height 40 with lineSpacing 1.5 take 40 + 60 * 2 = 160.
    height_ = lineHeight + step * static_cast<float>(lines_.size() - 1);
    for (const Line& line : lines_) width_ = std::max(width_, line.width);

    // Depends on the order of TextAnchor, three columns to a row: MiddleRight is 5, so column 2
    // and row 1.
    const int column = static_cast<int>(settings_.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(settings_.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    const float top = box.yMin + (row == 0 ? 0 : row == 1 ? (box.height() - height_) * 0.5f : box.height() - height_);
    const float ascent = font_.Ascent(settings_.face, size);
    for (size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        const float baseline = std::round(top + ascent + step * static_cast<float>(l));
        float pen = std::round(box.xMin + (column == 0 ? 0 : column == 1 ? (box.width() - line.width) * 0.5f : box.width() - line.width));
        for (size_t i = line.begin; i < line.end; ++i) {
            // Kerning is skipped for the first glyph, as in Advance(), so the pen covers the same
            // distance as the line's measured width.
            if (i > line.begin) pen += font_.Kerning(settings_.face, text_[i - 1], text_[i], size);
            Font::GlyphQuad q;
            if (font_.Quad(settings_.face, text_[i], size, q)) {
                q.x0 += pen; q.x1 += pen;
                q.y0 += baseline; q.y1 += baseline;
                glyphs_.push_back(q);
            }
            // Runs even when there is no quad, so characters without a visible shape still take up
            // their space.
            pen += font_.Advance(settings_.face, text_[i], size);
        }
    }
}

Vector2 TextLayout::Measure(const Font& font, std::string_view text, const Settings& settings) {
    Settings unwrapped = settings;
    unwrapped.wrap = false;
    // An empty box is enough: with wrapping off, the width and height do not depend on it.
    const TextLayout layout(font, text, unwrapped, UIRect{});
    return {layout.width(), layout.height()};
}

float TextLayout::Advance(size_t i, size_t lineBegin) const {
    float a = font_.Advance(settings_.face, text_[i], settings_.size);
    if (i > lineBegin) a += font_.Kerning(settings_.face, text_[i - 1], text_[i], settings_.size);
    return a;
}

float TextLayout::Width(size_t begin, size_t end) const {
    float w = 0;
    for (size_t i = begin; i < end; ++i) w += Advance(i, begin);
    return w;
}

// Splits at each '\n' first, then wraps each piece if asked. A '\n' at the very end yields one
// more, empty line.
void TextLayout::BreakLines(float maxWidth) {
    const size_t n = text_.size();
    size_t pos = 0;
    while (true) {
        size_t hardEnd = text_.find(U'\n', pos);
        if (hardEnd == std::u32string::npos) hardEnd = n;
        if (!settings_.wrap) {
            lines_.push_back({pos, hardEnd, Width(pos, hardEnd)});
        } else {
            size_t start = pos;
            do {
                // Take characters while they fit; remember the last space to break at.
                size_t i = start, lastSpace = std::u32string::npos;
                float w = 0;
                for (; i < hardEnd; ++i) {
                    const float add = Advance(i, start);
                    if (text_[i] == U' ') {
                        // A space never forces a break itself, even past the width, because spaces
                        // at a line's end are trimmed.
                        lastSpace = i;
                    } else if (w + add > maxWidth && i > start) {
                        // Reached only after at least one character was taken, so each line moves
                        // forward even when a single glyph is wider than the box.
                        break;
                    }
                    w += add;
                }
                size_t end = i, next = i;
                // With 10-pixel characters and a width of 40, "ab cd" stops at 'd' and goes back
                // to the space, giving "ab" and "cd". With no space after the start, the word is
                // cut at i.
                if (i < hardEnd && lastSpace != std::u32string::npos && lastSpace > start) end = next = lastSpace;
                while (end > start && text_[end - 1] == U' ') --end;
                // Measured again because w may include trimmed spaces and letters that move to the
                // next line.
                lines_.push_back({start, end, Width(start, end)});
                while (next < hardEnd && text_[next] == U' ') ++next;
                start = next;
            } while (start < hardEnd);
        }
        if (hardEnd >= n) break;
        pos = hardEnd + 1;
    }
}
