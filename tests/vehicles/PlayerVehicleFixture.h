#pragma once
#include <gtest/gtest.h>

#include "content/VehicleTuning.h"
#include "platform/core/Layers.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsMaterials.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/InputManager.h"
#include "vehicles/RickshawFactory.h"
#include "vehicles/VehicleCamera.h"
#include "vehicles/VehicleControl.h"

// The player's rickshaw on a large flat street with its follow camera, one physics step per
// frame, input fed the way the engine feeds it.
class PlayerVehicleTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    PlayerVehicleTest() {
        scene().CreateObject("InputManager")->AddComponent<InputManager>();  // the rickshaw's PlayerControl asks for it
    }

    Scene& scene() { return runtime.scenes().activeScene(); }

    // A 1 km square of street whose top is at y = 0.
    Object* Street() {
        Object* ground = scene().CreateObject("Street");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({1000, 1, 1000});
        ground->SetLayer(Layers::Ground);
        ground->SetTag("street");
        return ground;
    }
    // The rickshaw, tagged "Player", at position; with a camera it is switched to touch control.
    VehicleControl* Rickshaw(const Vector3& position = {0, 0.05f, 0}, bool withCamera = true,
                             const RickshawTuning& tuning = VehicleTuning::Rickshaw()) {
        Object* root = scene().CreateObject("Rickshaw");
        root->SetTag("Player");
        root->transform().SetPosition(position);
        BuildPlayerRickshaw(*root, tuning);
        if (withCamera) camera = scene().CreateObject("PlayerCamera")->AddComponent<VehicleCamera>();
        return root->GetComponent<VehicleControl>();
    }
    Rigidbody& Body(VehicleControl* car) { return *car->GetComponent<Rigidbody>(); }

    void Frame() {
        input.BeginFrame(kStep);
        runtime.Tick(kStep);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(double s) { Frames(static_cast<int>(s / kStep + 0.5)); }
    // Lets the vehicle settle on its springs and the countdown end.
    void Settle() {
        Seconds(1.0);
        if (camera) camera->startRace();
    }

    Runtime runtime;
    InputSystem input;
    VehicleCamera* camera = nullptr;
};
