/*
 * Draws a label by laying its text out at the final pixel size and adding one textured quad per
 * glyph to the draw list. Populate builds a single TextLayout and reuses it for the outline copies
 * and the letters, while Measure builds one only to read its size. Both take their settings from
 * SettingsOf, so they differ only in the size and box they pass.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLayout.h"

namespace {
TextLayout::Settings SettingsOf(const Text& text, float size) {
    return {size, text.bold ? Font::Face::Bold : Font::Face::Regular, text.alignment, text.wrap, text.lineSpacing};
}

// Adds each glyph as four vertices in order round the quad, which AddQuad relies on. The index i
// must advance by exactly the number of vertices added, or later quads would join the wrong
// corners.
void AddGlyphs(UIDrawList& list, const TextLayout& layout, Vector2 offset, const Color& color, const UIDrawList::ClipRect& clip) {
    const std::uint32_t base = list.Begin(UIDrawList::kFontTexture, clip);
    std::uint32_t i = base;
    for (const Font::GlyphQuad& q : layout.glyphs()) {
        list.AddVertex(q.x0 + offset.x, q.y0 + offset.y, q.u0, q.v0, color);
        list.AddVertex(q.x1 + offset.x, q.y0 + offset.y, q.u1, q.v0, color);
        list.AddVertex(q.x1 + offset.x, q.y1 + offset.y, q.u1, q.v1, color);
        list.AddVertex(q.x0 + offset.x, q.y1 + offset.y, q.u0, q.v1, color);
        list.AddQuad(i, i + 1, i + 2, i + 3);
        i += 4;
    }
}
}  // namespace

Vector2 Text::Measure(const Font& font) const {
    const TextLayout::Settings settings = SettingsOf(*this, static_cast<float>(fontSize));
    if (!wrap) return TextLayout::Measure(font, text, settings);
    const RectTransform* rect = GetComponent<RectTransform>();
    float width = 0;
    if (rect) {
        const RectTransform::Placement placed = rect->placement();
        // Removes the scale so the width is in the same reference pixels as fontSize: a rectangle
        // 300 wide at scale 1.5 wraps at 200.
        width = placed.rect.width() / std::max(placed.scale.x, 1e-6f);
    }
    // The box needs no height, since height only affects where the lines are placed and not how
    // they break.
    const TextLayout layout(font, text, settings, UIRect{0, 0, width, 0});
    return {layout.width(), layout.height()};
}

void Text::Populate(UIDrawList& list, const DrawArgs& args) const {
    if (text.empty() || !args.font) return;
    const float size = static_cast<float>(fontSize) * args.pixelsPerUnit;
    // Written as a negation so that a NaN size is rejected too, along with text of half a pixel or
    // less.
    if (!(size > 0.5f)) return;
    const TextLayout layout(*args.font, text, SettingsOf(*this, size), args.rect);
    if (outlineWidth > 0) {
        // Eight offset copies under the letters make the outline.
        const float d = outlineWidth * args.pixelsPerUnit;
        const Color outline = TintedColor(outlineColor, args);
        static constexpr float kDirections[8][2] = {{1, 0}, {0.7071f, 0.7071f}, {0, 1}, {-0.7071f, 0.7071f},
                                                    {-1, 0}, {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f}};
        // Drawn before the letters, because later triangles cover earlier ones. The diagonal
        // factors keep all copies at the same distance: for d = 2 a diagonal copy moves about 1.41
        // pixels on each axis.
        for (const auto& dir : kDirections) AddGlyphs(list, layout, {dir[0] * d, dir[1] * d}, outline, args.clip);
    }
    AddGlyphs(list, layout, {0, 0}, TintedColor(color, args), args.clip);
}
