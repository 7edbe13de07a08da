/*
 * Changes objects while the simulation runs, by switching them off, destroying, reparenting or
 * keeping them across a scene load, and checks that the physics world follows. Each test lets some
 * steps pass, makes the change, and then judges it by where bodies come to rest, by events or by
 * raycasts. The expected heights come from the box sizes: a unit crate on a floor whose top is at
 * 0 has its centre at 0.5. The last test runs one scene twice and compares the results.
 */
#include <gtest/gtest.h>

#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "tests/physics/PhysicsFixture.h"

using LifecycleTest = PhysicsFixture;

TEST_F(LifecycleTest, ADeactivatedBodyLeavesTheWorldAndComesBackAtRestWhereItWasPut) {
    Object* ground = Ground();
    auto* groundLog = ground->AddComponent<EventLog>();
    Rigidbody* crate = Crate("Crate", {0, 5, 0});
    Steps(20);
    // After 20 steps the crate is still high in the air and falling at about 3.9, a speed that
    // must be gone when it returns.
    crate->gameObject().SetActive(false);
    const Vector3 where = crate->transform().position();
    Steps(20);
    EXPECT_EQ(crate->transform().position(), where);
    EXPECT_TRUE(groundLog->events.empty());

    crate->transform().SetPosition({3, 2, 0});
    crate->gameObject().SetActive(true);
    EXPECT_EQ(crate->velocity(), Vector3::zero());
    Steps(1);
    // One step of 0.02 s from rest adds 9.81 × 0.02, about 0.196, so no earlier speed is left
    // over.
    EXPECT_NEAR(crate->velocity().y, -9.81f * 0.02f, 1e-4f);
    EXPECT_NEAR(crate->transform().position().x, 3, 1e-4f);
    Seconds(2);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(groundLog->Count("CollisionEnter:Crate"), 1);
}

TEST_F(LifecycleTest, SwitchingTheGroundOffOrDestroyingItLetsBodiesFall) {
    Object* ground = Ground();
    Rigidbody* crate = Crate("Crate", {0, 0.5f, 0});
    Steps(10);
    ground->GetComponent<Collider>()->SetEnabled(false);
    // Ten steps are 0.2 s, a fall of about 0.2 units, enough to pass below 0.4 from a rest height
    // of 0.5.
    Steps(10);
    EXPECT_LT(crate->transform().position().y, 0.4f);

    // The top of this floor is at -10, so the crate comes to rest at -9.5. Destroying the floor
    // must set the resting crate moving again.
    Object* floor = Box("Floor", {0, -10.5f, 0}, {40, 1, 40});
    Seconds(2);
    EXPECT_NEAR(crate->transform().position().y, -9.5f, 0.02f);
    Object::Destroy(floor);
    Steps(10);
    EXPECT_LT(crate->transform().position().y, -9.6f);
}

TEST_F(LifecycleTest, ReparentingMovesACollidersIntoAndOutOfABody) {
    Ground();
    Rigidbody* cart = Crate("Cart", {0, 5, 0});
    // Without gravity the cart stays at height 5 until the plank is attached, which keeps the
    // distance between them at exactly 1.
    cart->SetUseGravity(false);
    Object* plank = Box("Plank", {0, 4, 0}, {4, 0.2f, 4});  // static, in the air below the cart
    Steps(2);
    plank->transform().SetParent(&cart->transform());
    // The collider belongs to the new body at once, without a step in between.
    EXPECT_EQ(plank->GetComponent<Collider>()->attachedRigidbody(), cart);
    cart->SetUseGravity(true);
    Seconds(3);
    // The plank came along and carries the cart, its bottom 1.1 below the cart's centre.
    EXPECT_NEAR(cart->transform().position().y, 1.1f, 0.02f);
    EXPECT_LT(Quaternion::Angle(cart->transform().rotation(), Quaternion::identity()), 0.5f);

    plank->transform().SetParent(nullptr);
    // Moved to x = 4, the plank spans 2 to 6 and no longer lies under the cart, which can then
    // drop to the ground.
    plank->transform().SetPosition({4, 3, 0});
    EXPECT_EQ(plank->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    Seconds(1);
    EXPECT_NEAR(cart->transform().position().y, 0.5f, 0.02f);  // on its own again
    EXPECT_NEAR(plank->transform().position().y, 3, 1e-5f);    // static, it stays in the air
    RaycastHit hit;
    // The ray comes straight down and meets the plank's top: centre 3 plus half of its 0.2
    // thickness gives 3.1.
    ASSERT_TRUE(PhysicsWorld::Of(scene()).Raycast({4, 10, 0}, {0, -1, 0}, 100, LayerMask::Everything, hit));
    EXPECT_EQ(hit.collider->name(), "Plank");
    EXPECT_NEAR(hit.point.y, 3.1f, 1e-3f);
}

TEST_F(LifecycleTest, AColliderMovedWithinItsBodyIsFoundWhereItNowIs) {
    Object* root = Make("Arm", {0, 0, 0});
    root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Object* hand = Box("Hand", {0, 0, 0}, {1, 1, 1}, &root->transform());
    // This step puts the hand into the world at its first place, so the move afterwards has an old
    // position to clear.
    Steps(1);
    hand->transform().SetLocalPosition({3, 0, 0});
    Steps(1);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({3, 10, 0}, {0, -1, 0}, 100, LayerMask::Everything, hit));
    // There is no ground in this test, so a hit here could only be the hand at its former place.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100, LayerMask::Everything, hit));
}

TEST_F(LifecycleTest, RemovingABodyLeavesItsCollidersAsStaticScenery) {
    Rigidbody* body = Crate("Crate", {0, 5, 0});
    // The object is taken from the body now because the body pointer must not be used once the
    // component is destroyed.
    Object& crate = body->gameObject();
    Rigidbody* ball = Make("Ball", {0, 8, 0})->AddComponent<Rigidbody>();
    ball->gameObject().AddComponent<SphereCollider>();
    Steps(5);
    Object::Destroy(body);  // the component only; its collider stays
    Seconds(2);
    EXPECT_EQ(crate.GetComponent<Rigidbody>(), nullptr);
    const float y = crate.transform().position().y;
    Seconds(1);
    // Compared without tolerance: a static box must not move at all, even with the ball lying on
    // it.
    EXPECT_EQ(crate.transform().position().y, y);
    // Half the crate and the ball's radius, 0.5 each, put the ball's centre 1 above the crate's.
    EXPECT_NEAR(ball->transform().position().y, y + 1, 0.02f);  // resting on the now static box
}

TEST_F(LifecycleTest, BodiesKeptAcrossASceneLoadGoOnInTheWorldOfTheSceneKeepingThem) {
    runtime.scenes().Register("Next", [](Scene& s) {
        Object* marker = s.CreateObject("Marker");
        marker->transform().SetPosition({20, 0, 0});
        marker->AddComponent<BoxCollider>();
    });
    Object* ground = Ground();
    Rigidbody* early = Crate("Early", {0, 8, 0});
    Rigidbody* late = Crate("Late", {3, 8, 0});
    Object::DontDestroyOnLoad(ground);
    Object::DontDestroyOnLoad(&early->gameObject());
    Steps(1);  // kept objects go on in the old scene's world until it goes
    // Early was kept before the last step and Late only after it, so the load meets one body that
    // has already been simulated as a kept object and one that has not.
    Object::DontDestroyOnLoad(&late->gameObject());
    ASSERT_TRUE(runtime.scenes().LoadSceneNow("Next"));
    Seconds(3);
    EXPECT_NEAR(early->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(late->transform().position().y, 0.5f, 0.02f);
    // Queries see every live scene.
    RaycastHit hit;
    // Marker belongs to the newly loaded scene and Late to the kept objects, so the two rays need
    // both to be searched.
    ASSERT_TRUE(Physics::Raycast({20, 10, 0}, {0, -1, 0}, 100, LayerMask::Everything, hit));
    EXPECT_EQ(hit.collider->name(), "Marker");
    ASSERT_TRUE(Physics::Raycast({3, 10, 0}, {0, -1, 0}, 100, LayerMask::Everything, hit));
    EXPECT_EQ(hit.collider->name(), "Late");
}

TEST_F(LifecycleTest, ARunRepeatsExactly) {
    runtime.scenes().Register("Pile", [](Scene& s) {
        Object* floor = s.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
        for (int i = 0; i < 6; ++i) {
            const float f = static_cast<float>(i);
            Object* crate = s.CreateObject("Crate");
            // Each crate is shifted, raised and tilted a little more than the one before: the
            // sixth starts at (1.5, 7, 0.5), turned by 50 degrees. The pile therefore collides in
            // many ways, which gives any difference between runs a chance to grow.
            crate->transform().SetPosition({0.3f * f, 1 + 1.2f * f, 0.1f * f});
            crate->transform().SetRotation(Quaternion::Euler(10 * f, 20, 0));
            crate->AddComponent<BoxCollider>();
            crate->AddComponent<Rigidbody>();
        }
    });
    auto run = [this] {
        // Loading the scene again builds floor and crates anew, so the second run starts from the
        // same state as the first.
        EXPECT_TRUE(runtime.scenes().LoadSceneNow("Pile"));
        Seconds(3);
        std::vector<Vector3> out;
        for (Rigidbody* c : scene().FindObjectsOfType<Rigidbody>()) out.push_back(c->transform().position());
        return out;
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), 6u);
    ASSERT_EQ(first.size(), second.size());
    // Positions are compared index by index, so both runs must also list their bodies in the same
    // order.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]);
}
