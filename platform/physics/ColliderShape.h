#pragma once
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <LinearMath/btTransform.h>

#include <memory>
#include <vector>

// A collider's Bullet shape, built for its object's scale, with the arrays the shape points into.
// The arrays are declared before the shape so that they outlive it.
struct ColliderShape {
    std::vector<float> heights;      // height-field samples
    std::vector<btScalar> vertices;  // triangle mesh: x, y, z per vertex
    std::vector<int> indices;        // triangle mesh: three vertex indices per triangle
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btCollisionShape> shape;
    btTransform offset = btTransform::getIdentity();  // the shape's frame in its object's (unscaled) frame
    float volume = 0;  // cubic units; a body shares its mass among its colliders by volume
};
