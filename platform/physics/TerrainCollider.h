#pragma once
#include <vector>

#include "platform/physics/Collider.h"

// A height-field: a grid of columns × rows heights, cellSize apart. Point (column, row) lies at
// (column × cellSize, height, row × cellSize) in the object's frame before its scale, so the grid
// starts at the object's origin and runs along +X (columns) and +Z (rows).
class TerrainCollider : public Collider {
public:
    // heights[row * columns + column] in units. A grid smaller than 2 × 2, a count that does not
    // match, or a cell size that is not positive collides with nothing (logged).
    void SetHeights(int columns, int rows, std::vector<float> heights, float cellSize);
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    float cellSize() const { return cellSize_; }
    const std::vector<float>& heights() const { return heights_; }

private:
    std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale, bool convex) const override;

    int columns_ = 0;
    int rows_ = 0;
    std::vector<float> heights_;
    float cellSize_ = 1;
};
