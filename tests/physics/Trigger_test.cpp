#include <gtest/gtest.h>

#include "platform/physics/SphereCollider.h"
#include "tests/physics/PhysicsFixture.h"

namespace {
// Destroys its own object when anything enters its trigger.
class SelfDestruct : public Component {
public:
    void OnTriggerEnter(Collider&) override { Object::Destroy(&gameObject()); }
};

// Destroys whatever enters its trigger.
class Crusher : public Component {
public:
    void OnTriggerEnter(Collider& other) override { Object::Destroy(&other.gameObject()); }
};

// A "racer": a kinematic body on the root, its box collider on a child, moved along +X.
struct Racer {
    Object* root;
    Object* body;
    Rigidbody* rigidbody;
};
}  // namespace

class TriggerTest : public PhysicsFixture {
protected:
    Racer MakeRacer(const Vector3& position) {
        Object* root = Make("Racer", position);
        Rigidbody* rb = root->AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        Object* body = Box("RacerBody", position, {1, 1, 1}, &root->transform());
        return {root, body, rb};
    }
    Object* Gate(const Vector3& position) {
        Object* gate = Box("Gate", position, {2, 4, 4});
        gate->GetComponent<BoxCollider>()->SetIsTrigger(true);
        return gate;
    }
    void Drive(Racer& racer, int steps, float perStep = 0.1f) {
        for (int i = 0; i < steps; ++i) {
            racer.rigidbody->MovePosition(racer.rigidbody->position() + Vector3(perStep, 0, 0));
            Steps(1);
        }
    }
};

TEST_F(TriggerTest, AKinematicBodySweepingThroughFiresEnterOnceStayWhileInsideAndExitOnce) {
    Object* gate = Gate({0, 0, 0});
    auto* gateLog = gate->AddComponent<EventLog>();
    Racer racer = MakeRacer({-5, 0, 0});
    auto* rootLog = racer.root->AddComponent<EventLog>();
    auto* bodyLog = racer.body->AddComponent<EventLog>();
    Drive(racer, 100);

    // Overlapping while |x| < 1.5: about 30 steps of 0.1.
    for (EventLog* log : {rootLog, bodyLog}) {
        EXPECT_EQ(log->Count("TriggerEnter:Gate"), 1);
        EXPECT_EQ(log->Count("TriggerExit:Gate"), 1);
        EXPECT_NEAR(log->Count("TriggerStay:Gate"), 29, 2);
        ASSERT_FALSE(log->events.empty());
        EXPECT_EQ(log->events.front(), "TriggerEnter:Gate");
        EXPECT_EQ(log->events.back(), "TriggerExit:Gate");
    }
    EXPECT_EQ(gateLog->Count("TriggerEnter:RacerBody"), 1);
    EXPECT_EQ(gateLog->Count("TriggerExit:RacerBody"), 1);
    EXPECT_EQ(gateLog->Count("TriggerStay:RacerBody"), bodyLog->Count("TriggerStay:Gate"));
    EXPECT_EQ(gateLog->events.size(), bodyLog->events.size());
}

TEST_F(TriggerTest, ATriggerRidingOnABodyReportsWhereTheBodyIsInTheStep) {
    Object* pole = Box("Pole", {0.05f, 0, 0}, {1, 4, 1});
    auto* poleLog = pole->AddComponent<EventLog>();
    Racer racer = MakeRacer({-5, 0, 0});
    Object* sensor = Box("Sensor", {-5, 0, 0}, {1, 1, 1}, &racer.root->transform());
    sensor->GetComponent<Collider>()->SetIsTrigger(true);
    auto* rootLog = racer.root->AddComponent<EventLog>();
    int enteredAfter = 0;
    for (int i = 1; i <= 100 && enteredAfter == 0; ++i) {
        Drive(racer, 1);
        if (rootLog->Count("TriggerEnter:Pole") == 1) enteredAfter = i;
    }
    // The racer's own body collider is solid and the pole static: only the sensor reports. It
    // first overlaps the pole at x > -0.95, after 41 moves of 0.1.
    EXPECT_EQ(enteredAfter, 41);
    EXPECT_EQ(poleLog->Count("TriggerEnter:Sensor"), 1);
    EXPECT_EQ(poleLog->Count("CollisionEnter:RacerBody"), 0);
    Drive(racer, 40);
    EXPECT_EQ(rootLog->Count("TriggerExit:Pole"), 1);
    EXPECT_NEAR(rootLog->Count("TriggerStay:Pole"), 19, 1);
}

TEST_F(TriggerTest, ATriggerReportsOnlyWhenOneSideHasABody) {
    Object* gate = Gate({0, 0, 0});
    auto* gateLog = gate->AddComponent<EventLog>();
    Box("Wall", {0, 0, 0}, {1, 1, 1});  // static inside a static trigger: nothing to report
    Steps(5);
    EXPECT_TRUE(gateLog->events.empty());
}

TEST_F(TriggerTest, DisablingAColliderInsideSendsExitAndEnablingItAgainSendsEnter) {
    Object* gate = Gate({0, 0, 0});
    auto* gateLog = gate->AddComponent<EventLog>();
    Racer racer = MakeRacer({0, 0, 0});
    Steps(3);
    EXPECT_EQ(gateLog->Count("TriggerEnter:RacerBody"), 1);

    racer.body->GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(3);
    EXPECT_EQ(gateLog->Count("TriggerExit:RacerBody"), 1);

    racer.root->SetActive(false);
    racer.body->GetComponent<BoxCollider>()->SetEnabled(true);
    Steps(3);
    EXPECT_EQ(gateLog->Count("TriggerEnter:RacerBody"), 1);  // an inactive racer is not there

    racer.root->SetActive(true);
    Steps(3);
    EXPECT_EQ(gateLog->Count("TriggerEnter:RacerBody"), 2);
    EXPECT_EQ(gateLog->Count("TriggerExit:RacerBody"), 1);
}

TEST_F(TriggerTest, ATriggerThatDestroysItselfOnEnterIsSafeAndCallsNothingMore) {
    Object* gate = Gate({0, 0, 0});
    gate->AddComponent<SelfDestruct>();
    auto* gateLog = gate->AddComponent<EventLog>();  // after the destroyer: never called
    Racer racer = MakeRacer({-3, 0, 0});
    auto* rootLog = racer.root->AddComponent<EventLog>();
    const Ref<Object> gateRef = gate;

    // Two physics steps per frame: the second runs while the destroyed gate still exists.
    for (int i = 0; i < 30; ++i) {
        racer.rigidbody->MovePosition(racer.rigidbody->position() + Vector3(0.2f, 0, 0));
        runtime.Tick(2 * kStep);
        if (!gateRef) break;
        EXPECT_TRUE(gateLog->events.empty());
    }
    EXPECT_FALSE(gateRef);
    // The racer was told nothing about a gate that went away inside the call that found it.
    EXPECT_EQ(rootLog->Count("TriggerEnter:Gate"), 0);
    EXPECT_EQ(rootLog->Count("TriggerExit:Gate"), 0);
    Drive(racer, 20);
    EXPECT_TRUE(rootLog->events.empty());
}

TEST_F(TriggerTest, ATriggerThatDestroysWhatEntersKeepsWorking) {
    Object* gate = Gate({0, 0, 0});
    gate->AddComponent<Crusher>();
    auto* gateLog = gate->AddComponent<EventLog>();
    for (int i = 0; i < 3; ++i) {
        Rigidbody* ball = Make("Ball", {0, 4.0f + static_cast<float>(i) * 3, 0})->AddComponent<Rigidbody>();
        ball->gameObject().AddComponent<SphereCollider>();
        ball->gameObject().AddComponent<EventLog>();
    }
    Seconds(2);
    EXPECT_TRUE(scene().FindObjectsOfType<SphereCollider>().empty());
    EXPECT_EQ(gateLog->Count("TriggerEnter:Ball"), 0);  // the crusher came first and the ball was gone
    EXPECT_EQ(gateLog->Count("TriggerExit:Ball"), 0);
}
