#include "content/VehicleTuning.h"

RickshawTuning VehicleTuning::Rickshaw() {
    RickshawTuning t;
    t.mass = 300;
    t.drag = 0.02f;
    t.angularDrag = 0.5f;
    t.bodyCenter = {0, 0.95f, 0};
    t.bodySize = {1.3f, 1.1f, 2.5f};

    t.frontAxleZ = 1.0f;
    t.rearAxleZ = -0.8f;
    t.frontHalfGap = 0.1f;  // the front pair 0.2 m apart
    t.rearHalfTrack = 0.6f;
    t.wheelTop = 0.37f;

    t.forwardExtremumValue = 6000;
    t.sidewaysExtremumValue = 9000;

    t.wheelSetting.Radius = 0.27f;
    t.wheelSetting.Weight = 20;  // kg: a light wheel, so the free front wheels spin up with the ground
    t.wheelSetting.Distance = 0.2f;

    VehicleControl::CarSetting& s = t.carSetting;
    s.springs = 22000;
    s.dampers = 1800;
    // Torque factors for a light vehicle: more only spins the rear wheels up against the grip.
    s.carPower = 12;
    s.shiftPower = 16;
    s.brakePower = 2000;
    s.shiftCentre = {0, -0.3f, 0.05f};
    s.maxSteerAngle = 25;
    s.stiffness = 0.25f;  // grip for a 300 kg vehicle against the model's forces in newtons
    s.automaticGear = true;
    s.LimitBackwardSpeed = 40;
    s.LimitForwardSpeed = 125;
    // The tracks tag the road "street" and the loose ground beside it "Grass"; the terrain's texture
    // layers are "Dirt" by the road and "Grass" further out.
    VehicleControl::HitGround street;
    street.brakeColor = Color{0.55f, 0.55f, 0.55f};  // tyre smoke
    VehicleControl::HitGround verge;
    verge.tag = "Grass";
    verge.grounded = true;
    verge.brakeColor = Color{0.76f, 0.6f, 0.42f};  // ochre dust
    VehicleControl::HitGround dirt;
    dirt.tag = "Dirt";
    dirt.grounded = true;
    dirt.brakeColor = Color{0.82f, 0.68f, 0.5f};  // pale dust
    s.hitGround = {street, verge, dirt};
    return t;
}

CarTuning VehicleTuning::ComputerCar() {
    CarTuning t;
    t.mass = 1000;
    t.bodySize = {1.6f, 1.2f, 3.6f};
    t.bodyCenter = {0, 0.75f, 0};
    t.centerOfMass = {0, 0.35f, 0.05f};  // low, for a car that does not roll over in bends

    t.wheelRadius = 0.36f;
    t.wheelWidth = 0.2f;
    t.track = 1.45f;
    t.wheelbase = 2.4f;
    t.wheelHeight = 0.45f;
    t.suspensionDistance = 0.2f;

    t.propulsion = Car_Controller::Propulsion::FWD;
    t.topSpeed = 70;
    t.maxReverseSpeed = 20;
    t.engineTorque = 1000;
    t.brakeTorque = 1500;
    t.brakeForce = 6000;
    t.maxSteerAngle = 32;
    t.boost = 300;
    t.downforce = 40;
    t.antiRollAmount = 6000;
    t.enableNitro = true;
    t.enableSlipstream = true;

    t.difficulty = OpponentControl::AiDifficulty::Meduim;
    t.steerSensitivity = 0.03f;
    t.cautionSpeed = 0.45f;
    t.cautionAngle = 50;
    return t;
}
