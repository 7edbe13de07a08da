/*
 * Takes geometry in as whole arrays, moved into place, and raises the version after a change so
 * that a reader can tell its copy is stale. The arrays may be set in any order and differ in
 * length meanwhile. Bounds follow the vertices until SetBounds pins them; RecalculateBounds
 * releases them again.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    if (!fixedBounds_) RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    Touch();
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Touch();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> triangles, int subMesh) {
    if (subMesh < 0) return;
    // Skipped slots become empty lists: setting sub-mesh 2 of a new mesh makes three.
    if (static_cast<size_t>(subMesh) >= subMeshes_.size()) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(triangles);
    Touch();
}

const std::vector<std::uint32_t>& Mesh::triangles(int subMesh) const {
    // Static, so the reference returned for a missing sub-mesh stays valid.
    static const std::vector<std::uint32_t> kNone;
    if (subMesh < 0 || static_cast<size_t>(subMesh) >= subMeshes_.size()) return kNone;
    return subMeshes_[static_cast<size_t>(subMesh)];
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    colors_.clear();
    uv_.clear();
    subMeshes_.clear();
    // A pinned box survives, ready for the next rebuild.
    if (!fixedBounds_) bounds_ = {};
    Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(vertices_.size());
    for (const auto& indices : subMeshes_)
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            // A triangle with an index out of range adds to no normal.
            if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
            // Unnormalised: larger triangles weigh more.
            const Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            sums[a] += n;
            sums[b] += n;
            sums[c] += n;
        }
    for (auto& n : sums) n = n.normalized();
    normals_ = std::move(sums);
    Touch();
}

void Mesh::RecalculateBounds() {
    fixedBounds_ = false;
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    // Corners at x = -1 and x = 3 give centre 1 and extent 2.
    bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Mesh::SetBounds(const Bounds& bounds) {
    bounds_ = bounds;
    fixedBounds_ = true;
}

int Mesh::triangleCount() const {
    size_t n = 0;
    // Leftover indices do not count: 7 make 2 triangles.
    for (const auto& indices : subMeshes_) n += indices.size() / 3;
    return static_cast<int>(n);
}
