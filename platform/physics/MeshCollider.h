#pragma once
#include <vector>

#include "platform/physics/Collider.h"

// A surface of triangles (static scenery, kinematic bodies) or the convex hull of its vertices.
// A non-kinematic body and a trigger always use the hull, as Bullet cannot collide two triangle
// surfaces nor tell what lies inside one.
class MeshCollider : public Collider {
public:
    // Vertices in the object's frame before its scale, and three vertex indices per triangle.
    // An empty mesh, or triangles that are not whole or point past the vertices, collide with
    // nothing (logged).
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    bool convex() const { return convex_; }
    void SetConvex(bool convex);

private:
    std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale, bool convex) const override;

    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    bool convex_ = false;
};
