#include "scenes/RacerTemplates.h"

#include "content/GarageCatalogue.h"
#include "content/OpponentCatalogue.h"
#include "content/RickshawBody.h"
#include "platform/core/Object.h"
#include "platform/core/ResourceRegistry.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/Renderer.h"
#include "race/ProgressTracker.h"
#include "race/Statistics.h"
#include "scenes/VehicleSoundRig.h"
#include "vehicles/CarFactory.h"
#include "vehicles/RickshawFactory.h"
#include "vehicles/VehicleControl.h"
#include "vehicles/WaypointArrow.h"

namespace {
// A material of its own for a part, in one colour.
std::shared_ptr<Material> Coloured(const char* name, const Color& color) {
    auto material = std::make_shared<Material>();
    material->name = name;
    material->color = color;
    return material;
}

// A body part: a coloured box at a place in the vehicle's frame.
void Part(Object& root, const char* name, const Vector3& size, const Vector3& at, const Color& color) {
    Object* part = root.scene()->CreateObject(name, &root.transform());
    part->transform().SetLocalPosition(at);
    part->AddComponent<MeshFilter>()->mesh = ProceduralMesh::Box(size);
    part->AddComponent<Renderer>()->sharedMaterials = {Coloured(name, color)};
}

void RaceComponents(Object& root, const char* racerName, const char* vehicleName) {
    root.AddComponent<Statistics>()->racerDetails = {racerName, vehicleName};
    root.AddComponent<ProgressTracker>();
}

// The three-wheeler's look in one paint, with a black canopy and nose.
void PaintedRickshaw(Object& root, const Color& paint) {
    RickshawBody::Build(root, [&](RickshawBody::Part part, const char* name) {
        switch (part) {
            case RickshawBody::Part::Tub: return Coloured(name, paint);
            case RickshawBody::Part::Canopy: return Coloured(name, {0.08f, 0.08f, 0.08f});
            case RickshawBody::Part::Headlight: return Coloured(name, RickshawBody::kHeadlight);
            default: return Coloured(name, RickshawBody::kFrame);
        }
    });
}

// A blue flash round the player's rickshaw when it takes a nitro pickup.
void BoosterCollectEffect(Object& root) {
    Object* flash = root.scene()->CreateObject("BoosterCollectEffect", &root.transform());
    flash->transform().SetLocalPosition({0, 0.9f, 0});
    flash->transform().SetLocalRotation(Quaternion::Euler(-90, 0, 0));  // upwards
    auto* emitter = flash->AddComponent<ParticleEmitter>();
    emitter->playOnAwake = false;
    emitter->loop = false;
    emitter->duration = 0.1f;
    emitter->emissionEnabled = false;
    emitter->burstCount = 40;
    emitter->startLifetime = 0.5f;
    emitter->startSpeed = 3;
    emitter->startSize = 0.35f;
    emitter->endSize = 0.1f;
    emitter->coneAngle = 90;
    emitter->shapeRadius = 1;
    emitter->worldSpace = false;  // it stays round the rickshaw
    emitter->startColor = {0.55f, 0.85f, 1, 1};
    emitter->endColor = {0.2f, 0.5f, 1, 0};
    if (auto* car = root.GetComponent<VehicleControl>()) car->BoosterCollectEffect = emitter;
}

// A small city car's look: body and cabin.
void CarBody(Object& root, const Color& paint) {
    Part(root, "Body", {1.6f, 0.6f, 3.6f}, {0, 0.7f, 0}, paint);
    Part(root, "Cabin", {1.4f, 0.5f, 1.8f}, {0, 1.25f, -0.2f}, {0.15f, 0.2f, 0.25f});
}
}  // namespace

void RacerTemplates::Register(ResourceRegistry& resources) {
    // The garage's vehicles, the first being "PlayerVehicles/Rickshaw". Their looks use the
    // garage's shared body and rim materials, so the race shows the chosen paint and rims.
    const auto& garage = GarageCatalogue::Vehicles();
    for (size_t i = 0; i < garage.size(); ++i) {
        resources.RegisterTemplate("PlayerVehicles/" + garage[i].resourceName, [i](Object& root) {
            const GarageVehicle& vehicle = GarageCatalogue::Vehicles()[i];
            root.SetTag("Player");
            RaceComponents(root, "You", vehicle.name.c_str());
            BuildPlayerRickshaw(root, vehicle.tuning);
            VehicleSoundRig::FitPlayerRickshaw(root, vehicle.resourceName);
            BoosterCollectEffect(root);
            root.AddComponent<WaypointArrow>();
            GarageCatalogue::BuildLook(root, static_cast<int>(i));
        });
    }

    for (const OpponentVehicle& o : OpponentCatalogue::Opponents()) {
        resources.RegisterTemplate(o.path, [o](Object& root) {
            root.SetTag("Opponent");
            RaceComponents(root, "Racer", o.vehicle.c_str());
            BuildComputerCar(root, o.tuning);
            VehicleSoundRig::FitComputerCar(root, o.threeWheeler ? "Rickshaw" : "Car");
            if (o.threeWheeler)
                PaintedRickshaw(root, o.paint);
            else
                CarBody(root, o.paint);
        });
    }
}
