/*
 * Builds meshes from formulas. The shape functions collect vertices and clockwise triangles in a
 * Builder, whose Finish moves them into a new single-colour mesh with one sub-mesh. Corners are
 * repeated wherever the normal or texture coordinate has to jump, as at box edges and at the seam
 * of a cylinder. Ribbon is a Sweep with a two-point profile. Append differs: it bakes a
 * transformed copy of one mesh into another that already exists.
 */
#include "platform/render/ProceduralMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.h"

namespace {
constexpr float kPi = MathUtil::PI;

// Arrays of a mesh under construction.
struct Builder {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    // The three arrays grow together, so the returned index is good for all of them.
    std::uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    // A quad given by its corners as seen from its front: bottom-left, top-left, top-right,
    // bottom-right (clockwise).
    void Quad(std::uint32_t bl, std::uint32_t tl, std::uint32_t tr, std::uint32_t br) {
        // Both triangles share the diagonal from bottom-left to top-right and keep the clockwise
        // order.
        indices.insert(indices.end(), {bl, tl, tr, bl, tr, br});
    }
    // Empties the builder, so it is called once, last.
    std::shared_ptr<Mesh> Finish(const Color& color) {
        auto mesh = std::make_shared<Mesh>();
        // Needs the vertex count, so it must come before positions is moved away.
        mesh->SetColors(std::vector<Color>(positions.size(), color));
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};
}  // namespace

// Uses 24 vertices, four per face, so that normals stay flat and the texture covers each face
// once.
std::shared_ptr<Mesh> ProceduralMesh::Box(const Vector3& size, const Color& color) {
    Builder b;
    const Vector3 half = size * 0.5f;
    // Each face: outward normal and the up direction of a viewer facing it; right = Cross(n, up).
    const Vector3 faces[6][2] = {
        {Vector3::right(), Vector3::up()},   {Vector3::left(), Vector3::up()},  {Vector3::forward(), Vector3::up()},
        {Vector3::back(), Vector3::up()},    {Vector3::up(), Vector3::forward()}, {Vector3::down(), Vector3::back()},
    };
    for (const auto& face : faces) {
        const Vector3 n = face[0], up = face[1], right = Vector3::Cross(n, up);
        // Each vector lies along one axis, so scaling by half picks that axis's half size. For
        // size (2, 4, 6) the forward face has c = (0, 0, 3), r = (-1, 0, 0) and u = (0, 2, 0).
        const Vector3 c = Vector3::Scale(n, half);
        const Vector3 r = Vector3::Scale(right, half), u = Vector3::Scale(up, half);
        const auto bl = b.Add(c - r - u, n, {0, 0}), tl = b.Add(c - r + u, n, {0, 1});
        const auto tr = b.Add(c + r + u, n, {1, 1}), br = b.Add(c + r - u, n, {1, 0});
        b.Quad(bl, tl, tr, br);
    }
    return b.Finish(color);
}

std::shared_ptr<Mesh> ProceduralMesh::Cylinder(float radius, float height, int segments, const Color& color) {
    Builder b;
    // Fewer than three sides would enclose no volume.
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    // Unit vector of column i in the XZ plane, turning from +X towards +Z; i = segments comes back
    // to the start.
    auto direction = [&](int i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        return Vector3{std::cos(a), 0, std::sin(a)};
    };
    // Side: the angle grows to the right as seen from outside; one extra column closes the seam.
    for (int i = 0; i <= segments; ++i) {
        const Vector3 d = direction(i);
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        b.Add(d * radius + Vector3{0, -h, 0}, d, {u, 0});
        b.Add(d * radius + Vector3{0, h, 0}, d, {u, 1});
    }
    for (int i = 0; i < segments; ++i) {
        // Column i holds vertices 2i (bottom) and 2i + 1 (top), so the first quad is 0, 1, 3, 2.
        const auto k = static_cast<std::uint32_t>(2 * i);
        b.Quad(k, k + 1, k + 3, k + 2);
    }
    // Caps: a fan round the centre each.
    for (const float side : {1.0f, -1.0f}) {
        // The caps need rim vertices of their own, because the side's normals point outwards and
        // these point along Y.
        const Vector3 n{0, side, 0};
        const auto center = b.Add(n * h, n, {0.5f, 0.5f});
        for (int i = 0; i < segments; ++i) {
            const Vector3 d0 = direction(i), d1 = direction(i + 1);
            // Fits the disc into the unit square of the texture: the rim point at +X gets (1,
            // 0.5).
            const auto p0 = b.Add(d0 * radius + n * h, n, {0.5f + 0.5f * d0.x, 0.5f + 0.5f * d0.z});
            const auto p1 = b.Add(d1 * radius + n * h, n, {0.5f + 0.5f * d1.x, 0.5f + 0.5f * d1.z});
            // Seen from above, the angle runs anticlockwise, so the top takes p1 before p0; from
            // below it runs clockwise and the order is reversed.
            if (side > 0)
                b.indices.insert(b.indices.end(), {center, p1, p0});
            else
                b.indices.insert(b.indices.end(), {center, p0, p1});
        }
    }
    return b.Finish(color);
}

std::shared_ptr<Mesh> ProceduralMesh::Sphere(float radius, int longitudeSegments, int latitudeSegments, const Color& color) {
    Builder b;
    // The least that encloses a volume: three sides round and one ring between the poles.
    const int lon = std::max(3, longitudeSegments), lat = std::max(2, latitudeSegments);
    for (int j = 0; j <= lat; ++j) {
        const float theta = kPi * static_cast<float>(j) / static_cast<float>(lat);  // 0 at the south pole
        for (int i = 0; i <= lon; ++i) {
            const float phi = 2 * kPi * static_cast<float>(i) / static_cast<float>(lon);
            // A unit vector, so it serves as the normal and, times the radius, as the position.
            const Vector3 n{std::cos(phi) * std::sin(theta), -std::cos(theta), std::sin(phi) * std::sin(theta)};
            b.Add(n * radius, n, {static_cast<float>(i) / static_cast<float>(lon), static_cast<float>(j) / static_cast<float>(lat)});
        }
    }
    // Rows are lon + 1 long because the last column repeats the first with u = 1. With lon = 8,
    // row 1 starts at index 9.
    const auto at = [&](int i, int j) { return static_cast<std::uint32_t>(j * (lon + 1) + i); };
    for (int j = 0; j < lat; ++j)
        for (int i = 0; i < lon; ++i) {
            const auto bl = at(i, j), tl = at(i, j + 1), tr = at(i + 1, j + 1), br = at(i + 1, j);
            // The triangles touching a pole collapse to lines there; leave them out.
            if (j != lat - 1) b.indices.insert(b.indices.end(), {bl, tl, tr});
            // In row 0, bl and br are both the south pole; in the last row, tl and tr are both the
            // north pole. That leaves 2 * lon * (lat - 1) triangles, for example 6 for 3 by 2.
            if (j != 0) b.indices.insert(b.indices.end(), {bl, tr, br});
        }
    return b.Finish(color);
}

std::shared_ptr<Mesh> ProceduralMesh::Plane(float width, float length, int xSegments, int zSegments, float uvPerUnit,
                                            const Color& color) {
    Builder b;
    const int xs = std::max(1, xSegments), zs = std::max(1, zSegments);
    for (int j = 0; j <= zs; ++j)
        for (int i = 0; i <= xs; ++i) {
            const float fx = static_cast<float>(i) / static_cast<float>(xs), fz = static_cast<float>(j) / static_cast<float>(zs);
            // A positive uvPerUnit ties the texture to world size: a width of 10 at 0.5 runs u
            // from 0 to 5. Otherwise the texture is stretched once over the whole plane.
            const Vector2 uv = uvPerUnit > 0 ? Vector2{fx * width * uvPerUnit, fz * length * uvPerUnit} : Vector2{fx, fz};
            // Centred on the origin, in the plane y = 0.
            b.Add({(fx - 0.5f) * width, 0, (fz - 0.5f) * length}, Vector3::up(), uv);
        }
    const auto at = [&](int i, int j) { return static_cast<std::uint32_t>(j * (xs + 1) + i); };
    // Seen from above, +Z is "up" and +X "right" on a quad.
    for (int j = 0; j < zs; ++j)
        for (int i = 0; i < xs; ++i) b.Quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
    return b.Finish(color);
}

// Sets up a frame at each path point, then lays one strip of quads along the path for each segment
// of the profile. The profile is not closed by itself; repeat its first point at the end for a
// tube.
std::shared_ptr<Mesh> ProceduralMesh::Sweep(const std::vector<Vector3>& path, const std::vector<Vector2>& profile,
                                            const SweepOptions& options) {
    Builder b;
    const size_t n = path.size();
    // Too little to sweep gives an empty mesh, not null.
    if (n < 2 || profile.size() < 2) return b.Finish(options.color);

    // One frame per path point (plus the first again to close a loop, so v keeps growing).
    struct Frame {
        Vector3 origin, right, up;
        float distance;  // world units along the path
    };
    std::vector<Frame> frames;
    Vector3 lastRight = Vector3::right();
    float distance = 0;
    for (size_t k = 0; k < n; ++k) {
        // The tangent runs from the previous point to the next, which halves the turn at a bend. A
        // closed path wraps round; at an open end the point stands in for its missing neighbour.
        const Vector3 prev = options.closed ? path[(k + n - 1) % n] : path[k == 0 ? 0 : k - 1];
        const Vector3 next = options.closed ? path[(k + 1) % n] : path[k + 1 == n ? k : k + 1];
        const Vector3 tangent = (next - prev).normalized();
        // Crossing with world up keeps right horizontal, so the profile does not bank in curves. A
        // path along +Z has right = +X and up = +Y, and profile point (1, 2) lands 1 to the right
        // and 2 above.
        Vector3 right = Vector3::Cross(Vector3::up(), tangent).normalized();
        if (right == Vector3::zero()) right = lastRight;  // straight up or down: keep the last frame
        lastRight = right;
        if (k > 0) distance += Vector3::Distance(path[k - 1], path[k]);
        frames.push_back({path[k], right, Vector3::Cross(tangent, right).normalized(), distance});
    }
    if (options.closed) {
        Frame seam = frames.front();
        // For a square loop of side 10 the frames lie at 0, 10, 20 and 30, and the seam at 40;
        // joining back to frame 0 would run the whole texture backwards over the last side.
        seam.distance = distance + Vector3::Distance(path.back(), path.front());
        frames.push_back(seam);
    }

    float profileLength = 0;
    for (size_t s = 0; s + 1 < profile.size(); ++s) profileLength += Vector2::Distance(profile[s], profile[s + 1]);
    const auto place = [](const Frame& f, const Vector2& p) { return f.origin + f.right * p.x + f.up * p.y; };

    float u0 = 0;
    for (size_t s = 0; s + 1 < profile.size(); ++s) {
        const Vector2 a = profile[s], c = profile[s + 1];
        // u shares out 0 to 1 by length: profile segments of 1 and 3 meet at u = 0.25.
        const float u1 = u0 + (profileLength > 0 ? Vector2::Distance(a, c) / profileLength : 0);
        const Vector2 d = (c - a).normalized();
        // A profile drawn towards +x therefore faces the frame's up.
        const Vector2 normal2{-d.y, d.x};  // the left of a → c in the cross-section
        // Strips share no vertices, so edges between profile segments stay sharp, while shading
        // along the path is smooth.
        const std::uint32_t first = static_cast<std::uint32_t>(b.positions.size());
        for (const Frame& f : frames) {
            const Vector3 normal = (f.right * normal2.x + f.up * normal2.y).normalized();
            const float v = f.distance * options.vPerUnit;
            b.Add(place(f, a), normal, {u0, v});
            b.Add(place(f, c), normal, {u1, v});
        }
        for (size_t k = 0; k + 1 < frames.size(); ++k) {
            // Ring k of this strip owns ak (a-side) and ak + 1 (c-side); ak + 2 and ak + 3 belong
            // to the next ring.
            const auto ak = first + static_cast<std::uint32_t>(2 * k);
            // a-side then c-side of rings k and k+1; clockwise seen from the strip's front.
            b.indices.insert(b.indices.end(), {ak, ak + 2, ak + 1, ak + 1, ak + 2, ak + 3});
        }
        u0 = u1;
    }
    return b.Finish(options.color);
}

std::shared_ptr<Mesh> ProceduralMesh::Ribbon(const std::vector<Vector3>& path, float width, const SweepOptions& options) {
    // Drawn from left to right, so the front faces up.
    return Sweep(path, {{-width * 0.5f, 0}, {width * 0.5f, 0}}, options);
}

// Joins sub-mesh 0 of part to sub-mesh 0 of target; target's other sub-meshes stay as they are.
// All reading ends before target is written, so a mesh can be appended to itself.
void ProceduralMesh::Append(Mesh& target, const Mesh& part, const Matrix4x4& transform) {
    const size_t base = target.vertices().size();
    const size_t count = part.vertices().size();
    // Brings a copied array to exactly the vertex count, so that what is pushed next lines up with
    // index base.
    auto fill = [](auto values, size_t size, auto fallback) {
        values.resize(size, fallback);
        return values;
    };
    std::vector<Vector3> positions = target.vertices();
    std::vector<Vector3> normals = fill(target.normals(), base, Vector3::up());
    std::vector<Color> colors = fill(target.colors(), base, Color::white());
    std::vector<Vector2> uvs = fill(target.uv(), base, Vector2::zero());

    // The inverse transpose keeps normals perpendicular under uneven scale. With scale (2, 1, 1),
    // a surface direction (1, 1, 0) becomes (2, 1, 0) and its normal (1, -1, 0) becomes (0.5, -1,
    // 0): their dot product is still 0. A singular transform yields the identity here, leaving
    // directions unturned.
    const Matrix4x4 normalMatrix = transform.inverse().transpose();
    for (size_t i = 0; i < count; ++i) {
        positions.push_back(transform.MultiplyPoint3x4(part.vertices()[i]));
        normals.push_back(
            normalMatrix.MultiplyVector(i < part.normals().size() ? part.normals()[i] : Vector3::up()).normalized());
        colors.push_back(i < part.colors().size() ? part.colors()[i] : Color::white());
        uvs.push_back(i < part.uv().size() ? part.uv()[i] : Vector2::zero());
    }

    // A mirroring transform turns clockwise corners anticlockwise; swap two to keep the fronts.
    const Vector3 x = transform.MultiplyVector(Vector3::right()), y = transform.MultiplyVector(Vector3::up()),
                  z = transform.MultiplyVector(Vector3::forward());
    // The sign of the determinant: scale (-1, 1, 1) gives Cross(x, y) = (0, 0, -1), whose dot
    // product with z is -1.
    const bool mirrored = Vector3::Dot(Vector3::Cross(x, y), z) < 0;
    std::vector<std::uint32_t> indices = target.triangles(0);
    const auto& added = part.triangles(0);
    for (size_t i = 0; i + 2 < added.size(); i += 3) {
        // Part's indices count from its own first vertex: with 24 vertices already in target,
        // index 3 becomes 27.
        const auto a = static_cast<std::uint32_t>(base) + added[i];
        const auto b = static_cast<std::uint32_t>(base) + added[i + 1];
        const auto c = static_cast<std::uint32_t>(base) + added[i + 2];
        if (mirrored)
            indices.insert(indices.end(), {a, c, b});
        else
            indices.insert(indices.end(), {a, b, c});
    }

    // Also refreshes target's bounds, unless they are pinned.
    target.SetVertices(std::move(positions));
    target.SetNormals(std::move(normals));
    target.SetColors(std::move(colors));
    target.SetUVs(std::move(uvs));
    target.SetTriangles(std::move(indices), 0);
}
