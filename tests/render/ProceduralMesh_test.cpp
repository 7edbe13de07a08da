#include "platform/render/ProceduralMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

namespace {
Vector3 FaceNormal(const Mesh& mesh, size_t triangle) {
    const auto& t = mesh.triangles();
    const auto& v = mesh.vertices();
    return Vector3::Cross(v[t[triangle + 1]] - v[t[triangle]], v[t[triangle + 2]] - v[t[triangle]]);
}

// Every triangle's front (clockwise side) faces away from the point inside, and agrees with the
// normals stored at its corners.
::testing::AssertionResult FrontsFaceOutward(const Mesh& mesh, const Vector3& inside) {
    const auto& t = mesh.triangles();
    if (t.empty() || t.size() % 3) return ::testing::AssertionFailure() << "no whole triangles";
    for (size_t i = 0; i < t.size(); i += 3) {
        for (size_t k = 0; k < 3; ++k)
            if (t[i + k] >= mesh.vertices().size()) return ::testing::AssertionFailure() << "index out of range";
        const Vector3 n = FaceNormal(mesh, i);
        const Vector3 centroid = (mesh.vertices()[t[i]] + mesh.vertices()[t[i + 1]] + mesh.vertices()[t[i + 2]]) / 3;
        if (Vector3::Dot(n, centroid - inside) <= 0)
            return ::testing::AssertionFailure() << "triangle " << i / 3 << " faces inward";
        for (size_t k = 0; k < 3; ++k) {
            const Vector3 stored = mesh.normals()[t[i + k]];
            if (std::fabs(stored.magnitude() - 1) > 1e-4f || Vector3::Dot(stored, n) <= 0)
                return ::testing::AssertionFailure() << "triangle " << i / 3 << " disagrees with its normals";
        }
    }
    return ::testing::AssertionSuccess();
}
}  // namespace

TEST(ProceduralMesh, ClosedShapesFaceOutwardAndFitTheirSize) {
    struct Case {
        std::string name;
        std::shared_ptr<Mesh> mesh;
        Vector3 extents;
    };
    const Case cases[] = {
        {"box", ProceduralMesh::Box({2, 1, 4}), {1, 0.5f, 2}},
        {"cylinder", ProceduralMesh::Cylinder(0.3f, 0.2f, 16), {0.3f, 0.1f, 0.3f}},
        {"sphere", ProceduralMesh::Sphere(1.5f, 12, 8), {1.5f, 1.5f, 1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(FrontsFaceOutward(*c.mesh, Vector3::zero()));
        EXPECT_EQ(c.mesh->normals().size(), c.mesh->vertices().size());
        EXPECT_EQ(c.mesh->uv().size(), c.mesh->vertices().size());
        EXPECT_NEAR(c.mesh->bounds().extents.x, c.extents.x, 1e-4f);
        EXPECT_NEAR(c.mesh->bounds().extents.y, c.extents.y, 1e-4f);
        EXPECT_NEAR(c.mesh->bounds().extents.z, c.extents.z, 1e-4f);
    }
}

TEST(ProceduralMesh, PlaneFacesUpAndTilesItsTexturePerUnit) {
    auto plane = ProceduralMesh::Plane(10, 4, 5, 2, 0.5f);
    EXPECT_EQ(plane->vertices().size(), 6u * 3u);
    EXPECT_EQ(plane->triangleCount(), 5 * 2 * 2);
    EXPECT_TRUE(FrontsFaceOutward(*plane, {0, -1, 0}));
    // The far corner is 10 × 0.5 and 4 × 0.5 repeats from the near one.
    EXPECT_FLOAT_EQ(plane->uv().back().x, 5);
    EXPECT_FLOAT_EQ(plane->uv().back().y, 2);
    EXPECT_FLOAT_EQ(plane->vertices().back().x, 5);
    EXPECT_FLOAT_EQ(plane->vertices().back().z, 2);
}

TEST(ProceduralMesh, RibbonFollowsThePathWithItsWidthAndLength) {
    // An L-shaped road: 10 m north, then 10 m east.
    const std::vector<Vector3> path{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
    SweepOptions options;
    options.vPerUnit = 0.25f;
    auto road = ProceduralMesh::Ribbon(path, 6, options);
    ASSERT_EQ(road->vertices().size(), 6u);
    EXPECT_TRUE(FrontsFaceOutward(*road, {5, -1, 5}));
    // Start: left edge (u 0) to the west, right edge (u 1) to the east, 6 m apart.
    EXPECT_FLOAT_EQ(road->vertices()[0].x, -3);
    EXPECT_FLOAT_EQ(road->vertices()[1].x, 3);
    EXPECT_FLOAT_EQ(road->uv()[0].x, 0);
    EXPECT_FLOAT_EQ(road->uv()[1].x, 1);
    // End: heading east, so the left edge is to the north; v counts 20 m.
    EXPECT_NEAR(road->vertices()[4].z, 13, 1e-4f);
    EXPECT_NEAR(road->vertices()[5].z, 7, 1e-4f);
    EXPECT_FLOAT_EQ(road->uv()[5].y, 5);

    // A closed loop repeats its first section at the end, with v still growing.
    options.closed = true;
    auto loop = ProceduralMesh::Ribbon({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}}, 2, options);
    ASSERT_EQ(loop->vertices().size(), 10u);
    EXPECT_EQ(loop->vertices()[8], loop->vertices()[0]);
    EXPECT_FLOAT_EQ(loop->uv()[8].y, 40 * 0.25f);
    EXPECT_EQ(loop->triangleCount(), 8);
    EXPECT_EQ(ProceduralMesh::Ribbon({{0, 0, 0}}, 2)->triangleCount(), 0);
}

TEST(ProceduralMesh, SweptProfilesFaceOutOfTheShapeTheyOutline) {
    // A kerb 0.5 m wide and 0.2 m high, outlined left to right over its top, along +Z.
    const std::vector<Vector2> kerb{{-0.25f, 0}, {-0.25f, 0.2f}, {0.25f, 0.2f}, {0.25f, 0}};
    auto mesh = ProceduralMesh::Sweep({{0, 0, 0}, {0, 0, 5}}, kerb);
    EXPECT_EQ(mesh->triangleCount(), 3 * 2);
    EXPECT_TRUE(FrontsFaceOutward(*mesh, {0, 0.1f, 2.5f}));
    // u runs across the whole outline by length: 0.2 + 0.5 + 0.2.
    EXPECT_NEAR(mesh->uv()[1].x, 0.2f / 0.9f, 1e-5f);
}

TEST(ProceduralMesh, AppendedPartsMoveAndKeepTheirFrontsEvenWhenMirrored) {
    Mesh body;
    const auto wheel = ProceduralMesh::Cylinder(0.3f, 0.2f, 12, Color::black());
    ProceduralMesh::Append(body, *wheel, Matrix4x4::TRS({1, 0, 0}, Quaternion::identity(), Vector3::one()));
    ProceduralMesh::Append(body, *wheel, Matrix4x4::TRS({-1, 0, 0}, Quaternion::identity(), {-1, 1, 1}));
    ASSERT_EQ(body.vertices().size(), 2 * wheel->vertices().size());
    EXPECT_EQ(body.triangleCount(), 2 * wheel->triangleCount());
    EXPECT_EQ(body.colors().back(), Color::black());

    // Check each copy around its own centre.
    Mesh left, right;
    const size_t half = body.triangles().size() / 2;
    for (auto [part, from, centre] : {std::tuple{&right, size_t{0}, Vector3{1, 0, 0}}, std::tuple{&left, half, Vector3{-1, 0, 0}}}) {
        part->SetVertices(body.vertices());
        part->SetNormals(body.normals());
        part->SetTriangles({body.triangles().begin() + static_cast<std::ptrdiff_t>(from),
                            body.triangles().begin() + static_cast<std::ptrdiff_t>(from + half)});
        EXPECT_TRUE(FrontsFaceOutward(*part, centre));
    }
}

TEST(Mesh, RecalculatesNormalsFromClockwiseFrontsAndKeepsFixedBounds) {
    Mesh quad;
    quad.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    quad.SetTriangles({0, 1, 2, 0, 2, 3});
    quad.RecalculateNormals();
    // Clockwise as seen from -Z (a camera at the origin looking along +Z sees this front).
    for (const Vector3& n : quad.normals()) EXPECT_EQ(n, Vector3(0, 0, -1));

    const std::uint64_t before = quad.version();
    quad.SetBounds({Vector3::zero(), {5000, 5000, 5000}});
    quad.SetVertices({{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}});
    EXPECT_GT(quad.version(), before);
    EXPECT_FLOAT_EQ(quad.bounds().extents.x, 5000);
    quad.RecalculateBounds();
    EXPECT_FLOAT_EQ(quad.bounds().extents.x, 1);
}
