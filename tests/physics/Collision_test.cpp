/*
 * Drops and slides bodies on static boxes and checks the collision events they raise and the
 * effect of materials on their motion. The events come from log components added to both objects
 * before the simulation runs, so each side's view of one contact can be compared. Positions and
 * speeds are compared with tolerances, because contacts are found in whole steps.
 */
#include <gtest/gtest.h>

#include "platform/physics/SphereCollider.h"
#include "tests/physics/PhysicsFixture.h"

using CollisionTest = PhysicsFixture;

TEST_F(CollisionTest, ALandingBallReportsTheImpactToBothSidesThenStaysThenExits) {
    Object* ground = Ground();
    auto* groundLog = ground->AddComponent<EventLog>();
    Object* ballObject = Make("Ball", {0, 3, 0});
    ballObject->AddComponent<SphereCollider>();
    Rigidbody* ball = ballObject->AddComponent<Rigidbody>();
    ball->SetMass(2);
    auto* ballLog = ballObject->AddComponent<EventLog>();
    Seconds(1.5);

    ASSERT_EQ(ballLog->Count("CollisionEnter:Ground"), 1);
    ASSERT_EQ(groundLog->Count("CollisionEnter:Ball"), 1);
    // The fall takes about 0.7 of the 1.5 seconds, which leaves many steps in which the ball rests
    // on the ground.
    EXPECT_GT(ballLog->Count("CollisionStay:Ground"), 10);
    const Collision& hit = ballLog->collisions.front();
    // Fallen 2.5 units: about 7 m/s downwards relative to the ground.
    EXPECT_NEAR(hit.relativeVelocity.y, -std::sqrt(2 * 9.81f * 2.5f), 0.3f);
    // The ground has only a collider, so the ball's event carries no body for the other side.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(&hit.gameObject(), ground);
    ASSERT_GE(hit.contactCount(), 1);
    EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-3f);  // from the ground towards the ball
    EXPECT_NEAR(hit.contacts[0].point.y, 0, 0.15f);   // the step that found it moved 0.14 units
    EXPECT_EQ(hit.contacts[0].thisCollider, ballObject->GetComponent<Collider>());
    // Mass 2 at about 7 m/s brings a momentum of 14; the bound of 12 leaves room for the step
    // size.
    EXPECT_GT(hit.impulse.y, 2 * 6.0f);  // at least the momentum it brought

    const Collision& seenByGround = groundLog->collisions.front();
    EXPECT_EQ(seenByGround.rigidbody, ball);
    // Each side sees the same contact from its own point of view, so velocity and normal change
    // sign.
    EXPECT_NEAR(seenByGround.relativeVelocity.y, -hit.relativeVelocity.y, 1e-5f);
    EXPECT_NEAR(seenByGround.contacts[0].normal.y, -1, 1e-3f);

    ball->transform().SetPosition({0, 5, 0});
    Steps(2);
    EXPECT_EQ(ballLog->Count("CollisionExit:Ground"), 1);
    EXPECT_EQ(groundLog->Count("CollisionExit:Ball"), 1);
}

TEST_F(CollisionTest, MaterialsByNameDecideHowFarABodySlidesAndBounces) {
    PhysicsMaterials::Register({"Ice", 0.0f, 0.0f, 0.0f});
    PhysicsMaterials::Register({"Rubber", 1.0f, 1.0f, 0.9f});
    Object* ice = Box("Ice", {0, -0.5f, 0}, {100, 1, 4});
    ice->GetComponent<Collider>()->SetMaterial("Ice");
    Object* rubber = Box("Rubber", {0, -0.5f, 10}, {100, 1, 4});
    rubber->GetComponent<Collider>()->SetMaterial("Rubber");

    Rigidbody* onIce = Crate("OnIce", {0, 0.5f, 0});
    onIce->GetComponent<Collider>()->SetMaterial("Ice");
    // This crate keeps its default material, so the rubber floor alone has to make the difference.
    // The lanes are 10 apart in z and 4 wide, so the two crates never meet.
    Rigidbody* onRubber = Crate("OnRubber", {0, 0.5f, 10});
    Rigidbody* bouncer = Make("Bouncer", {20, 3, 10})->AddComponent<Rigidbody>();
    bouncer->gameObject().AddComponent<SphereCollider>()->SetMaterial("Rubber");
    // Lets the crates settle on their floors before they are pushed.
    Steps(2);
    onIce->SetVelocity({5, 0, 0});
    onRubber->SetVelocity({5, 0, 0});
    float highestAfterBounce = 0;
    bool bounced = false;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        // Heights count only from the first upward movement on; otherwise the starting height of 3
        // would be taken for the bounce.
        bounced = bounced || bouncer->velocity().y > 0;
        if (bounced) highestAfterBounce = std::max(highestAfterBounce, bouncer->transform().position().y);
    }
    EXPECT_NEAR(onIce->velocity().x, 5, 0.05f);  // no friction at all
    EXPECT_NEAR(onRubber->velocity().x, 0, 0.05f);
    EXPECT_LT(onRubber->transform().position().x, 2);
    EXPECT_GT(highestAfterBounce, 1.5f);  // dropped from 3 (its bottom 2.5 above the floor)
}
