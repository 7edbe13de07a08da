/*
 * Drives dynamic and kinematic bodies through fixed 0.02 s steps and compares them with results
 * worked out by hand. A test builds its scene, pushes or moves a body, steps, and then reads the
 * pose and velocity; a push or move shows in these after the next step, so the order matters.
 * Motion in free flight is held to tight sums, while bodies that land get a few seconds to settle
 * and wider tolerances.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "tests/physics/PhysicsFixture.h"

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, FallsUnderGravityOneStepAtATimeAndComesToRestOnABox) {
    Ground();
    Rigidbody* crate = Crate("Crate", {0, 5, 0});
    // Half a second. The speed grows by 0.1962 a step, so the distance sums 1 + 2 + ... + 25 = 325
    // such parts times 0.02: a drop of 1.275. The smooth formula g·t²/2 would give 1.226, well
    // outside the tolerance.
    Steps(25);
    // Each 0.02 s step adds g·dt to the speed, then moves by it: no substeps, no interpolation.
    EXPECT_NEAR(crate->transform().position().y, 5 - 9.81f * 0.02f * 0.02f * (25 * 26 / 2), 1e-3f);
    EXPECT_NEAR(crate->velocity().y, -9.81f * 0.5f, 1e-3f);

    // The fall takes about a second in all, which leaves over two for the crate to come to rest,
    // with its centre half an edge above the ground.
    Seconds(3);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate->transform().position().x, 0, 1e-3f);
    EXPECT_LT(crate->velocity().magnitude(), 0.05f);
    EXPECT_LT(Quaternion::Angle(crate->transform().rotation(), Quaternion::identity()), 0.5f);
}

TEST_F(RigidbodyTest, LandsAndRestsOnAHeightFieldLaidOutFromTheObjectsCorner) {
    // 12 × 12 points 1 unit apart from (-2, 0, -2): height 1, plus 3 from column 8 on (x ≥ 6) and
    // 5 from row 8 on (z ≥ 6).
    const int n = 12;
    std::vector<float> heights;
    // Rows run along z and columns along x, with the column changing fastest. The two raised bands
    // differ in height so that a swap of the axes shows: the crate would then rest at 6.5 instead
    // of 4.5.
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < n; ++column)
            heights.push_back(1 + (column >= 8 ? 3.0f : 0) + (row >= 8 ? 5.0f : 0));
    Object* terrain = Make("Terrain", {-2, 0, -2});
    terrain->AddComponent<TerrainCollider>()->SetHeights(n, n, heights, 1);

    // Over column 3 and row 3, where the height is 1, so the ball's centre rests at 1 + 0.5.
    Rigidbody* ball = Make("Ball", {1, 6, 1})->AddComponent<Rigidbody>();
    ball->gameObject().AddComponent<SphereCollider>()->SetRadius(0.5f);
    // Covers x from 7 to 8, clear of the ramp between columns 7 and 8 (x from 5 to 6), so it lands
    // flat on height 4.
    Rigidbody* crate = Crate("Crate", {7.5f, 9, 1});
    Seconds(3);
    EXPECT_NEAR(ball->transform().position().y, 1.5f, 0.02f);
    EXPECT_NEAR(crate->transform().position().y, 4.5f, 0.02f);
    EXPECT_NEAR(crate->transform().position().x, 7.5f, 0.02f);
    EXPECT_LT(ball->velocity().magnitude(), 0.05f);
    EXPECT_LT(crate->velocity().magnitude(), 0.05f);
}

TEST_F(RigidbodyTest, ReadsEachForceModeTheWayItsNameSays) {
    struct Case {
        ForceMode mode;
        float mass;
        // For 2 kg, Force gives 0.1 and Impulse 5, because Force is spread over the step's 0.02 s.
        float speedAfterOneStep;  // for a push of 10 along x
    };
    const Case cases[] = {
        {ForceMode::Force, 2, 10 / 2.0f * 0.02f},   // N over one step
        {ForceMode::Acceleration, 2, 10 * 0.02f},   // whatever the mass...
        {ForceMode::Acceleration, 50, 10 * 0.02f},  // ...the same speed
        {ForceMode::Impulse, 2, 10 / 2.0f},         // N·s
        {ForceMode::VelocityChange, 50, 10},        // m/s
    };
    std::vector<Rigidbody*> bodies;
    float x = 0;
    for (const Case& c : cases) {
        // Each unit cube sits 3 further along x than the one before, so that none touches its
        // neighbour.
        Rigidbody* body = Crate("Crate", {x += 3, 0, 0}, c.mass);
        body->SetUseGravity(false);
        bodies.push_back(body);
    }
    Steps(1);  // every body is in the world and at rest
    // Bodies and cases share an index, so both lists must keep the same order.
    for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->AddForce({10, 0, 0}, cases[i].mode);
    Steps(1);
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(bodies[i]->velocity().x, cases[i].speedAfterOneStep, 1e-4f);
        EXPECT_NEAR(bodies[i]->velocity().y, 0, 1e-6f);
    }

    // The same for turning: an angular acceleration ignores the inertia.
    Rigidbody* light = bodies[1];
    Rigidbody* heavy = bodies[2];
    // Drag would take away some of the spin at each step and leave it short of 1.0.
    light->SetAngularDrag(0);
    heavy->SetAngularDrag(0);
    for (int i = 0; i < 10; ++i) {
        // A push lasts for one step, so it is given again before each: 5 · 0.02 = 0.1 rad/s a
        // step, 1.0 after ten.
        light->AddTorque({0, 5, 0}, ForceMode::Acceleration);
        heavy->AddTorque({0, 5, 0}, ForceMode::Acceleration);
        Steps(1);
    }
    EXPECT_NEAR(light->angularVelocity().y, 1.0f, 1e-4f);
    EXPECT_NEAR(heavy->angularVelocity().y, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, AForceOffTheCentreTurnsTheBodyTheWayTheTorqueSays) {
    Rigidbody* crate = Crate("Crate", {0, 0, 0});
    crate->SetUseGravity(false);
    crate->SetAngularDrag(0);
    Steps(1);
    // Pushing the right-hand side forward yaws the nose to the left (about -Y).
    crate->AddForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
    // Arm × force = (0, -0.5, 0), a turn about -Y. The checks compare signs and not sizes, so they
    // do not depend on the cube's inertia.
    const Vector3 expectedTorque = Vector3::Cross({0.5f, 0, 0}, {0, 0, 1});
    Steps(1);
    EXPECT_NEAR(crate->velocity().z, 1, 1e-4f);
    EXPECT_LT(crate->angularVelocity().y, 0);
    EXPECT_GT(Vector3::Dot(crate->angularVelocity(), expectedTorque), 0);
    // At the centre of mass the spin adds nothing, so the point moves exactly as the body does.
    EXPECT_NEAR(crate->GetPointVelocity(crate->worldCenterOfMass()).z, crate->velocity().z, 1e-5f);
}

TEST_F(RigidbodyTest, CollidersBelowABodyMakeOneCompoundWithItsCentreOfMassInTheMiddleOfThem) {
    Ground();
    Object* root = Make("Cart", {0, 3, 0});
    // The body comes before its colliders and on their parent, so boxes added later must still
    // join it.
    Rigidbody* cart = root->AddComponent<Rigidbody>();
    Box("Big", {2, 3, 0}, {2, 1, 1}, &root->transform());  // twice the volume of the small one
    Box("Small", {-1, 3, 0}, {1, 1, 1}, &root->transform());
    Seconds(3);
    // The colliders share the mass by volume: the centre is two thirds of the way to the big one.
    EXPECT_NEAR(cart->centerOfMass().x, 1.0f, 1e-3f);
    // It rests on both boxes, level, without the root ever being a collider itself.
    EXPECT_NEAR(root->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(root->transform().position().x, 0, 0.02f);
    EXPECT_LT(Quaternion::Angle(root->transform().rotation(), Quaternion::identity()), 0.5f);
    // A child's collider finds the body on its parent; Big has none of its own.
    EXPECT_EQ(root->transform().Find("Big")->gameObject().GetComponent<Collider>()->attachedRigidbody(), cart);
}

TEST_F(RigidbodyTest, AGivenCentreOfMassLowerThanTheBodyKeepsItUpright) {
    Ground();
    Rigidbody* crate = Crate("Crate", {0, 0.5f, 0});
    crate->transform().SetRotation(Quaternion::Euler(0, 0, 30));
    // Two units below the middle of the cube, under the floor it stands on, so gravity turns any
    // tilt back. The value is local to the body, and the colliders must not replace it, as the
    // last check shows.
    crate->SetCenterOfMass({0, -2, 0});
    Seconds(4);
    EXPECT_LT(Quaternion::Angle(crate->transform().rotation(), Quaternion::identity()), 2.0f);
    EXPECT_EQ(crate->centerOfMass(), Vector3(0, -2, 0));
}

TEST_F(RigidbodyTest, APoseWrittenToTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    Rigidbody* crate = Crate("Crate", {0, 50, 0});
    Steps(10);
    // Read before the pose is written, to have the speed that the teleport must leave alone: about
    // -1.96 after ten steps.
    const float speed = crate->velocity().y;
    crate->transform().SetPosition({5, 100, 0});
    Steps(1);
    EXPECT_NEAR(crate->transform().position().x, 5, 1e-4f);
    // One ordinary step from the new place: the speed becomes about -2.16, so y is 100 - 0.043. A
    // jump of 50 units read as movement would give a huge speed instead.
    EXPECT_NEAR(crate->transform().position().y, 100 + (speed - 9.81f * 0.02f) * 0.02f, 1e-3f);
    EXPECT_NEAR(crate->velocity().y, speed - 9.81f * 0.02f, 1e-3f);
}

TEST_F(RigidbodyTest, AKinematicBodyFollowsItsMovesAtTheSpeedTheyTakeAndPushesDynamicOnes) {
    Ground();
    Rigidbody* pusher = Crate("Pusher", {-3, 0.5f, 0});
    pusher->SetIsKinematic(true);
    Rigidbody* crate = Crate("Crate", {0, 0.5f, 0});
    Steps(5);
    for (int i = 0; i < 100; ++i) {
        // The target is built from the current position, which advances with the step, so each
        // move needs its own step. A hundred moves of 0.05 lead from -3 to 2.
        pusher->MovePosition(pusher->position() + Vector3(0.05f, 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 2, 1e-3f);
    // The speed comes from the move itself: 0.05 in 0.02 s is 2.5, although no velocity was set.
    EXPECT_NEAR(pusher->velocity().x, 0.05f / 0.02f, 1e-3f);
    EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-5f);  // gravity does not move it
    // The pusher's front face ends at 2.5, so a crate in contact has its centre near 3.
    EXPECT_GT(crate->transform().position().x, 2.9f);            // pushed ahead of it
}

TEST_F(RigidbodyTest, ConstraintsFreezeTheChosenWorldAxes) {
    Rigidbody* crate = Crate("Crate", {0, 10, 0});
    crate->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    // Without the freeze this would turn the crate by 0.6 rad, about 34 degrees, in the ten steps.
    crate->SetAngularVelocity({0, 3, 0});
    crate->AddForce({4, 0, 0}, ForceMode::VelocityChange);
    Steps(10);
    EXPECT_NEAR(crate->transform().position().y, 10, 1e-5f);
    // X stays free: 4 m/s for 0.2 s is 0.8. Gravity is still on, so the fixed height comes from
    // the frozen Y axis.
    EXPECT_NEAR(crate->transform().position().x, 0.8f, 1e-3f);
    EXPECT_LT(Quaternion::Angle(crate->transform().rotation(), Quaternion::identity()), 1e-3f);
}

TEST_F(RigidbodyTest, SleepsUntilPushedAndWakesUpWhenAForceArrives) {
    Ground();
    Rigidbody* crate = Crate("Crate", {0, 0.5f, 0});
    Steps(5);
    // Put to sleep by hand, so the test does not depend on how long a resting body takes to doze
    // off.
    crate->Sleep();
    EXPECT_TRUE(crate->IsSleeping());
    crate->AddForce({0, 0, 5}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_FALSE(crate->IsSleeping());
    // The push must not be lost in waking: 5 m/s over one step is 0.1, and the limit leaves room
    // for friction with the ground.
    EXPECT_GT(crate->transform().position().z, 0.05f);
}
