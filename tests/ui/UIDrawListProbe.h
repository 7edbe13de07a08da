/*
 * Measures the geometry of a draw list, its covered area and bounds, for tests.
 */
#pragma once
#include <algorithm>
#include <cmath>

#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIRect.h"

// Measures of a draw list's geometry for the tests: covered area and bounds.
struct UIDrawListProbe {
    // Held by reference, so the list must outlive the use of the probe.
    const UIDrawList& list;

    // Half the cross product of two sides, without its sign, so winding does not matter.
    // Overlapping triangles count in full.
    float Area() const {
        float area = 0;
        for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
            const auto& a = list.vertices[list.indices[i]];
            const auto& b = list.vertices[list.indices[i + 1]];
            const auto& c = list.vertices[list.indices[i + 2]];
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }
    UIRect Bounds() const {
        UIRect r{1e9f, 1e9f, -1e9f, -1e9f};
        for (const auto& v : list.vertices) r = {std::min(r.xMin, v.x), std::min(r.yMin, v.y), std::max(r.xMax, v.x), std::max(r.yMax, v.y)};
        return r;
    }
};
