#include "scenes/VehicleSoundRig.h"

#include <algorithm>
#include <tuple>

#include "content/SoundBank.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "vehicles/Car_Controller.h"
#include "vehicles/VehicleControl.h"
#include "vehicles/VehicleDamage.h"
#include "vehicles/Wheels.h"

namespace {
std::string EngineKind(const std::string& kind) {
    const auto& kinds = SoundBank::EngineKinds();
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end() ? kind : "Rickshaw";
}

std::shared_ptr<AudioClip> Clip(const std::string& name) { return SoundBank::instance().Get(name); }

// A positional source on a child of root; the engine layers start with the vehicle and loop.
AudioSource* Source(Object& root, const char* name, const std::string& clip, bool running) {
    Object* node = root.scene()->CreateObject(name, &root.transform());
    auto* source = node->AddComponent<AudioSource>();
    source->clip = Clip(clip);
    source->spatialBlend = 1;
    source->minDistance = 4;
    source->loop = running;
    source->playOnAwake = running;
    return source;
}
}  // namespace

void VehicleSoundRig::FitPlayerRickshaw(Object& root, const std::string& kind) {
    VehicleControl* car = root.GetComponent<VehicleControl>();
    if (!car) return;
    const std::string engine = "Engine/" + EngineKind(kind) + "/";
    VehicleControl::CarSounds& sounds = car->carSounds;
    // The camera rides with the player, so its own engine is heard without Doppler: the pitch is
    // the engine's alone.
    for (auto [slot, name, layer] : {std::tuple{&sounds.IdleEngine, "IdleEngine", "Idle"},
                                     std::tuple{&sounds.LowEngine, "LowEngine", "Low"},
                                     std::tuple{&sounds.HighEngine, "HighEngine", "High"}}) {
        AudioSource* source = Source(root, name, engine + layer, true);
        source->volume = 0;  // the engine-sound step brings each layer in
        source->dopplerLevel = 0;
        *slot = source;
    }
    AudioSource* nitro = Source(root, "NitroSound", "Nitro", false);
    nitro->loop = true;
    nitro->volume = 0;
    sounds.nitro = nitro;
    sounds.switchGear = Source(root, "GearSound", "GearChange", false);

    // Tyres: the wheels' dust objects are copies of this one and carry its source.
    Object* wheelSound = root.scene()->CreateObject("WheelSound", &root.transform());
    wheelSound->AddComponent<AudioSource>()->maxDistance = 50;
    car->carParticles.brakeParticlePerfab = wheelSound;
    for (VehicleControl::HitGround& ground : car->carSetting.hitGround) {
        const char* skid = ground.grounded ? "Skid/Grass" : "Skid/Road";
        ground.brakeSound = Clip(skid);
        if (ground.grounded) ground.groundSound = Clip(skid);
    }

    if (VehicleDamage* damage = root.GetComponent<VehicleDamage>())
        damage->crashSound = Source(root, "CrashSound", "Crash2", false);
}

void VehicleSoundRig::FitComputerCar(Object& root, const std::string& kind) {
    Car_Controller* car = root.GetComponent<Car_Controller>();
    if (!car) return;
    car->engineSound = Clip("Engine/" + EngineKind(kind) + "/Low");
    car->nitroSound = Clip("Nitro");
    car->engineAudioSource = Source(root, "EngineSound", "", false);
    car->nitroAudioSource = Source(root, "NitroSound", "", false);
    car->crashSounds = {Clip("Crash1"), Clip("Crash2"), Clip("Crash3")};
    // Each wheel's skid loop; the surface under it chooses the clip.
    for (Wheels* wheel : root.GetComponentsInChildren<Wheels>(true)) {
        AudioSource* skid = wheel->gameObject().AddComponent<AudioSource>();
        skid->clip = Clip("Skid/Road");
        skid->volume = 0;
    }
}
