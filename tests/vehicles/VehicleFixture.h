#pragma once
#include <gtest/gtest.h>

#include "content/VehicleTuning.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsMaterials.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/CarFactory.h"
#include "vehicles/VehicleCamera.h"

// A fresh engine with a large flat ground (top at y = 0) and a computer car built by the
// factory, stepped one physics step per frame. The car has no Statistics, so its driver stays
// idle and tests write the controller's inputs themselves.
class VehicleFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    VehicleFixture() { Random::InitState(11); }

    Scene& scene() { return runtime.scenes().activeScene(); }

    Object* Ground(float size = 2000) {
        Object* ground = scene().CreateObject("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({size, 1, size});
        ground->SetLayer(Layers::Ground);
        return ground;
    }
    Car_Controller& Car(const Vector3& position = {0, 0.1f, 0}, const CarTuning& tuning = VehicleTuning::ComputerCar()) {
        Object* root = scene().CreateObject("Car");
        root->transform().SetPosition(position);
        BuildComputerCar(*root, tuning);
        return *root->GetComponent<Car_Controller>();
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) runtime.Tick(kStep);
    }
    void Seconds(double s) { Steps(static_cast<int>(s / kStep + 0.5)); }

    Runtime runtime;
};
