#pragma once
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"

// How ProceduralMesh sweeps a cross-section along a polyline.
struct SweepOptions {
    bool closed = false;    // the last point joins the first (a circuit)
    float vPerUnit = 0.1f;  // texture repeats per world unit along the path
    Color color = Color::white();
};

// Geometry made by code: the primitives vehicles and scenery are built from, and surfaces swept
// along a route (roads, kerbs, barriers). Every shape is centred on its object's origin unless
// said otherwise, has outward normals, texture coordinates, and vertex colour `color`.
class ProceduralMesh {
public:
    // A box of the given size; each face has its own corners (hard edges) and the whole texture.
    static std::shared_ptr<Mesh> Box(const Vector3& size, const Color& color = Color::white());
    // A closed cylinder along the Y axis (turn it about Z for a wheel); smooth sides, flat caps.
    // u runs round the side, v along it; the caps take a disc out of the texture.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments, const Color& color = Color::white());
    // A sphere of longitude × latitude segments with smooth normals.
    static std::shared_ptr<Mesh> Sphere(float radius, int longitudeSegments, int latitudeSegments,
                                        const Color& color = Color::white());
    // A flat grid on the XZ plane facing up: width along X, length along Z, subdivided into
    // xSegments × zSegments quads (terrain can then raise its vertices). uvPerUnit texture repeats
    // per world unit (0: the texture once over the whole plane).
    static std::shared_ptr<Mesh> Plane(float width, float length, int xSegments, int zSegments, float uvPerUnit = 0,
                                       const Color& color = Color::white());

    // Sweeps a cross-section along a path. The profile lies in the plane across the path: x to the
    // right of the direction of travel, y up. Each profile segment becomes a strip with its own
    // normals (hard edges between segments) facing the side on its left as seen going from one
    // profile point to the next: a profile that runs left to right over the top of a shape (a kerb,
    // a barrier) faces out of it. The frame at each point keeps "right" horizontal, so hills tilt
    // the section and curves do not roll it. u runs across the profile from 0 to 1 by length, v
    // along the path by distance × vPerUnit. Fewer than two path or profile points give an empty mesh.
    static std::shared_ptr<Mesh> Sweep(const std::vector<Vector3>& path, const std::vector<Vector2>& profile,
                                       const SweepOptions& options = {});
    // A flat band of the given width centred on the path, facing up: a road. u = 0 on its left
    // edge and 1 on its right.
    static std::shared_ptr<Mesh> Ribbon(const std::vector<Vector3>& path, float width, const SweepOptions& options = {});

    // Adds part, moved by transform, to target (sub-mesh 0 of each): many primitives in one mesh
    // draw in one call.
    static void Append(Mesh& target, const Mesh& part, const Matrix4x4& transform);
};
