/*
 * Gives each physics test its own engine, with helpers that build boxes and bodies in the active
 * scene and then move time forward. A test makes its objects, calls Steps or Seconds to run the
 * simulation, and reads the poses and velocities that result. EventLog, added to an object under
 * test, keeps callbacks in the order they arrive, so a test can check their sequence as well as
 * their number.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsMaterials.h"
#include "platform/physics/Rigidbody.h"

// Writes down every trigger and collision callback its object receives, as "Kind:other".
class EventLog : public Component {
public:
    std::vector<std::string> events;
    std::vector<Collision> collisions;  // the Collision of every OnCollisionEnter and Stay

    void OnTriggerEnter(Collider& other) override { events.push_back("TriggerEnter:" + other.name()); }
    void OnTriggerStay(Collider& other) override { events.push_back("TriggerStay:" + other.name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("TriggerExit:" + other.name()); }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("CollisionEnter:" + c.collider->name());
        collisions.push_back(c);
    }
    void OnCollisionStay(const Collision& c) override {
        events.push_back("CollisionStay:" + c.collider->name());
        collisions.push_back(c);
    }
    void OnCollisionExit(const Collision& c) override { events.push_back("CollisionExit:" + c.collider->name()); }

    int Count(std::string_view event) const {
        int n = 0;
        // The whole string must match: "TriggerEnter:Gate" does not count "TriggerEnter:Gate2".
        for (const std::string& e : events) n += e == event ? 1 : 0;
        return n;
    }
};

// The active scene of a fresh engine, stepped one physics step per frame.
class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    Scene& scene() { return runtime.scenes().activeScene(); }

    // The position is in world space even under a parent, because it is set after the object is
    // attached.
    Object* Make(const std::string& name, const Vector3& position, Transform* parent = nullptr) {
        Object* o = scene().CreateObject(name, parent);
        o->transform().SetPosition(position);
        return o;
    }
    Object* Box(const std::string& name, const Vector3& position, const Vector3& size, Transform* parent = nullptr) {
        Object* o = Make(name, position, parent);
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }
    // A dynamic unit cube.
    Rigidbody* Crate(const std::string& name, const Vector3& position, float mass = 1) {
        Rigidbody* body = Box(name, position, {1, 1, 1})->AddComponent<Rigidbody>();
        body->SetMass(mass);
        return body;
    }
    // A 40 × 40 slab on "Ground" whose top is at y = 0.
    Object* Ground() {
        Object* ground = Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
        ground->SetLayer(Layers::Ground);
        return ground;
    }

    void Steps(int n) {
        // One tick of exactly kStep runs one physics step; a tick of 2 * kStep would run two.
        for (int i = 0; i < n; ++i) runtime.Tick(kStep);
    }
    // Adding 0.5 rounds to the nearest step, so a quotient like 9.9999 still gives 10 steps
    // instead of 9.
    void Seconds(double s) { Steps(static_cast<int>(s / kStep + 0.5)); }

    Runtime runtime;
};
