/*
 * Assembles a computer racer's vehicle on a given root object from one CarTuning. BuildComputerCar
 * first sets up the body and its collider, then builds four wheels as pairs of a physics node and
 * a visual node, then the lights and nitro group, and last copies the numbers into Car_Controller
 * and OpponentControl. The controller finds its parts through the references filled in here.
 * Components on the root are reused, but child nodes are created anew on each call, so a root
 * should be built once.
 */
#include "vehicles/VehicleBodywork.h"
#include "vehicles/CarFactory.h"

#include <memory>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/Renderer.h"
#include "vehicles/RacerVehicleBinding.h"
#include "vehicles/Wheels.h"

namespace {
template <class T>
T* GetOrAdd(Object& o) {
    T* c = o.GetComponent<T>();
    return c ? c : o.AddComponent<T>();
}

// The controller's numbers the tuning gives one for one.
struct ControllerSetting {
    float CarTuning::*from;
    float Car_Controller::*to;
};
// Pairs of member pointers, walked by one loop in BuildComputerCar; a further float setting with a
// plain copy needs only a line here.
constexpr ControllerSetting kControllerSettings[] = {
    {&CarTuning::topSpeed, &Car_Controller::topSpeed},
    {&CarTuning::maxReverseSpeed, &Car_Controller::maxReverseSpeed},
    {&CarTuning::engineTorque, &Car_Controller::engineTorque},
    {&CarTuning::brakeTorque, &Car_Controller::brakeTorque},
    {&CarTuning::brakeForce, &Car_Controller::brakeForce},
    {&CarTuning::maxSteerAngle, &Car_Controller::maxSteerAngle},
    {&CarTuning::boost, &Car_Controller::boost},
    {&CarTuning::downforce, &Car_Controller::downforce},
    {&CarTuning::antiRollAmount, &Car_Controller::antiRollAmount},
};

Object& Child(Object& parent, const char* name, const Vector3& localPosition) {
    Object* child = parent.scene()->CreateObject(name, &parent.transform());
    child->transform().SetLocalPosition(localPosition);
    return *child;
}
}  // namespace

Object& BuildComputerCar(Object& root, const CarTuning& tuning) {
    auto* body = GetOrAdd<Rigidbody>(root);
    body->SetMass(tuning.mass);
    auto* box = GetOrAdd<BoxCollider>(root);
    box->SetSize(tuning.bodySize);
    box->SetCenter(tuning.bodyCenter);
    VehicleBodywork::Apply(*box);

    auto* car = GetOrAdd<Car_Controller>(root);
    auto tyreMesh = ProceduralMesh::Cylinder(tuning.wheelRadius, tuning.wheelWidth, 16);
    auto tyreMaterial = std::make_shared<Material>(Material{"Tyre", "Standard", {0.1f, 0.1f, 0.1f, 1}});
    struct Corner {
        const char* name;
        const char* visual;
        float x, z;
        Ref<WheelCollider> Car_Controller::*physics;
        Ref<Object> Car_Controller::*node;
    };
    // The root's origin lies midway between the wheels: a track of 1.6 and a wheelbase of 2.4 put
    // them at x = ±0.8 and z = ±1.2.
    const float x = tuning.track * 0.5f, z = tuning.wheelbase * 0.5f;
    const Corner corners[] = {
        {"FL", "FL_Visual", -x, z, &Car_Controller::FL_WheelPhysics, &Car_Controller::FL_Wheel},
        {"FR", "FR_Visual", x, z, &Car_Controller::FR_WheelPhysics, &Car_Controller::FR_Wheel},
        {"RL", "RL_Visual", -x, -z, &Car_Controller::RL_WheelPhysics, &Car_Controller::RL_Wheel},
        {"RR", "RR_Visual", x, -z, &Car_Controller::RR_WheelPhysics, &Car_Controller::RR_Wheel},
    };
    for (const Corner& corner : corners) {
        const Vector3 at{corner.x, tuning.wheelHeight, corner.z};
        Object& node = Child(root, corner.name, at);
        auto* wheel = node.AddComponent<WheelCollider>();
        wheel->radius = tuning.wheelRadius;
        wheel->suspensionDistance = tuning.suspensionDistance;
        // Must sit on the same node as the WheelCollider, because Car_Controller::Start looks it
        // up from there.
        node.AddComponent<Wheels>();
        car->*corner.physics = wheel;

        Object& visual = Child(root, corner.visual, at);
        // The controller overwrites the pose of the visual node every frame, so the tyre's own 90
        // degree turn has to live on a child or it would be lost.
        Object& tyre = Child(visual, "Tyre", Vector3::zero());
        tyre.transform().SetLocalEulerAngles({0, 0, 90});  // the cylinder's axis along the axle
        tyre.AddComponent<MeshFilter>()->mesh = tyreMesh;
        tyre.AddComponent<Renderer>()->sharedMaterials = {tyreMaterial};
        car->*corner.node = &visual;
    }

    Object& brakeLights = Child(root, "BrakeLights", {0, 0.8f, -tuning.bodySize.z * 0.5f});
    car->brakelightGroup = &brakeLights;
    Object& nitro = Child(root, "Nitro", {0, 0.4f, -tuning.bodySize.z * 0.5f});
    // Has to be a direct child of the nitro group: the controller looks for emitters only among
    // the group's children.
    Object& flame = Child(nitro, "NitroFlame", Vector3::zero());
    flame.transform().SetLocalEulerAngles({0, 180, 0});  // blows backwards
    auto* emitter = flame.AddComponent<ParticleEmitter>();
    // Continuous emission stays off; the controller emits particles one by one while nitro burns.
    emitter->emissionEnabled = false;
    emitter->startLifetime = 0.3f;
    emitter->startSize = 0.25f;
    car->nitroGroup = &nitro;

    car->_propulsion = tuning.propulsion;
    car->centerOfMass = tuning.centerOfMass;
    // These values have to be in place before the controller's Start, which derives the gear
    // speeds, the speed limit and the nitro top speed from topSpeed.
    for (const auto& [from, to] : kControllerSettings) car->*to = tuning.*from;
    car->enableNitro = tuning.enableNitro;
    car->enableSlipstream = tuning.enableSlipstream;
    // At the height of the collider's centre, so the ray leaves through the front of the body
    // rather than passing over or under it.
    car->slipstreamRayHeight = tuning.bodyCenter.y;

    auto* ai = GetOrAdd<OpponentControl>(root);
    ai->difficulty = tuning.difficulty;
    ai->steerSensitivity = tuning.steerSensitivity;
    ai->cautionSpeed = tuning.cautionSpeed;
    ai->cautionAngle = tuning.cautionAngle;
    // A racer wedged in a barrier rejoins after 5 s rather than 10, so one incident costs it a
    // place or two, not the race.
    ai->respawnTime = 5;
    GetOrAdd<RacerVehicleBinding>(root);
    return root;
}
