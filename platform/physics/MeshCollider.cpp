/*
 * Builds a Bullet convex hull or triangle surface from a list of vertices and triangles. The
 * setters only store the data and mark the shape as changed; BuildShape checks it, so bad data is
 * logged when the shape is built. The scale is worked into the vertices, so another scale needs
 * another shape.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ColliderShape.h"

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}

std::unique_ptr<ColliderShape> MeshCollider::BuildShape(const Vector3& scale, bool convex) const {
    if (vertices_.empty()) {
        Log::Warning("MeshCollider on '" + name() + "' has no vertices and collides with nothing");
        return nullptr;
    }
    auto out = std::make_unique<ColliderShape>();
    // The box starts inside out, so the first vertex sets both corners.
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 high = -low;
    for (const Vector3& v : vertices_) {
        const btVector3 p = ToBullet(Vector3::Scale(v, scale));
        low.setMin(p);
        high.setMax(p);
        out->vertices.insert(out->vertices.end(), {p.x(), p.y(), p.z()});
    }
    const btVector3 extent = high - low;
    // The volume of the bounding box, not of the mesh: 2 by 1 by 3 gives 6, and a flat,
    // axis-aligned mesh gives 0.
    out->volume = static_cast<float>(extent.x() * extent.y() * extent.z());

    if (convex || convex_) {
        if (!convex_)
            Log::Warning("MeshCollider on '" + name() +
                         "' moves with a body or is a trigger: it collides as its convex hull");
        auto hull = std::make_unique<btConvexHullShape>(out->vertices.data(), static_cast<int>(vertices_.size()),
                                                        static_cast<int>(3 * sizeof(btScalar)));
        hull->optimizeConvexHull();
        // The hull shape has copied the points, so the array is no longer needed.
        out->vertices.clear();
        out->shape = std::move(hull);
        return out;
    }

    const int vertexCount = static_cast<int>(vertices_.size());
    // Checked only here because a hull ignores the triangles. Seven indices are not whole, and
    // with 4 vertices an index of 4 is out of range.
    const bool whole = !triangles_.empty() && triangles_.size() % 3 == 0;
    const bool inRange =
        std::all_of(triangles_.begin(), triangles_.end(), [&](int i) { return i >= 0 && i < vertexCount; });
    if (!whole || !inRange) {
        Log::Error("MeshCollider on '" + name() + "': its triangles are not whole or point past its " +
                   std::to_string(vertexCount) + " vertices; it collides with nothing");
        return nullptr;
    }
    out->indices = triangles_;
    // Bullet keeps pointers into these two arrays instead of copying them, so they must not be
    // resized while the shape lives.
    out->mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(out->indices.size() / 3), out->indices.data(), static_cast<int>(3 * sizeof(int)), vertexCount,
        out->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    out->shape = std::make_unique<btBvhTriangleMeshShape>(out->mesh.get(), true);
    return out;
}
