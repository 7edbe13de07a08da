#pragma once
#include <string>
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

    // Texture layers painted over the grid: one name per layer and, per layer, a weight map of
    // mapWidth × mapHeight texels stretched over the grid's extent (texel (0, 0) at the grid's
    // origin), stored layer after layer, each row by row. A count that does not match is logged
    // and leaves the terrain without layers.
    void SetLayers(std::vector<std::string> textures, int mapWidth, int mapHeight, std::vector<float> weights);
    const std::vector<std::string>& layerTextures() const { return layerTextures_; }
    // The texture of the layer with the greatest weight at the texel under a world position (the
    // first layer wins ties; positions off the map take its nearest edge); empty without layers.
    std::string HeaviestLayerAt(const Vector3& worldPosition) const;

private:
    std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale, bool convex) const override;

    int columns_ = 0;
    int rows_ = 0;
    std::vector<float> heights_;
    float cellSize_ = 1;
    std::vector<std::string> layerTextures_;
    int mapWidth_ = 0;
    int mapHeight_ = 0;
    std::vector<float> layerWeights_;
};
