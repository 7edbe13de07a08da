#include "vehicles/VehicleBodywork.h"
#include "vehicles/RickshawFactory.h"

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/Renderer.h"
#include "vehicles/PlayerControl.h"
#include "vehicles/RacerVehicleBinding.h"
#include "vehicles/VehicleControl.h"
#include "vehicles/VehicleDamage.h"

namespace {
const Color kTyre{0.08f, 0.08f, 0.08f};

// A visual wheel node and, beside it, the physics wheel that VehicleControl drives.
Object* Wheel(Object& root, const char* name, const Vector3& at, float width, const RickshawTuning& tuning) {
    Scene& scene = *root.scene();
    Object* visual = scene.CreateObject(name, &root.transform());
    visual->transform().SetLocalPosition(at);
    // The tyre lies on its side under the node, so the node's own rotation is spin and steer.
    Object* tyre = scene.CreateObject(std::string(name) + "Tyre", &visual->transform());
    tyre->transform().SetLocalEulerAngles({0, 0, 90});
    tyre->AddComponent<MeshFilter>()->mesh = ProceduralMesh::Cylinder(tuning.wheelSetting.Radius, width, 16, kTyre);
    tyre->AddComponent<Renderer>()->sharedMaterials = {std::make_shared<Material>()};

    Object* node = scene.CreateObject(std::string(name) + VehicleControl::kWheelColliderSuffix, &root.transform());
    node->transform().SetLocalPosition(at);
    auto* wheel = node->AddComponent<WheelCollider>();
    wheel->frictionInNewtons = true;
    wheel->forwardFriction.extremumValue = tuning.forwardExtremumValue;
    wheel->sidewaysFriction.extremumValue = tuning.sidewaysExtremumValue;
    return visual;
}

// The views the view key flips to after the chase view: the driver's seat under the canopy's
// front edge, and high above and behind. They ride on the rickshaw.
struct Mount {
    const char* name;
    Vector3 at;     // vehicle frame, m
    Vector3 euler;  // degrees
};
constexpr Mount kCameraMounts[] = {{"DriverView", {0, 1.35f, 0.55f}, {4, 0, 0}},
                                   {"HighView", {0, 7.0f, -11.0f}, {30, 0, 0}}};

std::vector<Ref<Object>> CameraMounts(Object& root) {
    std::vector<Ref<Object>> views;
    for (const Mount& m : kCameraMounts) {
        Object* view = root.scene()->CreateObject(m.name, &root.transform());
        view->transform().SetLocalPosition(m.at);
        view->transform().SetLocalEulerAngles(m.euler);
        views.emplace_back(view);
    }
    return views;
}
}  // namespace

void BuildPlayerRickshaw(Object& root, const RickshawTuning& tuning) {
    auto* body = root.AddComponent<Rigidbody>();
    body->SetMass(tuning.mass);
    body->SetDrag(tuning.drag);
    body->SetAngularDrag(tuning.angularDrag);
    auto* hull = root.AddComponent<BoxCollider>();
    hull->SetCenter(tuning.bodyCenter);
    hull->SetSize(tuning.bodySize);
    VehicleBodywork::Apply(*hull);

    // One front wheel, carried by two physics wheels close together under it: its two halves
    // are the front-left and front-right nodes.
    const float y = tuning.wheelTop;
    auto* car = root.AddComponent<VehicleControl>();
    VehicleControl::ConnectWheel& w = car->carWheels.wheels;
    w.frontWheelDrive = false;
    w.backWheelDrive = true;
    w.frontRight = Wheel(root, "FrontRightWheel", {tuning.frontHalfGap, y, tuning.frontAxleZ}, 0.1f, tuning);
    w.frontLeft = Wheel(root, "FrontLeftWheel", {-tuning.frontHalfGap, y, tuning.frontAxleZ}, 0.1f, tuning);
    w.backRight = Wheel(root, "BackRightWheel", {tuning.rearHalfTrack, y, tuning.rearAxleZ}, 0.16f, tuning);
    w.backLeft = Wheel(root, "BackLeftWheel", {-tuning.rearHalfTrack, y, tuning.rearAxleZ}, 0.16f, tuning);
    car->carWheels.setting = tuning.wheelSetting;
    car->carSetting = tuning.carSetting;
    car->carSetting.cameraSwitchView = CameraMounts(root);
    car->activeControl = true;

    root.AddComponent<VehicleDamage>();
    root.AddComponent<PlayerControl>();
    root.AddComponent<RacerVehicleBinding>();
}
