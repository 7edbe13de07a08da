/*
 * Turns a grid of heights into a Bullet height-field and answers which painted layer dominates at
 * a world position. The two data sets are independent: heights shape the collision, layer weights
 * serve only the lookup, which stretches its map over the grid's extent. SetLayers checks its
 * input at once, while SetHeights stores anything and leaves the check to BuildShape.
 */
#include "platform/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/ColliderShape.h"

void TerrainCollider::SetHeights(int columns, int rows, std::vector<float> heights, float cellSize) {
    columns_ = columns;
    rows_ = rows;
    heights_ = std::move(heights);
    cellSize_ = cellSize;
    ShapeChanged();
}

void TerrainCollider::SetLayers(std::vector<std::string> textures, int mapWidth, int mapHeight,
                                std::vector<float> weights) {
    // Negative sizes count as 0 here, as a direct cast to size_t would wrap to a huge number. Two
    // layers of 4 x 4 texels need 32 weights.
    const size_t texels = static_cast<size_t>(std::max(mapWidth, 0)) * static_cast<size_t>(std::max(mapHeight, 0));
    if (textures.empty() || texels == 0 || weights.size() != textures.size() * texels) {
        Log::Error("TerrainCollider on '" + name() + "': " + std::to_string(weights.size()) + " layer weights for " +
                   std::to_string(textures.size()) + " layers of " + std::to_string(mapWidth) + " x " +
                   std::to_string(mapHeight) + " texels; the terrain has no layers");
        // A rejected call also drops the layers set earlier; the empty name list is what makes
        // HeaviestLayerAt return early.
        layerTextures_.clear();
        layerWeights_.clear();
        mapWidth_ = mapHeight_ = 0;
        return;
    }
    layerTextures_ = std::move(textures);
    mapWidth_ = mapWidth;
    mapHeight_ = mapHeight;
    layerWeights_ = std::move(weights);
}

std::string TerrainCollider::HeaviestLayerAt(const Vector3& worldPosition) const {
    // A grid of fewer than two points along an axis has no extent to divide by.
    if (layerTextures_.empty() || columns_ < 2 || rows_ < 2) return {};
    const Vector3 local = transform().InverseTransformPoint(worldPosition);
    const float sizeX = static_cast<float>(columns_ - 1) * cellSize_;
    const float sizeZ = static_cast<float>(rows_ - 1) * cellSize_;
    const auto texel = [](float along, float size, int count) {
        // With an extent of 8 units and 4 texels, 5 units along gives texel 2. The far edge, at 8,
        // gives 4 and is clamped to 3.
        const int t = static_cast<int>(std::floor(along / size * static_cast<float>(count)));
        return std::clamp(t, 0, count - 1);
    };
    const size_t at = static_cast<size_t>(texel(local.z, sizeZ, mapHeight_)) * static_cast<size_t>(mapWidth_) +
                      static_cast<size_t>(texel(local.x, sizeX, mapWidth_));
    const size_t texels = static_cast<size_t>(mapWidth_) * static_cast<size_t>(mapHeight_);
    size_t heaviest = 0;
    for (size_t layer = 1; layer < layerTextures_.size(); ++layer)
        if (layerWeights_[layer * texels + at] > layerWeights_[heaviest * texels + at]) heaviest = layer;
    return layerTextures_[heaviest];
}

std::unique_ptr<ColliderShape> TerrainCollider::BuildShape(const Vector3& scale, bool) const {
    // Written as a negated comparison so that a NaN cell size is refused too.
    if (columns_ < 2 || rows_ < 2 || heights_.size() != static_cast<size_t>(columns_) * static_cast<size_t>(rows_) ||
        !(cellSize_ > 0)) {
        Log::Error("TerrainCollider on '" + name() + "': " + std::to_string(heights_.size()) + " heights for a " +
                   std::to_string(columns_) + " x " + std::to_string(rows_) + " grid of cell size " +
                   std::to_string(cellSize_) + "; it collides with nothing");
        return nullptr;
    }
    auto out = std::make_unique<ColliderShape>();
    // Bullet's height-field keeps a pointer to the heights instead of copying them, so the result
    // carries its own copy, which must live as long as the shape. Replacing heights_ later then
    // leaves a shape in use untouched.
    out->heights = heights_;
    const auto [low, high] = std::minmax_element(out->heights.begin(), out->heights.end());
    auto field =
        std::make_unique<btHeightfieldTerrainShape>(columns_, rows_, out->heights.data(), *low, *high, 1, false);
    // Bullet spaces the grid points 1 unit apart, so the cell size goes into the scaling along X
    // and Z.
    const btVector3 scaling(cellSize_ * std::abs(scale.x), std::abs(scale.y), cellSize_ * std::abs(scale.z));
    field->setLocalScaling(scaling);
    field->buildAccelerator();
    // Bullet centres the field on its bounding box; ours starts at the object's origin.
    const btVector3 extent((columns_ - 1) * scaling.x(), (*high - *low) * scaling.y(), (rows_ - 1) * scaling.z());
    // Heights from 2 to 6 at scale 1 put the box's centre at y = 4, and 5 columns spaced 2 apart
    // put it at x = 4.
    out->offset.setOrigin(btVector3(extent.x() / 2, (*low + *high) / 2 * scaling.y(), extent.z() / 2));
    // This is the bounding box's volume, not that of the ground below the surface; a flat terrain
    // gives 0.
    out->volume = static_cast<float>(extent.x() * extent.y() * extent.z());
    out->shape = std::move(field);
    return out;
}
