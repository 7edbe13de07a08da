/*
 * Turns the widget's rectangle into triangles for the draw list: an optional shadow first, then
 * the body, so the body lies over its shadow. Populate gets outlines from UIShape, cuts the body
 * down to its fill, and hands the polygons to AddFan, with AddRing supplying the shadow's soft
 * edge. Nothing is kept between calls; the result depends on the fields and the arguments alone.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/core/MathUtil.h"
#include "platform/ui/UIShape.h"

namespace {
// The image is built in a local frame with y up and the origin at the rectangle's lower-left
// corner, in screen pixels, then flipped onto the screen.
struct Frame {
    UIRect screen;  // yMin the top edge
    // Flips y: with yMin 100 and yMax 150, local y 10 lands at screen y 140.
    Vector2 Map(Vector2 local) const { return {screen.xMin + local.x, screen.yMax - local.y}; }
};

// The triangles share the polygon's first point, so the outline must be convex or at least wholly
// visible from that point.
void AddFan(UIDrawList& list, const Frame& frame, const UIShape::Polygon& polygon, const Color& color, const Image::Sprite& sprite,
            Vector2 size, const UIDrawList::ClipRect& clip) {
    if (polygon.size() < 3) return;
    const std::uint32_t base = list.Begin(sprite.texture, clip);
    for (const Vector2& p : polygon) {
        const Vector2 s = frame.Map(p);
        // Texture position follows the place in the full rectangle, so a partial fill uncovers the
        // sprite instead of squeezing it: at width 200, a cut at x = 50 samples a quarter of the
        // way across.
        const float fu = size.x > 0 ? p.x / size.x : 0, fv = size.y > 0 ? p.y / size.y : 0;
        list.AddVertex(s.x, s.y, MathUtil::LerpUnclamped(sprite.uvMin.x, sprite.uvMax.x, fu),
                       MathUtil::LerpUnclamped(sprite.uvMin.y, sprite.uvMax.y, fv), color);
    }
    for (std::uint32_t i = 1; i + 1 < polygon.size(); ++i) list.AddTriangle(base, base + i, base + i + 1);
}

// The soft edge between two outlines of the same point count, fading from color to clear.
void AddRing(UIDrawList& list, const Frame& frame, const UIShape::Polygon& inner, const UIShape::Polygon& outer, const Color& color,
             const UIDrawList::ClipRect& clip) {
    // Points are paired by index, and vertices alternate inner, outer: inner point i is base + 2i,
    // its outer partner one more.
    const std::uint32_t base = list.Begin(UIDrawList::kWhiteTexture, clip);
    // Keeps the red, green and blue so that only the alpha fades across the ring.
    const Color clear{color.r, color.g, color.b, 0};
    for (size_t i = 0; i < inner.size(); ++i) {
        const Vector2 a = frame.Map(inner[i]), b = frame.Map(outer[i]);
        list.AddVertex(a.x, a.y, 0, 0, color);
        list.AddVertex(b.x, b.y, 0, 0, clear);
    }
    const auto n = static_cast<std::uint32_t>(inner.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        // Wraps round so the last quad joins back to the first pair.
        const std::uint32_t j = (i + 1) % n;
        list.AddQuad(base + 2 * i, base + 2 * i + 1, base + 2 * j + 1, base + 2 * j);
    }
}
}  // namespace

void Image::Populate(UIDrawList& list, const DrawArgs& args) const {
    const Frame frame{args.rect};
    const float w = args.rect.width(), h = args.rect.height();
    // Written as a negated test so NaN sizes are rejected along with empty ones.
    if (!(w > 0 && h > 0)) return;
    const float unit = args.pixelsPerUnit;
    // Capped at half the shorter side so corners cannot overlap: a 100 by 40 panel asking for 30
    // gets 20.
    const float radius = std::min(cornerRadius * unit, std::min(w, h) * 0.5f);

    if (shadow) {
        const float soft = std::max(shadowSoftness * unit, 0.0f);
        const Vector2 offset = shadowOffset * unit;
        // One count serves both outlines, because AddRing needs matching points.
        const int segments = UIShape::SegmentsFor(radius + soft);
        const float half = soft * 0.5f;
        // The solid core shrinks by half the softness and the fade reaches out by the other half,
        // so the shadow's middle line is the panel's outline.
        const float coreInset = std::min(half, std::min(w, h) * 0.5f);
        const UIShape::Polygon inner = UIShape::RoundedRect(offset.x + coreInset, offset.y + coreInset, offset.x + w - coreInset,
                                                            offset.y + h - coreInset, std::max(radius - half, 0.0f), segments);
        const UIShape::Polygon outer = UIShape::RoundedRect(offset.x - half, offset.y - half, offset.x + w + half,
                                                            offset.y + h + half, radius + half, segments);
        const Color c = TintedColor(shadowColor, args);
        AddFan(list, frame, inner, c, Sprite{}, {w, h}, args.clip);
        if (soft > 0) AddRing(list, frame, inner, outer, c, args.clip);
    }

    UIShape::Polygon body = UIShape::RoundedRect(0, 0, w, h, radius, radius > 0 ? UIShape::SegmentsFor(radius) : 0);
    std::vector<UIShape::Polygon> pieces;
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // The shadow is already in the list by now, so it keeps the full outline even when the fill is
    // empty.
    if (fillMethod != FillMethod::None && amount <= 0) return;
    switch (fillMethod) {
        case FillMethod::None: pieces.push_back(std::move(body)); break;
        case FillMethod::Horizontal:
            // The normal points to the part that stays: at width 200 and amount 0.25, a right
            // origin keeps x from 150 to 200, a left one 0 to 50.
            pieces.push_back(fillOrigin == kOriginRight ? UIShape::ClipHalfPlane(body, {w * (1 - amount), 0}, {1, 0})
                                                        : UIShape::ClipHalfPlane(body, {w * amount, 0}, {-1, 0}));
            break;
        case FillMethod::Vertical:
            pieces.push_back(fillOrigin == kOriginTop ? UIShape::ClipHalfPlane(body, {0, h * (1 - amount)}, {0, 1})
                                                      : UIShape::ClipHalfPlane(body, {0, h * amount}, {0, -1}));
            break;
        case FillMethod::Radial360: {
            static constexpr float kOriginAngle[4] = {-90, 0, 90, 180};  // bottom, right, top, left
            const float from = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
            // With y up, a negative sweep runs clockwise: from the top, 0.25 goes from 90 to 0
            // degrees, the upper right quarter.
            pieces = UIShape::ClipSector(body, {w * 0.5f, h * 0.5f}, from, (fillClockwise ? -360.0f : 360.0f) * amount);
            break;
        }
    }
    const Color c = TintedColor(color, args);
    if (c.a <= 0) return;  // a click catcher: nothing to see
    for (const UIShape::Polygon& piece : pieces) AddFan(list, frame, piece, c, sprite, {w, h}, args.clip);
}
