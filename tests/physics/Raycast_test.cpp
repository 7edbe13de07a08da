/*
 * Casts rays into small scenes and checks which collider comes back, at what point and with what
 * normal. Most of the setups put surfaces at different heights under a ray pointing down from y =
 * 10, so the hit shows which one was met first. Many casts follow a scene change with no step
 * between, which pins down what queries notice at once; the last test instead steps after its
 * changes before it looks.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "tests/physics/PhysicsFixture.h"

class RaycastTest : public PhysicsFixture {
protected:
    // An endless ray, to show that a cast needs no finite length.
    static constexpr float kFar = std::numeric_limits<float>::infinity();
};

TEST_F(RaycastTest, HitsTheClosestColliderOnALayerOfTheMask) {
    Object* ground = Ground();
    Object* crate = Box("Crate", {1, 2, 0}, {1, 1, 1});  // Default, top at 2.5
    Rigidbody* body = crate->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    Object* water = Box("Water", {1, 1, 0}, {3, 0.2f, 3});
    water->SetLayer(Layers::Water);
    RaycastHit hit;

    // The direction has length 2, yet the distance is expected in world units: from y = 10 to the
    // crate's top at 2.5 is 7.5. Measured in direction lengths it would be 3.75.
    ASSERT_TRUE(Physics::Raycast({1, 10, 0}, {0, -2, 0}, kFar, LayerMask::Everything, hit));
    EXPECT_EQ(hit.collider, crate->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);

    // The mask leaves out Default and Water, so the ray passes through the crate and the water
    // down to y = 0. The ground has no body, so the rigidbody left in hit by the first cast must
    // be replaced by null.
    ASSERT_TRUE(Physics::Raycast({1, 10, 0}, {0, -1, 0}, 100, LayerMask::GetMask({"Ground", "Road"}), hit));
    EXPECT_EQ(hit.collider, ground->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 10, 1e-3f);

    // The water's top is at 1.1, above the ground, so it wins although "Ground" is in the mask
    // too.
    ASSERT_TRUE(Physics::Raycast({1, 10, 0}, {0, -1, 0}, 100, LayerMask::GetMask({"Water", "Ground"}), hit));
    EXPECT_EQ(hit.collider, water->GetComponent<Collider>());

    RaycastHit untouched;
    // A marker value: a cast that misses must leave the caller's hit as it was.
    untouched.distance = -1;
    EXPECT_FALSE(Physics::Raycast({1, 10, 0}, {0, -1, 0}, 100, LayerMask::GetMask({"Road"}), untouched));
    EXPECT_FALSE(Physics::Raycast({1, 10, 0}, {0, -1, 0}, 5, LayerMask::Everything, untouched));  // too short
    // A zero vector gives the ray no heading, so this counts as a miss and not as an error.
    EXPECT_FALSE(Physics::Raycast({1, 10, 0}, {0, 0, 0}, 100, LayerMask::Everything, untouched));
    EXPECT_EQ(untouched.distance, -1);

    const auto all = Physics::RaycastAll({1, 10, 0}, {0, -1, 0}, 100, LayerMask::Everything);
    // Stops the test here if the count is wrong, since the indexing below would run past the end.
    // The order is nearest first: 7.5, 8.9 and 10 from the start.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->name(), "Crate");
    EXPECT_EQ(all[1].collider->name(), "Water");
    EXPECT_EQ(all[2].collider->name(), "Ground");
}

TEST_F(RaycastTest, SeesTriggersOnlyWhenAskedAndSkipsWhatIsGone) {
    Ground();
    // Reaches from y = 0 to 2, so it covers the ground from above and would be hit first if
    // triggers counted by default.
    Object* zone = Box("Zone", {0, 1, 0}, {2, 2, 2});
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    Object* crate = Box("Crate", {5, 1, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100, LayerMask::Everything, hit));
    EXPECT_EQ(hit.collider->name(), "Ground");
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100, LayerMask::Everything, hit, true));
    EXPECT_EQ(hit.collider->name(), "Zone");

    // Before any step: what was just made is there; what was just switched off is not.
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, 100, LayerMask::Everything, hit));
    EXPECT_EQ(hit.collider->name(), "Crate");
    crate->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, 100, LayerMask::Everything, hit));
    EXPECT_EQ(hit.collider->name(), "Ground");
    // Switched on again so that Destroy alone has to explain the next miss.
    crate->SetActive(true);
    Object::Destroy(crate);  // gone for queries at once, freed at the end of the frame
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, 100, LayerMask::Everything, hit));
    EXPECT_EQ(hit.collider->name(), "Ground");
    // The frame ends here and the crate is freed, so its pointer must not be used from now on.
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, 100, LayerMask::Everything, hit));
    EXPECT_EQ(hit.collider->name(), "Ground");
}

TEST_F(RaycastTest, FindsEveryKindOfShapeWhereItIs) {
    // Each shape sits under x = 0, 10, 20, ... with its top 2 units up.
    Object* sphere = Make("Sphere", {0, 1, 0});
    sphere->AddComponent<SphereCollider>()->SetRadius(1);
    // Standing along Y, it reaches half its height above its centre: 0 + 4 / 2 = 2.
    Object* capsule = Make("Capsule", {10, 0, 0});
    auto* c = capsule->AddComponent<CapsuleCollider>();
    c->SetRadius(0.5f);
    c->SetHeight(4);
    c->SetDirection(1);
    Object* lying = Make("LyingCapsule", {20, 1.5f, 0});
    auto* l = lying->AddComponent<CapsuleCollider>();
    // Relies on the default radius of 0.5 for a top at 1.5 + 0.5 = 2. Standing along Y, it would
    // reach 3.5 instead.
    l->SetDirection(2);  // along Z: 0.5 above its centre
    l->SetHeight(4);
    const std::vector<Vector3> vertices = {{-1, 2, -1}, {1, 2, -1}, {1, 2, 1}, {-1, 2, 1}};
    Object* mesh = Make("Mesh", {30, 0, 0});
    // Two triangles make the square and share the diagonal from corner 0 to corner 2. The ray at x
    // = 30 comes down exactly on that shared edge, where a gap between them would show.
    mesh->AddComponent<MeshCollider>()->SetMesh(vertices, {0, 1, 2, 0, 2, 3});
    Object* hull = Make("Hull", {40, 0, 0});
    auto* h = hull->AddComponent<MeshCollider>();
    // A hull needs just the eight corners, so the index list is empty. Convex is switched on after
    // the mesh is set, so the shape has to follow the later change.
    h->SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {-1, 2, -1}, {1, 2, -1}, {1, 2, 1}, {-1, 2, 1}}, {});
    h->SetConvex(true);
    Object* scaled = Box("Scaled", {50, 1, 0}, {1, 1, 1});
    // The scale must reach the collider: half of 1 × 2 above y = 1 gives a top at 2, where an
    // unscaled box would end at 1.5.
    scaled->transform().SetLocalScale({2, 2, 2});
    Object* centred = Box("Centred", {60, 0, 0}, {1, 1, 1});
    // The offset lifts the box off its object's origin: 0 + 1.5 + 0.5 = 2.
    centred->GetComponent<BoxCollider>()->SetCenter({0, 1.5f, 0});

    const std::vector<std::string> names = {"Sphere", "Capsule", "LyingCapsule", "Mesh", "Hull", "Scaled", "Centred"};
    // Entry i is looked for at x = 10 · i, so the names must stay in the order the shapes were
    // placed.
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        RaycastHit hit;
        ASSERT_TRUE(
            Physics::Raycast({10.0f * static_cast<float>(i), 10, 0}, {0, -1, 0}, 100, LayerMask::Everything, hit));
        EXPECT_EQ(hit.collider->name(), names[i]);
        EXPECT_NEAR(hit.point.y, 2, 0.05f);  // convex hulls keep a thin margin
        EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    }
    // A triangle surface is hit from below as well, facing the ray.
    RaycastHit below;
    ASSERT_TRUE(Physics::Raycast({30, -5, 0}, {0, 1, 0}, 100, LayerMask::Everything, below));
    EXPECT_NEAR(below.point.y, 2, 1e-3f);
    EXPECT_NEAR(below.normal.y, -1, 1e-3f);
}

// The world stops looking at scenery that has stood still; every way of changing a still piece must
// still be noticed at the next step.
TEST_F(RaycastTest, StillSceneryIsSeenAnewAfterAnyChange) {
    // Two levels of parents, so that moving the middle one tests whether a change above a collider
    // reaches it.
    Object* track = Make("Track", {0, 0, 0});
    Object* barriers = Make("Barriers", {0, 0, 0}, &track->transform());
    Object* near = Box("Near", {0, 1, 0}, {1, 2, 1}, &barriers->transform());
    Object* far = Box("Far", {10, 1, 0}, {1, 2, 1}, &barriers->transform());
    Steps(3);
    RaycastHit hit;
    // Gives the name of what lies under x at z = 0, or "-" for a miss. It sees the Default layer
    // alone, which is why a box moved to Water vanishes from it.
    auto hitAt = [&](float x) {
        return Physics::Raycast({x, 10, 0}, {0, -1, 0}, 100, LayerMask::GetMask({"Default"}), hit) ? hit.collider->name()
                                                                                                    : std::string("-");
    };
    ASSERT_EQ(hitAt(0), "Near");

    // Near goes from x = 0 to 3 and Far from 10 to 13, though neither box's own transform was
    // written.
    barriers->transform().SetPosition({3, 0, 0});  // a parent moves
    Steps(1);
    EXPECT_EQ(hitAt(0), "-");
    EXPECT_EQ(hitAt(3), "Near");

    near->SetLayer(Layers::Water);  // a layer changes
    Steps(1);
    EXPECT_EQ(hitAt(3), "-");
    // Takes effect with the step after the next change, so that Near's layer cannot be what hides
    // it further down.
    near->SetLayer(Layers::Default);

    far->GetComponent<BoxCollider>()->SetSize({1, 2, 30});  // a shape changes: now reaches z = 15
    Steps(1);
    // At z = 12 the ray misses the old box, which ended at z = 0.5.
    ASSERT_TRUE(Physics::Raycast({13, 10, 12}, {0, -1, 0}, 100, LayerMask::Everything, hit));
    EXPECT_EQ(hit.collider->name(), "Far");

    Object* elsewhere = Make("Elsewhere", {0, 0, 50});
    // Passing false keeps the local position (0, 1, 0), so Near lands at (0, 1, 50) in the world.
    // Had it kept its world position, it would still be found at x = 3.
    near->transform().SetParent(&elsewhere->transform(), false);  // re-parented to another root
    Steps(1);
    EXPECT_EQ(hitAt(3), "-");
    ASSERT_TRUE(Physics::Raycast({0, 10, 50}, {0, -1, 0}, 100, LayerMask::Everything, hit));
    EXPECT_EQ(hit.collider->name(), "Near");
}
