/*
 * Trails are driven straight through AddSkidMark: each call returns a section index that the next
 * call passes back to continue the trail, and -1 starts one. Sections live in the skidmarks ring,
 * where markIndex is the next slot to write rather than a running total. Drawing is a separate
 * step: adding a section raises updated, and the following frame writes the mesh and lowers it.
 */
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "vehicles/Skidmark.h"

namespace {
class SkidmarkTest : public ::testing::Test {
protected:
    // Declared before marks because members initialise in declaration order and marks needs the
    // runtime's scene.
    Runtime runtime;
    Skidmark& marks = *runtime.scenes().activeScene().CreateObject("Skidmarks")->AddComponent<Skidmark>();
};
}  // namespace

TEST_F(SkidmarkTest, ATrailPointCloserThanOneMetreToTheTrailsLastSectionIsNotAdded) {
    const Vector3 up = Vector3::up();
    const int first = marks.AddSkidMark({0, 0, 0}, up, 0.5f, -1);
    ASSERT_EQ(first, 0);
    // Index 0 is never distance-tested: the next point always gets its own section.
    const int second = marks.AddSkidMark({0, 0, 0.5f}, up, 0.5f, first);
    EXPECT_EQ(second, 1);
    struct Case {
        float z;
        bool added;
    };
    // The trail's last section lies at z = 0.5, so these points are 0.4 m, 0.99 m and 1.01 m away;
    // only the third clears the metre.
    const Case cases[] = {{0.9f, false}, {1.49f, false}, {1.51f, true}};
    for (const Case& c : cases) {
        const int before = marks.markIndex;
        const int result = marks.AddSkidMark({0, 0, c.z}, up, 0.5f, second);
        // A rejected point hands back the index it was given, so the caller's trail continues from
        // the same section.
        EXPECT_EQ(result == second, !c.added) << c.z;
        EXPECT_EQ(marks.markIndex != before, c.added) << c.z;
    }
}

TEST_F(SkidmarkTest, ASectionLiesOnTheGroundOffsetWithEdgesAcrossItsDirection) {
    const int a = marks.AddSkidMark({0, 0, 0}, Vector3::up(), 2.0f, -1);
    const int b = marks.AddSkidMark({0, 0, 2}, Vector3::up(), 0.5f, a);
    const MarkSection& start = marks.skidmarks[static_cast<size_t>(a)];
    const MarkSection& next = marks.skidmarks[static_cast<size_t>(b)];
    EXPECT_FLOAT_EQ(start.Pos.y, Skidmark::GROUND_OFFSET);
    EXPECT_EQ(start.Intensity, 255);  // above 1 counts as 1
    // 0.5 * 255 is 127.5, and the fraction is dropped.
    EXPECT_EQ(next.Intensity, 127);
    EXPECT_EQ(next.LastIndex, a);
    // Driving along +Z with Y up, left is -X; the trail start gets the same edges.
    EXPECT_NEAR(next.Posl.x, -Skidmark::MARK_WIDTH * 0.5f, 1e-6f);
    EXPECT_NEAR(next.Posr.x, Skidmark::MARK_WIDTH * 0.5f, 1e-6f);
    EXPECT_NEAR(start.Posl.x, -Skidmark::MARK_WIDTH * 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(next.Tangent[3], 1);
    EXPECT_EQ(marks.AddSkidMark({0, 0, 5}, Vector3::up(), -0.1f, b), -1);  // negative intensity writes nothing
    EXPECT_EQ(marks.markIndex, 2);
}

TEST_F(SkidmarkTest, TheRingWrapsAfter1024Sections) {
    int last = -1;
    // 1027 calls fill slots 0 to 1023 and then 0, 1 and 2 again, leaving 3 as the next slot.
    for (int i = 0; i < Skidmark::MAX_MARKS + 3; ++i) last = marks.AddSkidMark({0, 0, 2.0f * i}, Vector3::up(), 1, last);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(marks.markIndex, 3);
}

TEST_F(SkidmarkTest, TheMeshGetsOneUpwardQuadPerContinuedSectionAfterTheFrame) {
    runtime.Tick(0.02);  // Start: the mesh exists
    int last = marks.AddSkidMark({0, 0, 0}, Vector3::up(), 1, -1);
    last = marks.AddSkidMark({0, 0, 2}, Vector3::up(), 1, last);
    marks.AddSkidMark({0, 0, 4}, Vector3::up(), 1, last);
    ASSERT_TRUE(marks.updated);
    runtime.Tick(0.02);
    EXPECT_FALSE(marks.updated);
    ASSERT_TRUE(marks.marksMesh);
    const Mesh& mesh = *marks.marksMesh;
    // The buffers are sized for all 1024 sections, not the three in use: four vertices and six
    // indices each.
    EXPECT_EQ(mesh.vertices().size(), 4096u);
    EXPECT_EQ(mesh.triangles().size(), 6144u);
    EXPECT_EQ(mesh.triangleCount(), 2 * Skidmark::MAX_MARKS);
    // Section 1's quad: triangle faces point up (Cross(b - a, c - a) in the left-handed world).
    const auto& t = mesh.triangles();
    const auto& v = mesh.vertices();
    // Indices 6 to 11 are section 1's two triangles; section 0 starts the trail and has no earlier
    // edge to join.
    for (size_t tri = 6; tri < 12; tri += 3) {
        const Vector3 n = Vector3::Cross(v[t[tri + 1]] - v[t[tri]], v[t[tri + 2]] - v[t[tri]]);
        EXPECT_GT(n.y, 0);
    }
    EXPECT_FLOAT_EQ(mesh.colors()[4].a, 1.0f);
    marks.ClearSkidmarks();
    // mesh was bound before the clear, so this check holds only while ClearSkidmarks empties that
    // same Mesh instead of replacing it.
    EXPECT_TRUE(mesh.vertices().empty());
    EXPECT_EQ(marks.markIndex, 0);
}

// Instantiate's copy takes the material and starts its own, empty trail: every field checked.
TEST_F(SkidmarkTest, ACopyKeepsTheMaterialAndStartsWithAnEmptyRingAndMeshOfItsOwn) {
    marks.skidmarksMaterial = std::make_shared<Material>();
    marks.AddSkidMark({0, 0, 0}, Vector3::up(), 1, -1);
    marks.AddSkidMark({0, 0, 2}, Vector3::up(), 1, 0);
    // Fills the source's buffers so that a copy taking them over would differ from fresh.
    marks.UpdateSkidmarksMesh();
    marks.haveSetBounds = true;
    marks.updated = true;
    const Skidmark& fresh = *runtime.scenes().activeScene().CreateObject("Fresh")->AddComponent<Skidmark>();

    const Skidmark& copy = *Object::Instantiate(marks.gameObject())->GetComponent<Skidmark>();
    EXPECT_EQ(copy.skidmarksMaterial, marks.skidmarksMaterial);
    EXPECT_EQ(copy.markIndex, 0);
    ASSERT_EQ(copy.skidmarks.size(), fresh.skidmarks.size());
    for (const MarkSection& s : copy.skidmarks) {
        EXPECT_EQ(s.Intensity, 0);
        EXPECT_EQ(s.LastIndex, -1);
        EXPECT_EQ(s.Pos, Vector3::zero());
    }
    EXPECT_EQ(copy.marksMesh, nullptr);
    EXPECT_EQ(copy.vertices, fresh.vertices);
    EXPECT_EQ(copy.normals, fresh.normals);
    EXPECT_EQ(copy.tangents, fresh.tangents);
    EXPECT_EQ(copy.colors, fresh.colors);
    EXPECT_EQ(copy.uvs, fresh.uvs);
    EXPECT_EQ(copy.triangles, fresh.triangles);
    EXPECT_FALSE(copy.updated);
    EXPECT_FALSE(copy.haveSetBounds);
}
