#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/MathUtil.h"
#include "tests/physics/PhysicsFixture.h"

namespace {
constexpr float kCarMass = 1200;
constexpr float kRadius = 0.35f;
constexpr float kTravel = 0.3f;
constexpr float kSpring = 35000;
constexpr float kTarget = 0.5f;
constexpr float kGravity = 9.81f;
// The wheels' objects sit this far below the body's origin, at (±0.8, ·, ±1.4).
constexpr float kMountDrop = 0.3f;
// At rest each wheel carries a quarter of the car: compression = travel·target + weight/spring.
constexpr float kRestCompression = kTravel * kTarget + kCarMass / 4 * kGravity / kSpring;
constexpr float kRestHeight = kRadius + kMountDrop + kTravel - kRestCompression;  // body origin above the ground
}  // namespace

// A four-wheel test car: a 1.8 × 0.6 × 4.2 box of 1200 kg on wheels of 0.35 m.
class WheelColliderTest : public PhysicsFixture {
protected:
    struct Car {
        Rigidbody* body = nullptr;
        std::array<WheelCollider*, 4> wheels{};  // front left, front right, rear left, rear right

        WheelCollider& front(int i) const { return *wheels[i]; }
        WheelCollider& rear(int i) const { return *wheels[2 + i]; }
        void Drive(float torque) const { rear(0).motorTorque = rear(1).motorTorque = torque; }
        void Steer(float degrees) const { front(0).steerAngle = front(1).steerAngle = degrees; }
        void Brake(float torque) const {
            for (WheelCollider* w : wheels) w->brakeTorque = torque;
        }
        Vector3 position() const { return body->transform().position(); }
        float speed() const { return body->velocity().magnitude(); }
    };

    // A flat 400 × 400 "Ground" whose top is at y = 0.
    Object* Plain() {
        Object* ground = Box("Ground", {0, -0.5f, 0}, {400, 1, 400});
        ground->SetLayer(Layers::Ground);
        return ground;
    }

    Car MakeCar(const Vector3& position, const Quaternion& rotation = Quaternion::identity()) {
        Object* o = Box("Car", position, {1.8f, 0.6f, 4.2f});
        o->transform().SetRotation(rotation);
        Car car;
        car.body = o->AddComponent<Rigidbody>();
        car.body->SetMass(kCarMass);
        const Vector3 mounts[] = {{-0.8f, -kMountDrop, 1.4f}, {0.8f, -kMountDrop, 1.4f},
                                  {-0.8f, -kMountDrop, -1.4f}, {0.8f, -kMountDrop, -1.4f}};
        for (int i = 0; i < 4; ++i) {
            Object* w = scene().CreateObject("Wheel" + std::to_string(i), &o->transform());
            w->transform().SetLocalPosition(mounts[i]);
            car.wheels[i] = w->AddComponent<WheelCollider>();
            car.wheels[i]->radius = kRadius;
            car.wheels[i]->suspensionDistance = kTravel;
        }
        return car;
    }
    Car CarAtRest() {
        Plain();
        Car car = MakeCar({0, kRestHeight + 0.05f, -150});
        Seconds(2);
        return car;
    }
    // Rolls the car along its heading at `speed`, its wheels spun up to match.
    void Launch(const Car& car, float speed) {
        car.body->SetVelocity(car.body->transform().forward() * speed);
        Seconds(0.2);
        car.body->SetVelocity(car.body->transform().forward() * speed);
    }
    static WheelHit HitOf(const WheelCollider& w) {
        WheelHit hit;
        EXPECT_TRUE(w.GetGroundHit(hit)) << w.name();
        return hit;
    }
};

TEST_F(WheelColliderTest, FrictionCurveRisesToTheExtremumThenSettlesOnTheAsymptote) {
    const WheelFrictionCurve curve;  // (0.4, 1) then (0.8, 0.5)
    struct Case {
        float slip, value;
    };
    const Case cases[] = {
        {0, 0},     {0.1f, 0.15625f}, {0.2f, 0.5f},  {0.4f, 1},   {0.6f, 0.75f},
        {0.8f, 0.5f}, {5, 0.5f},      {-0.2f, 0.5f}, {-0.6f, 0.75f},
    };
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.slip), c.value, 1e-5f) << c.slip;
    WheelFrictionCurve stiff = curve;
    stiff.stiffness = 2;
    EXPECT_NEAR(stiff.Evaluate(0.6f), 1.5f, 1e-5f);
    stiff.stiffness = 0;
    EXPECT_EQ(stiff.Evaluate(0.4f), 0);
    // Values in newtons read the same way.
    const WheelFrictionCurve newtons{1, 20000, 2, 10000, 1};
    EXPECT_NEAR(newtons.Evaluate(0.5f), 10000, 1e-2f);
    EXPECT_NEAR(newtons.Evaluate(1.5f), 15000, 1e-2f);
}

TEST_F(WheelColliderTest, CarAtRestSettlesOnItsSpringsAtTheExpectedCompression) {
    Object* ground = Plain();
    Car car = MakeCar({0, kRestHeight + 0.05f, 0});
    Seconds(3);
    EXPECT_NEAR(car.position().y, kRestHeight, 0.003f);
    EXPECT_LT(car.speed(), 0.01f);
    EXPECT_LT(car.body->angularVelocity().magnitude(), 0.01f);
    for (WheelCollider* w : car.wheels) {
        SCOPED_TRACE(w->name());
        EXPECT_TRUE(w->isGrounded());
        EXPECT_EQ(w->sprungMass(), kCarMass / 4);
        EXPECT_EQ(w->attachedRigidbody(), car.body);
        const WheelHit hit = HitOf(*w);
        EXPECT_EQ(hit.collider, ground->GetComponent<Collider>());
        EXPECT_NEAR(hit.force, kCarMass / 4 * kGravity, 20);
        EXPECT_NEAR(hit.point.y, 0, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(hit.normal, Vector3::up()), 0, 2e-3f);
        EXPECT_NEAR(Vector3::Distance(hit.forwardDir, Vector3::forward()), 0, 1e-3f);
        EXPECT_NEAR(Vector3::Distance(hit.sidewaysDir, Vector3::right()), 0, 1e-3f);
        EXPECT_NEAR(hit.forwardSlip, 0, 0.01f);
        EXPECT_NEAR(hit.sidewaysSlip, 0, 0.01f);
        EXPECT_NEAR(w->rpm(), 0, 0.5f);
        // The visual wheel stands on the ground under its mount.
        Vector3 position;
        Quaternion rotation;
        w->GetWorldPose(position, rotation);
        EXPECT_NEAR(position.y, kRadius, 0.003f);
        EXPECT_NEAR(position.x, w->transform().position().x, 1e-4f);
    }
}

TEST_F(WheelColliderTest, UnevenlyLoadedTrikeRestsWithoutRollingAway) {
    Plain();
    // 300 kg on one front wheel and two rear ones: the front spring carries more and compresses
    // more, so the body rests pitched forward on freely rolling wheels.
    Object* o = Box("Trike", {0, 0.7f, 0}, {1.2f, 0.6f, 2.4f});
    auto* body = o->AddComponent<Rigidbody>();
    body->SetMass(300);
    for (const Vector3& mount : {Vector3{0, -0.3f, 1.0f}, Vector3{-0.55f, -0.3f, -0.8f}, Vector3{0.55f, -0.3f, -0.8f}}) {
        Object* w = scene().CreateObject("Wheel", &o->transform());
        w->transform().SetLocalPosition(mount);
        auto* wheel = w->AddComponent<WheelCollider>();
        wheel->radius = 0.25f;
        wheel->suspensionDistance = 0.2f;
        wheel->suspensionSpring = {20000, 1500, 0.4f};
    }
    Seconds(2);
    const Vector3 settled = o->transform().position();
    EXPECT_GT(Vector3::Angle(o->transform().forward(), Vector3::forward()), 0.3f);  // it does pitch
    Seconds(5);
    EXPECT_LT(Vector3::Distance(o->transform().position(), settled), 0.01f);
    EXPECT_LT(body->velocity().magnitude(), 0.005f);
}

TEST_F(WheelColliderTest, ThrottleAcceleratesWithTheTreadFollowingTheGroundUntilTheTyresSpin) {
    struct Case {
        float torque;     // N·m on each rear wheel
        bool wheelspin;   // more than the tyres can put down
    };
    for (const Case c : {Case{600, false}, Case{-600, false}, Case{4000, true}}) {
        SCOPED_TRACE(c.torque);
        Car car = CarAtRest();
        const Vector3 start = car.position();
        // Spin damping drags the car, never the tread behind the ground.
        car.front(0).wheelDampingRate = car.front(1).wheelDampingRate = 1;
        car.Drive(c.torque);
        Seconds(2);
        const float v = Vector3::Dot(car.body->velocity(), Vector3::forward());
        EXPECT_GT(v * std::copysign(1.0f, c.torque), 4);  // a negative torque reverses
        EXPECT_NEAR(car.position().x, start.x, 0.05f);
        const WheelHit driven = HitOf(car.rear(0));
        const float tread = car.rear(0).rpm() * 2 * MathUtil::PI / 60 * kRadius;
        if (c.wheelspin) {
            EXPECT_GT(driven.forwardSlip, 1);  // the driven tread runs ahead of the ground
            EXPECT_GT(tread, v + 1);
        } else {
            // Rear drive: a = 2 · torque / radius over the car's mass and its four wheels'
            // inertia (0.5 · 20 kg · r² each, seen at the tread as 10 kg).
            EXPECT_NEAR(v, 2 * c.torque / kRadius / (kCarMass + 4 * 10) * 2, 0.25f);
            EXPECT_NEAR(tread, v, 0.05f);
            EXPECT_NEAR(driven.forwardSlip, 0, 0.05f);
        }
        // The front wheels roll with the ground either way.
        EXPECT_NEAR(car.front(0).rpm() * 2 * MathUtil::PI / 60 * kRadius, v, 0.05f);
    }
}

TEST_F(WheelColliderTest, BrakesStopTheCarFrom20MetresPerSecondAndLockedWheelsSlide) {
    struct Case {
        float torque;            // N·m on each wheel
        bool locks;
        float expectedDistance;  // m
    };
    const Case cases[] = {
        // Rolling: deceleration 4 · torque / radius / mass (more would lock the rear wheels,
        // lightened as the nose dives).
        {400, false, 20 * 20 / (2 * 4 * 400 / kRadius / kCarMass)},
        // Locked: the tyres slide on the curve's asymptote, half the load.
        {20000, true, 20 * 20 / (2 * 0.5f * kGravity)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.torque);
        Car car = CarAtRest();
        Launch(car, 20);
        const Vector3 from = car.position();
        ASSERT_NEAR(car.speed(), 20, 0.1f);
        car.Brake(c.torque);
        int steps = 0;
        bool locked = true;
        float slip = 0;
        while (car.speed() > 0.05f && steps < 1000) {
            Steps(1);
            ++steps;
            if (car.speed() > 2) {
                locked = locked && car.rear(0).rpm() == 0 && car.front(0).rpm() == 0;
                slip = std::min(slip, HitOf(car.front(0)).forwardSlip);
            }
        }
        const float distance = Vector3::Distance(car.position(), from);
        EXPECT_NEAR(distance, c.expectedDistance, c.expectedDistance * 0.12f);
        EXPECT_EQ(locked, c.locks);
        if (c.locks) {
            EXPECT_LT(slip, -10);  // the ground runs past the still tread
        }
        // And it stays stopped.
        Seconds(1);
        EXPECT_LT(Vector3::Distance(car.position(), from), distance + 0.02f);
        EXPECT_LT(car.speed(), 0.02f);
    }
}

TEST_F(WheelColliderTest, HardTurnAtSpeedSlidesSidewaysAndTurnsToTheRight) {
    Car car = CarAtRest();
    Launch(car, 20);
    car.Steer(30);
    // The steered wheel's axes follow the steering.
    Steps(1);
    const WheelHit first = HitOf(car.front(0));
    const Vector3 steered{std::sin(30 * MathUtil::Deg2Rad), 0, std::cos(30 * MathUtil::Deg2Rad)};
    EXPECT_NEAR(Vector3::Distance(first.forwardDir, steered), 0, 0.02f);
    EXPECT_NEAR(Vector3::Dot(first.sidewaysDir, first.forwardDir), 0, 1e-4f);

    float slip = 0;
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        for (WheelCollider* w : car.wheels) {
            WheelHit hit;
            if (w->GetGroundHit(hit)) slip = std::max(slip, std::fabs(hit.sidewaysSlip));
        }
    }
    EXPECT_GT(slip, 0.35f);
    EXPECT_GT(car.body->transform().forward().x, 0.1f);  // a positive steer turns forward to the right
    EXPECT_GT(car.body->velocity().x, 1);
    EXPECT_GT(car.body->transform().up().y, 0.9f);       // sliding, not rolling over
}

TEST_F(WheelColliderTest, AirborneWheelReportsNoGroundAndSpinsOnItsOwnInertia) {
    Car car = MakeCar({0, 10, 0});  // nothing below
    car.body->SetUseGravity(false);
    WheelCollider& w = car.front(0);
    w.radius = 0.5f;
    w.mass = 20;  // inertia 0.5 · 20 · 0.5² = 2.5 kg·m²
    w.wheelDampingRate = 0;
    w.motorTorque = 10;
    w.steerAngle = 30;
    Steps(10);
    EXPECT_FALSE(w.isGrounded());
    WheelHit hit;
    hit.force = 1234;
    EXPECT_FALSE(w.GetGroundHit(hit));
    EXPECT_EQ(hit.force, 1234);
    EXPECT_EQ(hit.collider, nullptr);
    // 10 N·m over 0.2 s on 2.5 kg·m²: 0.8 rad/s.
    EXPECT_NEAR(w.rpm(), 0.8f * 60 / (2 * MathUtil::PI), 1e-3f);

    // The visual wheel hangs at full extension, steered, turned by the spin so far.
    Vector3 position;
    Quaternion rotation;
    w.GetWorldPose(position, rotation);
    EXPECT_NEAR(Vector3::Distance(position, w.transform().position() - Vector3::up() * kTravel), 0, 1e-4f);
    const Quaternion steered = Quaternion::AngleAxis(30, Vector3::up());
    EXPECT_NEAR(Vector3::Distance(rotation * Vector3::right(), steered * Vector3::right()), 0, 1e-4f);
    const float spun = 0.08f * 0.02f * (10 * 11 / 2) * MathUtil::Rad2Deg;  // Σ ω·dt
    EXPECT_NEAR(Quaternion::Angle(rotation, steered), spun, 0.05f);

    // The brake stops the spin without turning it back, against the motor too.
    w.motorTorque = 0;
    w.brakeTorque = 200;
    Steps(1);
    EXPECT_EQ(w.rpm(), 0);
    w.motorTorque = 10;
    Steps(5);
    EXPECT_EQ(w.rpm(), 0);
    w.motorTorque = -1000;  // more than the brake: it turns backwards by the difference
    Steps(1);
    EXPECT_NEAR(w.rpm(), -800 * 0.02f / 2.5f * 60 / (2 * MathUtil::PI), 1e-2f);
}

TEST_F(WheelColliderTest, BrakedCarStaysPutOnATenDegreeSlope) {
    struct Case {
        const char* name;
        float yaw;    // degrees the car is turned on the slope
        float brake;  // N·m on each wheel
        bool stays;
    };
    const Case cases[] = {
        {"facing uphill", 0, 2000, true},
        {"across the slope", 90, 2000, true},
        {"facing downhill, no brakes", 180, 0, false},
    };
    const Quaternion slope = Quaternion::Euler(-10, 0, 0);  // +Z climbs
    Object* ground = Box("Slope", {0, 0, 0}, {200, 1, 400});
    ground->transform().SetRotation(slope);
    ground->SetLayer(Layers::Ground);
    std::vector<Car> cars;
    float x = -60;
    for (const Case& c : cases) {
        const Vector3 surface = slope * Vector3(x += 30, 0.5f, 0);
        cars.push_back(MakeCar(surface + slope * Vector3(0, kRestHeight + 0.02f, 0),
                               slope * Quaternion::AngleAxis(c.yaw, Vector3::up())));
        cars.back().Brake(c.brake);
    }
    Seconds(2);
    std::vector<Vector3> settled;
    for (const Car& car : cars) settled.push_back(car.position());
    Seconds(10);
    for (size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const float moved = Vector3::Distance(cars[i].position(), settled[i]);
        if (cases[i].stays) {
            EXPECT_LT(moved, 0.03f);
            EXPECT_LT(cars[i].speed(), 0.01f);
            for (WheelCollider* w : cars[i].wheels) EXPECT_TRUE(w->isGrounded());
        } else {
            EXPECT_GT(moved, 20);
        }
    }
}

TEST_F(WheelColliderTest, RaySeesOnlyLayersItsWheelCollidesWithAndNeverTriggers) {
    Object* ground = Plain();
    Object* plank = Box("Plank", {0, 0.1f, 0}, {2, 0.2f, 2});      // Default layer, top at 0.2
    Box("Zone", {0, 0.5f, 0}, {2, 0.2f, 2})->GetComponent<Collider>()->SetIsTrigger(true);
    // A wheel on no body: it senses, pushes nothing.
    Object* o = Make("Wheel", {0, 0.58f, 0});
    auto* w = o->AddComponent<WheelCollider>();
    w->radius = 0.3f;
    w->suspensionDistance = 0.3f;  // the ray reaches from y = 0.88 down to -0.02
    Steps(1);
    EXPECT_EQ(HitOf(*w).collider, plank->GetComponent<Collider>());
    EXPECT_EQ(w->sprungMass(), 0);

    o->SetLayer(Layers::IgnoreCollision);  // touches only the ground and the road
    Steps(1);
    EXPECT_EQ(HitOf(*w).collider, ground->GetComponent<Collider>());
    o->transform().SetPosition({0, 0.7f, 0});  // now the ray stops short of the ground
    Steps(1);
    EXPECT_FALSE(w->isGrounded());
}

TEST_F(WheelColliderTest, CopiesSettleAndWheelsSwitchedOffOrDestroyedLeaveSafely) {
    Car original = CarAtRest();
    original.front(0).forwardFriction.stiffness = 0.7f;
    original.Brake(50);

    Object* copy = Object::Instantiate(original.body->gameObject(), {10, kRestHeight + 0.05f, 0},
                                       Quaternion::identity());
    std::vector<WheelCollider*> copied;
    for (Transform* child : copy->transform().children()) copied.push_back(child->gameObject().GetComponent<WheelCollider>());
    ASSERT_EQ(copied.size(), 4u);
    EXPECT_EQ(copied[0]->forwardFriction.stiffness, 0.7f);
    EXPECT_EQ(copied[0]->brakeTorque, 50);
    EXPECT_EQ(copied[0]->radius, kRadius);
    Seconds(2);
    EXPECT_NEAR(copy->transform().position().y, kRestHeight, 0.003f);
    EXPECT_EQ(copied[0]->sprungMass(), kCarMass / 4);

    // Off goes one wheel: its corner sinks, the others carry a third each.
    copied[0]->SetEnabled(false);
    EXPECT_FALSE(copied[0]->isGrounded());
    Seconds(1);
    EXPECT_EQ(copied[1]->sprungMass(), kCarMass / 3);
    Vector3 pose;
    Quaternion turn;
    copied[0]->GetWorldPose(pose, turn);
    EXPECT_LT(pose.y, kRadius - 0.05f);

    // Destroyed mid-frame: the wheel and then the whole car leave without a trace.
    Object::Destroy(&copied[1]->gameObject());
    Steps(2);
    Object::Destroy(copy);
    original.body->gameObject().SetActive(false);
    Steps(2);
    original.body->gameObject().SetActive(true);
    Seconds(2);
    EXPECT_NEAR(original.position().y, kRestHeight, 0.003f);
    EXPECT_TRUE(original.front(1).isGrounded());
}
