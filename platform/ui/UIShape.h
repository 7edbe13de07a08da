#pragma once
#include <vector>

#include "platform/core/Vector2.h"

// Convex outlines for the interface's panels, and the cuts that make fill fractions. All in one
// plane with y up; polygons run counter-clockwise.
class UIShape {
public:
    using Polygon = std::vector<Vector2>;

    // The rectangle (x0, y0)–(x1, y1) with corners rounded by radius (clamped to half the shorter
    // side). Always 4 × (segments + 1) points, so two such outlines can be stitched into a ring.
    static Polygon RoundedRect(float x0, float y0, float x1, float y1, float radius, int segments);
    // Enough arc segments for a smooth corner of this radius in pixels.
    static int SegmentsFor(float radiusPixels);

    // The part of a convex polygon where dot(p − point, normal) ≥ 0.
    static Polygon ClipHalfPlane(const Polygon& polygon, Vector2 point, Vector2 normal);
    // The part of a convex polygon inside the sector swept from angle `from` by `sweep` degrees
    // (counter-clockwise when positive) about centre, as convex pieces of at most 180° each.
    static std::vector<Polygon> ClipSector(const Polygon& polygon, Vector2 centre, float from, float sweep);
};
