// The cost of one physics step (one 0.02 s frame) of a scene holding a 1200 kg four-wheel car
// driving circles on a plane, next to the same scene with the bare box body sliding on its own:
// the difference is what the four WheelColliders cost.
#include <benchmark/benchmark.h>

#include <array>

#include "platform/core/Layers.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace {

constexpr double kStep = 0.02;

class BenchScene {
public:
    explicit BenchScene(bool wheels) {
        Object* ground = scene().CreateObject("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({1000, 1, 1000});
        ground->SetLayer(Layers::Ground);

        Object* car = scene().CreateObject("Car");
        car->transform().SetPosition({0, wheels ? 0.75f : 0.3f, 0});
        car->AddComponent<BoxCollider>()->SetSize({1.8f, 0.6f, 4.2f});
        body_ = car->AddComponent<Rigidbody>();
        body_->SetMass(1200);
        if (!wheels) return;
        const std::array<Vector3, 4> mounts{{{-0.8f, -0.3f, 1.4f}, {0.8f, -0.3f, 1.4f},
                                             {-0.8f, -0.3f, -1.4f}, {0.8f, -0.3f, -1.4f}}};
        for (size_t i = 0; i < mounts.size(); ++i) {
            Object* o = scene().CreateObject("Wheel", &car->transform());
            o->transform().SetLocalPosition(mounts[i]);
            auto* w = o->AddComponent<WheelCollider>();
            w->radius = 0.35f;
            w->suspensionDistance = 0.3f;
            if (i < 2) w->steerAngle = 10;
            else w->motorTorque = 150;
        }
    }

    void Warm() {
        for (int i = 0; i < 250; ++i) Tick();
    }
    // The bare body is kept awake, so that both scenes simulate a body on the ground.
    void Tick() {
        body_->WakeUp();
        runtime_.Tick(kStep);
    }

private:
    Scene& scene() { return runtime_.scenes().activeScene(); }

    Runtime runtime_;
    Rigidbody* body_ = nullptr;
};

void BM_CarOnFourWheels(benchmark::State& state) {
    BenchScene scene(true);
    scene.Warm();  // settled on its springs and driving its circle
    for (auto _ : state) scene.Tick();
    state.SetLabel("one physics step, one car");
}
BENCHMARK(BM_CarOnFourWheels);

void BM_BareBody(benchmark::State& state) {
    BenchScene scene(false);
    scene.Warm();
    for (auto _ : state) scene.Tick();
    state.SetLabel("one physics step, the car's box without wheels");
}
BENCHMARK(BM_BareBody);

}  // namespace
