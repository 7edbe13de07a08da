#pragma once
#include <algorithm>

#include "platform/core/Vector2.h"

// An axis-aligned rectangle given by its two corners. The interface uses it in two spaces: canvas
// units (y up, origin bottom-left) and screen pixels (y down, origin top-left); each user says
// which. A rectangle with xMax < xMin or yMax < yMin is empty.
struct UIRect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

    constexpr UIRect() = default;
    constexpr UIRect(float x0, float y0, float x1, float y1) : xMin(x0), yMin(y0), xMax(x1), yMax(y1) {}
    static constexpr UIRect FromPositionSize(Vector2 position, Vector2 size) {
        return {position.x, position.y, position.x + size.x, position.y + size.y};
    }

    constexpr float width() const { return xMax - xMin; }
    constexpr float height() const { return yMax - yMin; }
    constexpr Vector2 min() const { return {xMin, yMin}; }
    constexpr Vector2 max() const { return {xMax, yMax}; }
    constexpr Vector2 size() const { return {width(), height()}; }
    constexpr Vector2 center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
    constexpr bool empty() const { return !(xMax > xMin && yMax > yMin); }
    // Edges included on the min side, excluded on the max side, so neighbours never share a point.
    constexpr bool Contains(Vector2 p) const { return p.x >= xMin && p.x < xMax && p.y >= yMin && p.y < yMax; }
    constexpr UIRect Intersect(const UIRect& o) const {
        return {std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax), std::min(yMax, o.yMax)};
    }
    constexpr bool operator==(const UIRect&) const = default;
};
