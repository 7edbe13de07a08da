/*
 * Builds rounded outlines and cuts convex polygons with half planes, keeping the order of the
 * points. ClipSector is two ClipHalfPlane cuts per piece, which only works for up to half a turn,
 * so wider sweeps are split. No state is kept between calls.
 */
#include "platform/ui/UIShape.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.h"

UIShape::Polygon UIShape::RoundedRect(float x0, float y0, float x1, float y1, float radius, int segments) {
    radius = std::clamp(radius, 0.0f, std::min(x1 - x0, y1 - y0) * 0.5f);
    segments = std::max(segments, 0);
    // Corner centres counter-clockwise from the bottom-right, each arc sweeping 90°.
    const Vector2 centres[4] = {{x1 - radius, y0 + radius}, {x1 - radius, y1 - radius}, {x0 + radius, y1 - radius},
                                {x0 + radius, y0 + radius}};
    Polygon out;
    out.reserve(static_cast<size_t>(4 * (segments + 1)));
    for (int c = 0; c < 4; ++c) {
        const float start = -90.0f + 90.0f * static_cast<float>(c);
        for (int s = 0; s <= segments; ++s) {
            // With segments 0 each corner is one point in the middle of its arc: the first corner
            // uses -90 + 45 = -45°.
            const float a = (start + (segments ? 90.0f * static_cast<float>(s) / static_cast<float>(segments) : 45.0f)) *
                            MathUtil::Deg2Rad;
            out.push_back(centres[c] + Vector2{std::cos(a), std::sin(a)} * radius);
        }
    }
    return out;
}

int UIShape::SegmentsFor(float radiusPixels) {
    // One segment per 3 pixels: radius 10 gives ceil(3.33) = 4, and anything above 45 gets the cap
    // of 16.
    return std::clamp(static_cast<int>(std::ceil(radiusPixels / 3.0f)), 1, 16);
}

UIShape::Polygon UIShape::ClipHalfPlane(const Polygon& polygon, Vector2 point, Vector2 normal) {
    Polygon out;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2& a = polygon[i];
        const Vector2& b = polygon[(i + 1) % n];
        const float da = Vector2::Dot(a - point, normal), db = Vector2::Dot(b - point, normal);
        if (da >= 0) out.push_back(a);
        // The signed distances differ in sign, so da - db is never zero here. With da = 3 and db =
        // -1 the crossing lies 3 / 4 of the way from a to b.
        if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

std::vector<UIShape::Polygon> UIShape::ClipSector(const Polygon& polygon, Vector2 centre, float from, float sweep) {
    std::vector<Polygon> pieces;
    if (sweep < 0) {  // the same sector counter-clockwise from its other end
        // From 90 with sweep -90 becomes from 0 with sweep 90.
        from += sweep;
        sweep = -sweep;
    }
    if (sweep >= 360.0f) return {polygon};
    const auto direction = [](float degrees) {
        const float a = degrees * MathUtil::Deg2Rad;
        return Vector2{std::cos(a), std::sin(a)};
    };
    // A sweep of 270 gives the pieces 0 to 180 and 180 to 270; a sweep of 0 gives none.
    for (float start = 0; start < sweep; start += 180.0f) {
        const Vector2 low = direction(from + start), high = direction(from + std::min(start + 180.0f, sweep));
        // Left of the low edge and right of the high edge; for a half turn both say the same.
        Polygon piece = ClipHalfPlane(polygon, centre, {-low.y, low.x});
        piece = ClipHalfPlane(piece, centre, {high.y, -high.x});
        // Fewer than three points enclose no area: this part of the sector misses the polygon.
        if (piece.size() >= 3) pieces.push_back(std::move(piece));
    }
    return pieces;
}
