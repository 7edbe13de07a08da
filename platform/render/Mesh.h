#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

// An axis-aligned box in an object's own space.
struct Bounds {
    Vector3 center;   // world units, object space
    Vector3 extents;  // half the size along each axis
};

// Triangle geometry: per-vertex positions, normals, colours and texture coordinates, and one or
// more index lists (sub-meshes; the renderer draws sub-mesh i with material slot i).
//
// Winding: a triangle's front is the side from which its corners run clockwise, and its normal
// is Cross(b - a, c - a) (the world is left-handed). Back faces are not drawn.
//
// Every setter marks the mesh changed; the renderer uploads changed meshes before drawing them,
// so a mesh rebuilt every frame (skid marks) is simply set again. Arrays shorter than the vertex
// list are filled with defaults when drawn: normal up, colour white, texture coordinate zero.
class Mesh {
public:
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<Vector2>& uv() const { return uv_; }

    // Setting the vertices recalculates the bounds unless SetBounds fixed them.
    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetColors(std::vector<Color> colors);
    void SetUVs(std::vector<Vector2> uv);
    // Indices, three per triangle, into the vertex list, for one sub-mesh (created as needed).
    void SetTriangles(std::vector<std::uint32_t> triangles, int subMesh = 0);
    const std::vector<std::uint32_t>& triangles(int subMesh = 0) const;
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Empties every array and sub-mesh.
    void Clear();

    // Smooth normals: each vertex gets the normalised sum of its triangles' face normals.
    void RecalculateNormals();
    void RecalculateBounds();
    // Fixes the bounds (a mesh whose vertices move about, like skid marks, sets a large box once).
    void SetBounds(const Bounds& bounds);
    const Bounds& bounds() const { return bounds_; }

    // A hint that the mesh changes often; the renderer then keeps its buffers in streaming memory.
    bool dynamic = false;

    // Increases with every change; the renderer compares it with what it uploaded last.
    std::uint64_t version() const { return version_; }
    int triangleCount() const;

private:
    void Touch() { ++version_; }

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Color> colors_;
    std::vector<Vector2> uv_;
    std::vector<std::vector<std::uint32_t>> subMeshes_;
    Bounds bounds_;
    bool fixedBounds_ = false;
    std::uint64_t version_ = 1;
};
