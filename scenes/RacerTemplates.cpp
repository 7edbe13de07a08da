#include "scenes/RacerTemplates.h"

#include "content/GarageCatalogue.h"
#include "platform/core/Object.h"
#include "platform/core/ResourceRegistry.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/Renderer.h"
#include "race/ProgressTracker.h"
#include "race/Statistics.h"
#include "vehicles/CarFactory.h"
#include "vehicles/RickshawFactory.h"

namespace {
// A body part: a coloured box at a place in the vehicle's frame.
void Part(Object& root, const char* name, const Vector3& size, const Vector3& at, const Color& color) {
    Object* part = root.scene()->CreateObject(name, &root.transform());
    part->transform().SetLocalPosition(at);
    part->AddComponent<MeshFilter>()->mesh = ProceduralMesh::Box(size);
    auto material = std::make_shared<Material>();
    material->name = name;
    material->color = color;
    part->AddComponent<Renderer>()->sharedMaterials = {material};
}

void RaceComponents(Object& root, const char* racerName, const char* vehicleName) {
    root.AddComponent<Statistics>()->racerDetails = {racerName, vehicleName};
    root.AddComponent<ProgressTracker>();
}

// The three-wheeler's look: a rounded-off tub, a black canopy, the handlebar nose.
void RickshawBody(Object& root, const Color& paint, const Color& trim) {
    Part(root, "Tub", {1.3f, 0.7f, 2.1f}, {0, 0.75f, -0.15f}, paint);
    Part(root, "Nose", {0.7f, 0.9f, 0.5f}, {0, 0.85f, 1.0f}, trim);
    Part(root, "Canopy", {1.35f, 0.12f, 1.9f}, {0, 1.65f, -0.2f}, {0.08f, 0.08f, 0.08f});
    Part(root, "PillarL", {0.06f, 0.8f, 0.06f}, {-0.62f, 1.2f, 0.65f}, {0.1f, 0.1f, 0.1f});
    Part(root, "PillarR", {0.06f, 0.8f, 0.06f}, {0.62f, 1.2f, 0.65f}, {0.1f, 0.1f, 0.1f});
    Part(root, "Headlight", {0.18f, 0.18f, 0.05f}, {0, 1.05f, 1.27f}, {1, 0.95f, 0.7f});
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
            GarageCatalogue::BuildLook(root, static_cast<int>(i));
        });
    }

    struct Opponent {
        const char* path;
        const char* vehicle;
        Color paint;
        bool threeWheeler;
        float topSpeed;  // mph
    };
    const Opponent opponents[] = {
        {"Opponents/GreenRickshaw", "Green Rickshaw", {0.15f, 0.6f, 0.25f}, true, 66},
        {"Opponents/CityHatch", "City Hatch", {0.8f, 0.15f, 0.12f}, false, 72},
        {"Opponents/YellowTaxi", "Yellow Taxi", {0.95f, 0.75f, 0.05f}, false, 70},
    };
    for (const Opponent& o : opponents) {
        resources.RegisterTemplate(o.path, [o](Object& root) {
            root.SetTag("Opponent");
            RaceComponents(root, "Racer", o.vehicle);
            CarTuning tuning;
            tuning.topSpeed = o.topSpeed;
            BuildComputerCar(root, tuning);
            if (o.threeWheeler)
                RickshawBody(root, o.paint, {0.1f, 0.1f, 0.1f});
            else
                CarBody(root, o.paint);
        });
    }
}
