#include "platform/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/ColliderShape.h"

void TerrainCollider::SetHeights(int columns, int rows, std::vector<float> heights, float cellSize) {
    columns_ = columns;
    rows_ = rows;
    heights_ = std::move(heights);
    cellSize_ = cellSize;
    ShapeChanged();
}

std::unique_ptr<ColliderShape> TerrainCollider::BuildShape(const Vector3& scale, bool) const {
    if (columns_ < 2 || rows_ < 2 || heights_.size() != static_cast<size_t>(columns_) * static_cast<size_t>(rows_) ||
        !(cellSize_ > 0)) {
        Log::Error("TerrainCollider on '" + name() + "': " + std::to_string(heights_.size()) + " heights for a " +
                   std::to_string(columns_) + " x " + std::to_string(rows_) + " grid of cell size " +
                   std::to_string(cellSize_) + "; it collides with nothing");
        return nullptr;
    }
    auto out = std::make_unique<ColliderShape>();
    out->heights = heights_;
    const auto [low, high] = std::minmax_element(out->heights.begin(), out->heights.end());
    auto field =
        std::make_unique<btHeightfieldTerrainShape>(columns_, rows_, out->heights.data(), *low, *high, 1, false);
    const btVector3 scaling(cellSize_ * std::abs(scale.x), std::abs(scale.y), cellSize_ * std::abs(scale.z));
    field->setLocalScaling(scaling);
    field->buildAccelerator();
    // Bullet centres the field on its bounding box; ours starts at the object's origin.
    const btVector3 extent((columns_ - 1) * scaling.x(), (*high - *low) * scaling.y(), (rows_ - 1) * scaling.z());
    out->offset.setOrigin(btVector3(extent.x() / 2, (*low + *high) / 2 * scaling.y(), extent.z() / 2));
    out->volume = static_cast<float>(extent.x() * extent.y() * extent.z());
    out->shape = std::move(field);
    return out;
}
