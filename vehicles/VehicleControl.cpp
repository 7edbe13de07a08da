/*
 * Simulates a drivable vehicle on four physics wheels, from pedal and steering input to wheel
 * torque, visuals and sound. Start builds or adopts the physics wheels and must run before any
 * physics step. FixedUpdate then does the real work in a fixed order: speed, input, gearbox,
 * reverse pedal, the wheels, and finally engine speed. The torque computed at the end of one step
 * is therefore the torque the wheels apply in the next. The wheels share slip, slip2 and the nitro
 * values, so what one wheel changes is seen by the wheels after it. The per-frame Update handles
 * manual gear keys and holds the vehicle stopped once the race is over.
 */
#include "vehicles/VehicleControl.h"

#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "race/DriftPointController.h"
#include "vehicles/VehicleCamera.h"

namespace {
// These indices must match the order in which Start fills the wheel array: front right, front
// left, back right, back left.
constexpr int kBackRight = 2;
constexpr int kBackLeft = 3;
bool IsRear(int index) { return index == kBackRight || index == kBackLeft; }
}  // namespace

VehicleControl::VehicleControl() { DefineInvokable("stopMovement", &VehicleControl::stopMovement); }

void VehicleControl::Start() {
    // 1. A new vehicle starts a new race: the tank is empty and nothing is frozen.
    PowerShiftValue = 0;
    // The flag is static and outlives the vehicle that saw it set. Left true, it would make Update
    // stop the new vehicle on every frame.
    VehicleCamera::raceCompleted = false;
    // NeutralGear starts out true, and with the automatic gearbox neither shift method clears it.
    // UpdateMotor gives no torque in neutral, so the vehicle would never pull away.
    if (carSetting.automaticGear) NeutralGear = false;

    // 2. The physics wheels sit on nodes of their own, at the visual wheels, oriented like the vehicle.
    myRigidbody = GetComponent<Rigidbody>();
    const ConnectWheel& cw = carWheels.wheels;
    const std::array<Ref<Object>, 4> visuals{cw.frontRight, cw.frontLeft, cw.backRight, cw.backLeft};
    for (int i = 0; i < 4; ++i) {
        WheelComponent& w = wheels[static_cast<size_t>(i)];
        w = WheelComponent{};
        Object* visual = visuals[static_cast<size_t>(i)].get();
        if (!visual) continue;  // required vehicle data; a missing wheel simply does not drive
        // The vehicle data may bring the node with its physics wheel (and the tyres' peak
        // values); otherwise it is made here.
        const std::string nodeName = visual->name() + kWheelColliderSuffix;
        // Looking for an existing node first keeps a wheel that came with the vehicle data from
        // getting a second physics wheel beside it.
        Transform* existing = transform().Find(nodeName);
        Object* node = existing ? &existing->gameObject() : gameObject().scene()->CreateObject(nodeName, &transform());
        node->SetLayer(gameObject().layer());
        // The visual wheel may sit under another parent, so its world position is converted into
        // the vehicle's frame, in which the node lives.
        node->transform().SetLocalPosition(transform().InverseTransformPoint(visual->transform().position()));
        node->transform().SetLocalRotation(Quaternion::identity());
        w.wheel = visual;
        w.collider = node->GetComponent<WheelCollider>();
        if (!w.collider) w.collider = node->AddComponent<WheelCollider>();
        // Indices 0 and 1 are the front wheels. The rear ones get a limit of 0, which makes every
        // steering formula yield 0 for them without a special case.
        w.maxSteer = i < 2 ? carSetting.maxSteerAngle : 0;
        w.drive = i < 2 ? cw.frontWheelDrive : cw.backWheelDrive;
        w.pos_y = visual->transform().localPosition().y;
        w.startPos = node->transform().localPosition();
    }

    // 3. The handlebar's rest angles.
    if (carSetting.carSteer) steerCurAngle = carSetting.carSteer->transform().localEulerAngles();

    // 4. Suspension, size and grip of each physics wheel. The curves' values are forces in
    // newtons, as this vehicle model is tuned.
    for (WheelComponent& w : wheels) {
        WheelCollider* col = w.collider.get();
        if (!col) continue;
        col->frictionInNewtons = true;
        col->suspensionDistance = carWheels.setting.Distance;
        col->suspensionSpring.spring = carSetting.springs;
        col->suspensionSpring.damper = carSetting.dampers;
        col->radius = carWheels.setting.Radius;
        col->mass = carWheels.setting.Weight;
        // UpdateFriction rewrites the forward values and both stiffnesses in every step. The
        // sideways asymptote value and slip are set only here, and the peak forces are not
        // touched, so they stay as the collider brought them.
        col->forwardFriction.asymptoteValue = 5000;
        col->forwardFriction.extremumSlip = 2;
        col->forwardFriction.asymptoteSlip = 20;
        col->forwardFriction.stiffness = carSetting.stiffness;
        col->sidewaysFriction.asymptoteValue = 7500;
        col->sidewaysFriction.asymptoteSlip = 2;
        col->sidewaysFriction.stiffness = carSetting.stiffness;
    }
}

bool VehicleControl::AnyAxleDriven() const {
    return carWheels.wheels.frontWheelDrive || carWheels.wheels.backWheelDrive;
}

// Key presses are read here rather than in FixedUpdate because a key-down lasts for one frame, and
// a frame may pass without a physics step.
void VehicleControl::Update() {
    if (VehicleCamera::raceCompleted) {
        stopMovement();
        return;
    }
    // A drift race's scorer counts the rear wheel's slide, as it does on the computer's cars.
    if (DriftPointController* drift = GetComponent<DriftPointController>())
        drift->drifting = rearLeftSlip > kDriftSlipLimit;
    if (!carSetting.automaticGear && activeControl) {
        if (Input::GetKeyDown(KeyCode::PageUp)) ShiftUp();
        if (Input::GetKeyDown(KeyCode::PageDown)) ShiftDown();
    }
}

// Repeated every frame after the finish. FixedUpdate returns early by then, so nothing raises the
// torque again; the brake torque stays as the last step left it.
void VehicleControl::stopMovement() {
    accel = 0;
    currentGear = 0;
    for (WheelComponent& w : wheels)
        if (w.collider) w.collider->motorTorque = 0;
}

// Moves one gear up unless the previous change is too recent or the top gear is in use. With six
// ratios the last index is 5, so gear 5 is refused. An empty ratio list gives a last index of -1
// and refuses as well.
void VehicleControl::ShiftUp() {
    const float now = Time::time();
    if (now < shiftDelay) return;
    if (currentGear >= static_cast<int>(carSetting.gears.size()) - 1) return;
    if (AudioSource* gearSound = carSounds.switchGear.get()) gearSound->Play();
    // Neutral is not a gear of its own but gear 0 with NeutralGear set, so in manual mode leaving
    // reverse takes two shifts before currentGear becomes 1.
    if (!carSetting.automaticGear && currentGear == 0) {
        // Reverse → neutral → first.
        if (!NeutralGear) {
            NeutralGear = true;
        } else {
            NeutralGear = false;
            currentGear = 1;
        }
    } else {
        ++currentGear;
    }
    // The one-second lock keeps the automatic gearbox, which asks again in every step, from
    // running through several gears at once. shiftTime separately holds back the high engine
    // sound.
    shiftDelay = now + 1.0f;
    shiftTime = 1.5f;
}

void VehicleControl::ShiftDown() {
    const float now = Time::time();
    if (now < shiftDelay) return;
    // Gear 0 without neutral is reverse, the lowest position. Going further would make currentGear
    // a negative index into the ratios.
    if (currentGear == 0 && !NeutralGear) return;
    if (AudioSource* gearSound = carSounds.switchGear.get()) gearSound->Play();
    if (!carSetting.automaticGear) {
        if (currentGear == 0) {
            NeutralGear = false;  // neutral → reverse
        } else if (currentGear == 1) {
            if (!NeutralGear) {
                currentGear = 0;  // first → neutral
                NeutralGear = true;
            }
        } else {
            --currentGear;
        }
    } else {
        --currentGear;
    }
    shiftTime = 2.0f;
    // The lock is much shorter than after an upshift, so a braking vehicle can drop through its
    // gears quickly, one every 0.1 s.
    shiftDelay = now + 0.1f;
}

// The order matters: the gearbox needs the raw pedal value, while lamps, wantedRPM and the wheels
// need the value after ReversePedal may have flipped its sign.
void VehicleControl::FixedUpdate() {
    // 1. A finished race only silences the engine (Update keeps the motor off).
    if (VehicleCamera::raceCompleted) {
        for (const Ref<AudioSource>& engine : {carSounds.IdleEngine, carSounds.LowEngine, carSounds.HighEngine})
            if (engine) engine->volume = 0;
        return;
    }
    Rigidbody* body = myRigidbody.get();
    if (!body) return;  // required; without it there is nothing to drive

    // 2. Speed, and the tyres loosened by a sudden loss of it (a crash).
    speed = body->velocity().magnitude() * kSpeedUnitsPerMetrePerSecond;
    // A drop of more than 10 units within one step counts as a crash. Falling from 90 to 60 sets
    // slip to 90 / 15 = 6, which cuts the grip sharply until UpdateTyreState eases slip back.
    if (speed < lastSpeed - 10 && slip < 10) slip = lastSpeed / 15;
    lastSpeed = speed;
    slip2 = MathUtil::MoveTowards(slip2, 0, 0.1f);

    // 3. Centre of mass (set only when it differs: changing it rebuilds the body's mass data).
    if (!(body->centerOfMass() == carSetting.shiftCentre)) body->SetCenterOfMass(carSetting.shiftCentre);

    // 4. Input.
    ReadInput();

    // 5. Handlebar.
    if (Object* handlebar = carSetting.carSteer.get())
        handlebar->transform().SetLocalEulerAngles(
            {steerCurAngle.x, steerCurAngle.y, steerCurAngle.z + steer * -120.0f});

    // 6.–8. Gearbox, reverse pedal, lamps.
    if (carSetting.automaticGear) AutomaticGearbox();
    ReversePedal();
    UpdateLamps();

    // 9. What the throttle asks of the engine.
    wantedRPM = accel * 5500.0f * 0.1f + wantedRPM * 0.9f;

    // 10. Each wheel, in order.
    for (int i = 0; i < 4; ++i) UpdateWheel(i, wheels[static_cast<size_t>(i)]);

    // 11.–12. Engine speed and torque, engine sound.
    UpdateEngineSpeed();
    UpdateEngineSound();
}

// Each path writes accel anew, which ReversePedal relies on: its sign flip must never be applied
// to an already flipped value.
void VehicleControl::ReadInput() {
    if (!activeControl) {
        shift = false;
        brake = false;
        steer = 0;
        accel = 0;
    } else if (controlMode == ControlMode::touch) {
        // Pedals through the relay, held back while the race camera waits for the start (a held
        // pedal would roll off the grid during the countdown); the steering follows the tilt only.
        const VehicleCamera* camera = VehicleCamera::instance.get();
        // The forward pedal wins when both are held. brake and shift are left alone in this mode,
        // because the on-screen controls set them from outside and a reset here would lose them.
        accel = camera && !camera->RaceStarted ? 0.0f : (accelFwd != 0 ? accelFwd : accelBack);
        steerAmount = Input::acceleration().x;
        steer = MathUtil::MoveTowards(steer, steerAmount, 0.07f);
    } else {
        accel = 0;
        brake = false;
        shift = false;
        const VehicleCamera* camera = VehicleCamera::instance.get();
        // Unlike touch mode, the keyboard needs a camera to exist as well as a started race. Until
        // then accel, brake and shift stay cleared.
        if (AnyAxleDriven() && camera && camera->RaceStarted) {
            steer = MathUtil::MoveTowards(steer, Input::GetAxis("Horizontal"), 0.2f);
            accel = Input::GetAxis("Vertical");
            brake = Input::GetButton("Jump");
            shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
        }
    }
    if (!AnyAxleDriven()) accel = 0;
}

// The low-speed cases come first, so that pedal direction alone chooses between first gear and
// reverse below speed 5. Above that, engine speed decides, and an upshift also needs throttle and
// no handbrake.
void VehicleControl::AutomaticGearbox() {
    if (currentGear == 1 && accel < 0 && speed < 5) {
        ShiftDown();  // into reverse
    } else if (currentGear == 0 && accel > 0 && speed < 5) {
        ShiftUp();
    } else if (motorRPM > carSetting.shiftUpRPM && accel > 0 && speed > 10 && !brake) {
        ShiftUp();
    } else if (motorRPM < carSetting.shiftDownRPM && currentGear > 1) {
        ShiftDown();
    }
}

// Backward latches once the vehicle has nearly stopped and holds while gear 0 stays selected. If
// reverse is engaged at speed 4, the pedal still brakes until speed falls below 1, and only then
// drives. With a reverse ratio of -10 the flip applies below speed 100.
void VehicleControl::ReversePedal() {
    if (speed < 1) Backward = true;
    if (currentGear == 0) {
        // In reverse the brake pedal drives backwards (and the forward pedal brakes).
        if (Backward && speed < carSetting.gears[0] * -10.0f) accel = -accel;
    } else {
        Backward = false;
    }
}

void VehicleControl::UpdateLamps() {
    const float brakeTarget = (brake || accel < 0 || speed < 1) ? 8.0f : 0.0f;
    const float reverseTarget = (speed > 2 && currentGear == 0) ? 8.0f : 0.0f;
    auto fade = [](const std::vector<Ref<VehicleLamp>>& lamps, float target) {
        for (const Ref<VehicleLamp>& ref : lamps) {
            VehicleLamp* lamp = ref.get();
            if (!lamp) continue;
            // A step of 0.5 towards 8 takes 16 physics steps for a full fade. The lamp is switched
            // off only when the fade reaches exactly 0, which MoveTowards guarantees.
            lamp->intensity = MathUtil::MoveTowards(lamp->intensity, target, 0.5f);
            const bool lit = lamp->intensity != 0;
            if (lamp->enabled() != lit) lamp->SetEnabled(lit);
        }
    };
    fade(carLights.brakeLights, brakeTarget);
    fade(carLights.reverseLights, reverseTarget);
}

// Tyre state must come first: it makes slip positive before UpdateFriction divides by it, and sets
// the brake torque that UpdateMotor may then override. A wheel without a collider is skipped
// entirely.
void VehicleControl::UpdateWheel(int index, WheelComponent& w) {
    WheelCollider* col = w.collider.get();
    if (!col) return;
    UpdateTyreState(index, w, *col);
    UpdateFriction(*col);
    UpdatePowerShift();

    // 4. Visual wheel spin and steer.
    const float dt = Time::deltaTime();
    // Revolutions per minute times 360 / 60 gives degrees per second: 100 rpm is 600 degrees per
    // second, or 12 degrees in a 0.02 s step.
    w.rotation = MathUtil::Repeat(w.rotation + dt * col->rpm() * 360.0f / 60.0f, 360.0f);
    w.rotation2 = MathUtil::Lerp(w.rotation2, col->steerAngle, 0.1f);
    if (Object* visual = w.wheel.get()) visual->transform().SetLocalEulerAngles({w.rotation, w.rotation2, 0});

    UpdateGroundContact(index, w, *col);
    if (w.drive) UpdateMotor(*col);
    UpdateSteering(w, *col);
}

void VehicleControl::UpdateTyreState(int index, WheelComponent& w, WheelCollider& col) {
    // The handbrake acts on the rear wheels only, while the foot brake acts on all four. With both
    // applied the handbrake rule wins and the front wheels roll free.
    const bool braking = (brake || accel < 0) && (!brake || IsRear(index));
    if (braking) {
        // slip is shared and this runs once per wheel, so the small blend factors are applied up
        // to four times in a physics step. Changing the number of wheels changes how fast the
        // tyres loosen.
        if (brake && accel > 0)
            slip = MathUtil::Lerp(slip, 5, accel * 0.01f);  // a power slide
        else
            slip = MathUtil::Lerp(slip, 1, speed > 1 ? 0.002f : 0.02f);
        wantedRPM = 0;
        col.brakeTorque = carSetting.brakePower;
        w.rotation = w_rotate;
    } else {
        // Coasting and neutral get a light drag of 1000 so the vehicle slows down by itself; under
        // throttle the wheel is released completely.
        col.brakeTorque = (accel == 0 || NeutralGear) ? 1000.0f : 0.0f;
        if (speed <= 0)
            slip = MathUtil::Lerp(slip, 0.01f, 0.02f);
        else if (speed < 100)
            slip = MathUtil::Lerp(slip, 1.5f, 0.02f);
        else
            slip = MathUtil::Lerp(slip, std::fabs(steer) + 1, 0.02f);
        w_rotate = w.rotation;
    }
}

void VehicleControl::UpdateFriction(WheelCollider& col) const {
    // Looser tyres mean less grip. With stiffness 2, cruising at slip 1.5 gives about 1.33, and a
    // collision adding slip2 = 4 lowers it to 2 / 5.5, about 0.36.
    const float grip = carSetting.stiffness / (slip + slip2);
    col.forwardFriction.asymptoteValue = 5000;
    col.forwardFriction.extremumSlip = 2;
    col.forwardFriction.asymptoteSlip = 20;
    col.forwardFriction.stiffness = grip;
    col.sidewaysFriction.stiffness = grip;
    col.sidewaysFriction.extremumSlip = std::fabs(steer) + 0.2f;
}

// powerShift is the charge being burnt and PowerShiftValue the tank. While burning, the tank is
// set to the falling charge; otherwise the charge climbs or falls towards the tank. Runs once per
// wheel, so with four wheels the burn takes 28 times dt per step, not 7.
void VehicleControl::UpdatePowerShift() {
    const float dt = Time::deltaTime();
    ParticleEmitter* flame1 = carParticles.shiftParticle1.get();
    ParticleEmitter* flame2 = carParticles.shiftParticle2.get();
    AudioSource* sound = carSounds.nitro.get();
    if (shift && currentGear >= 2 && speed > 70 && shifmotor) {
        // An empty charge disarms the nitro, so the next call takes the other branch even if the
        // button is still held. It is armed again there once the tank holds something.
        if (powerShift == 0) shifmotor = false;
        powerShift = MathUtil::MoveTowards(powerShift, 0, dt * 7);
        PowerShiftValue = powerShift;
        if (sound) {
            sound->volume = MathUtil::Lerp(sound->volume, 1, dt * 10);
            if (!sound->isPlaying()) sound->Play();
        }
        // Tested after the drain, so the extra power ends in the very call in which the charge
        // reaches 0.
        curTorque = powerShift > 0 ? carSetting.shiftPower : carSetting.carPower;
        const float rate = powerShift > 0 ? 50.0f : 0.0f;
        if (flame1) flame1->emissionRate = MathUtil::Lerp(flame1->emissionRate, rate, dt * 10);
        if (flame2) flame2->emissionRate = MathUtil::Lerp(flame2->emissionRate, rate, dt * 10);
        if (Object* boost = carParticles.BoostEffect.get(); boost && !boost->activeSelf()) {
            boost->SetActive(true);
            if (ParticleEmitter* lines = BoosterLinesEffect.get()) {
                lines->Clear();
                lines->Play();
            }
        }
    } else {
        if (PowerShiftValue > 0) shifmotor = true;
        if (sound) {
            sound->volume = MathUtil::MoveTowards(sound->volume, 0, dt * 2);
            if (sound->volume == 0 && sound->isPlaying()) sound->Stop();
        }
        powerShift = MathUtil::MoveTowards(powerShift, PowerShiftValue, dt * 50);
        curTorque = carSetting.carPower;
        if (flame1) flame1->emissionRate = MathUtil::Lerp(flame1->emissionRate, 0, dt * 10);
        if (flame2) flame2->emissionRate = MathUtil::Lerp(flame2->emissionRate, 0, dt * 10);
        if (Object* boost = carParticles.BoostEffect.get(); boost && boost->activeSelf()) boost->SetActive(false);
    }
}

// Creates the wheel's dust object on its first ground contact and returns the same one afterwards.
// Without a template the result is null, which callers must accept.
Object* VehicleControl::DustFor(int index, WheelComponent& w) {
    Ref<Object>& slot = Particle[static_cast<size_t>(index)];
    if (!slot && carParticles.brakeParticlePerfab && w.collider) {
        Object* dust = Object::Instantiate(*carParticles.brakeParticlePerfab, &transform());
        dust->SetName("WheelParticle");
        dust->transform().SetPosition(w.collider->transform().position());
        AudioSource* sound = dust->GetComponent<AudioSource>();
        if (!sound) sound = dust->AddComponent<AudioSource>();
        sound->loop = true;
        sound->spatialBlend = 1;  // fully spatial, heard up to about 50 m
        SetDust(dust, false);
        slot = dust;
    }
    return slot.get();
}

// Switching off only ends the emission and leaves the emitter playing, so switching on again
// normally just needs the flag.
void VehicleControl::SetDust(Object* dust, bool on) {
    if (!dust) return;
    if (ParticleEmitter* emitter = dust->GetComponent<ParticleEmitter>()) {
        emitter->emissionEnabled = on;
        if (on && !emitter->isPlaying()) emitter->Play();
    }
}

// Relies on FixedUpdate having checked the rigid body, since it is dereferenced here without a
// test.
void VehicleControl::UpdateGroundContact(int index, WheelComponent& w, WheelCollider& col) {
    const float dt = Time::deltaTime();
    Rigidbody& body = *myRigidbody;
    Object* visual = w.wheel.get();
    WheelHit hit;
    if (!col.GetGroundHit(hit)) {
        if (index == kBackLeft) rearLeftSlip = 0;
        // In the air: no tumbling, and pressed back towards the ground.
        body.SetAngularVelocity(Vector3::zero());
        SetDust(Particle[static_cast<size_t>(index)].get(), false);
        // Applied for each wheel off the ground: one lifted wheel adds 5000 downwards, all four
        // add 20000. One is also enough to cancel the body's rotation.
        body.AddForce({0, -5000, 0});
        if (visual) {
            Vector3 p = visual->transform().localPosition();
            // With no ground to rest on, the wheel is drawn hanging at the full suspension travel.
            p.y = w.startPos.y - carWheels.setting.Distance;
            visual->transform().SetLocalPosition(p);
        }
        return;
    }

    Object* dust = DustFor(index, w);
    AudioSource* wheelSound = dust ? dust->GetComponent<AudioSource>() : nullptr;
    bool grounded = false;
    const bool braking = brake || accel < 0;
    const float sideSlip = std::fabs(hit.sidewaysSlip);
    if (hit.collider) {
        // A layered terrain is known by its heaviest texture layer under the wheel, the rest by tag.
        const auto* terrain = dynamic_cast<const TerrainCollider*>(hit.collider);
        const std::string layer = terrain ? terrain->HeaviestLayerAt(hit.point) : std::string();
        for (const HitGround& ground : carSetting.hitGround) {
            // An empty layer name falls back to the collider's tag. The loop does not stop at a
            // match, so if several records fit, the last one decides; if none fits, the ground
            // counts as firm.
            if (layer.empty() ? !hit.collider->CompareTag(ground.tag) : layer != ground.tag) continue;
            grounded = ground.grounded;
            if (wheelSound) {
                if ((braking || sideSlip > 0.5f) && speed > 1) {
                    if (wheelSound->clip != ground.brakeSound) wheelSound->clip = ground.brakeSound;
                } else if (wheelSound->clip != ground.groundSound && !wheelSound->isPlaying()) {
                    wheelSound->clip = ground.groundSound;
                }
            }
            if (dust)
                if (ParticleEmitter* emitter = dust->GetComponent<ParticleEmitter>())
                    emitter->startColor = ground.brakeColor;
        }
    }
    sideWaysSlipValue = sideSlip;
    if (index == kBackLeft) rearLeftSlip = sideSlip;

    // Dust and skid sound; drifting on loose ground charges the nitro.
    if (speed > 30 && grounded && sideSlip > 0.2f) PowerShiftValue = std::fmin(100.0f, PowerShiftValue + 0.2f);
    const bool skidding = speed > 1 && (accel < 0 || (IsRear(index) && (brake || sideSlip > 0.6f)));
    auto sound = [wheelSound](float volume) {
        if (!wheelSound) return;
        wheelSound->volume = volume;
        if (!wheelSound->isPlaying()) wheelSound->Play();
    };
    // Loose ground is tested first because it raises dust from plain rolling, without a skid. With
    // the handbrake on, the skid test decides instead.
    if (grounded && speed > 5 && !brake) {
        SetDust(dust, true);
        sound(0.1f);
    } else if (skidding) {
        SetDust(dust, true);
        sound(0.15f);
    } else {
        SetDust(dust, false);
        if (wheelSound) wheelSound->volume = MathUtil::MoveTowards(wheelSound->volume, 0, dt * 10);
    }

    // Suspension shown on the visual wheel.
    if (visual) {
        const Vector3 centre = col.transform().position();
        // Measured along the vehicle's own up axis so that it holds on slopes. A wheel centre 0.5
        // above the contact with radius 0.4 gives 0.1, so the wheel is drawn 0.1 below its rest
        // height. The clamp keeps it from rising above its starting position.
        const float above = Vector3::Dot(centre - hit.point, transform().up()) - col.radius;
        Vector3 p = visual->transform().localPosition();
        p.y = MathUtil::Clamp(w.startPos.y - above, -10.0f, w.pos_y);
        visual->transform().SetLocalPosition(p);
    }
}

void VehicleControl::UpdateMotor(WheelCollider& col) {
    // Torque is cut once the wheel turns faster than the throttle asks. wantedRPM settles at 5500
    // times accel, so half throttle holds the wheel at about 2750 rpm.
    if (std::fabs(col.rpm()) > std::fabs(wantedRPM) || brake || accel == 0 || NeutralGear) {
        col.motorTorque = 0;
        return;
    }
    const bool forwardOk = currentGear > 0 && speed < carSetting.LimitForwardSpeed;
    const bool backwardOk = currentGear == 0 && speed < carSetting.LimitBackwardSpeed;
    const bool nitroOk = shift && powerShift > 0 && speed < carSetting.LimitForwardSpeed + 50;
    if (forwardOk || backwardOk || nitroOk) {
        // Carrying over nine tenths makes the torque build up gradually, settling at ten times the
        // target. A target of 648 leads to 6480. In reverse the ratio is negative, so the same
        // formula drives backwards.
        col.motorTorque = targetTorque_ + 0.9f * col.motorTorque;
    } else {
        col.motorTorque = 0;
        // Replaces the brake torque UpdateTyreState set, holding the vehicle at its limit instead
        // of merely letting it coast. Nitro raises the forward limit by 50.
        col.brakeTorque = 2000;
    }
}

// With the handbrake on or after a hit, the wheels creep one percent per step towards full lock,
// so steering turns sluggish. Otherwise the angle shrinks with speed: for a limit of 25 degrees,
// speed 100 divides by 4 and full steer gives 6.25 degrees.
void VehicleControl::UpdateSteering(WheelComponent& w, WheelCollider& col) const {
    if (brake || slip2 > 2) {
        const float target = steer > 0 ? w.maxSteer : (steer < 0 ? -w.maxSteer : 0.0f);
        col.steerAngle = MathUtil::Lerp(col.steerAngle, target, 0.01f);
    } else {
        const float limit = carSetting.maxSteerAngle;
        col.steerAngle = steer * w.maxSteer / MathUtil::Clamp(speed / limit, 1.0f, limit);
    }
}

// Derives engine speed from the driven wheels, then the torque for the next step. Wheels averaging
// 300 rpm in a gear of ratio 9 aim at 2700 rpm. At that engine speed, band 10 has efficiency 0.8,
// and a power of 120 yields 120 * 9 * 0.8 = 864.
void VehicleControl::UpdateEngineSpeed() {
    float sum = 0;
    int driven = 0;
    for (const WheelComponent& w : wheels) {
        if (!w.drive || !w.collider) continue;
        if ((brake && currentGear < 2) || NeutralGear)
            sum += accel * carSetting.idleRPM;  // declutched: the engine revs freely
        else
            sum += w.collider->rpm();
        ++driven;
    }
    // currentGear must be a valid index here, which the checks in the shift methods ensure. A
    // vehicle with no ratios at all would fail at this access.
    const float ratio = carSetting.gears[static_cast<size_t>(currentGear)];
    if (driven > 0) {
        const float average = sum / static_cast<float>(driven);
        motorRPM = 0.95f * motorRPM + 0.05f * std::fabs(average * ratio);
        // Dropping back to 5200 rather than capping at 5500 makes the engine bounce against its
        // limiter.
        if (motorRPM > 5500) motorRPM = 5200;
    }
    const int last = static_cast<int>(efficiencyTable.size()) - 1;
    // The clamp is needed at the top: 5500 / 250 is 22, one past the last band.
    const int band = MathUtil::Clamp(static_cast<int>(motorRPM / efficiencyTableStep), 0, last);
    targetTorque_ = curTorque * ratio * efficiencyTable[static_cast<size_t>(band)];
}

void VehicleControl::UpdateEngineSound() {
    const CarSetting& s = carSetting;
    // With idle at 500 and upshift at 2500 rpm, 1500 rpm gives a pitch of 1.7. Anything at or
    // below 100 rpm is clamped to exactly 1, which the comparison with 1 below depends on.
    Pitch = MathUtil::Clamp((motorRPM - s.idleRPM) / (s.shiftUpRPM - s.idleRPM) + 1.2f, 1.0f, 10.0f);
    shiftTime = MathUtil::MoveTowards(shiftTime, 0, 0.1f);
    // Each layer blends its volume towards a target by a factor per step.
    auto blend = [](const Ref<AudioSource>& source, float target, float factor) {
        if (source) source->volume = MathUtil::Lerp(source->volume, target, factor);
    };
    if (Pitch == 1) {
        blend(carSounds.IdleEngine, 0.4f, 0.1f);
        blend(carSounds.LowEngine, 0.2f, 0.1f);
        blend(carSounds.HighEngine, 0, 0.1f);
    } else {
        blend(carSounds.IdleEngine, 1.5f - Pitch, 0.1f);
        // The high layer plays under throttle or rising revs, but only once shiftTime has run out.
        // At 0.1 per step that takes 15 steps after an upshift and 20 after a downshift.
        if ((Pitch > PitchDelay || accel > 0) && shiftTime == 0) {
            blend(carSounds.LowEngine, 0, 0.2f);
            blend(carSounds.HighEngine, 0.2f, 0.1f);
        } else {
            blend(carSounds.LowEngine, 0.2f, 0.1f);
            blend(carSounds.HighEngine, 0, 0.2f);
        }
    }
    for (const Ref<AudioSource>& layer : {carSounds.LowEngine, carSounds.HighEngine})
        if (layer) layer->pitch = Pitch;
    // Stored last, so that the test above compares with the previous step's pitch.
    PitchDelay = Pitch;
}

// Loosens the other vehicle's tyres by the impact speed, capped at 10, and damps this vehicle's
// own reaction: roll and pitch are halved and reversed, yaw and vertical speed halved. Contact
// with anything that is not another vehicle changes nothing.
void VehicleControl::OnCollisionEnter(const Collision& collision) {
    VehicleControl* other = collision.gameObject().GetComponentInParent<VehicleControl>();
    if (!other || other == this) return;
    other->slip2 = MathUtil::Clamp(collision.relativeVelocity.magnitude(), 0.0f, 10.0f);
    if (Rigidbody* body = myRigidbody.get()) {
        const Vector3 spin = body->angularVelocity();
        body->SetAngularVelocity({spin.x * -0.5f, spin.y * 0.5f, spin.z * -0.5f});
        Vector3 v = body->velocity();
        v.y *= 0.5f;
        body->SetVelocity(v);
    }
}

// Rewriting the value during contact outruns its decay of 0.1 per step. After the vehicles part,
// slip2 needs about 30 steps to fall from 5 to 2, where normal steering returns.
void VehicleControl::OnCollisionStay(const Collision& collision) {
    VehicleControl* other = collision.gameObject().GetComponentInParent<VehicleControl>();
    if (other && other != this) other->slip2 = 5;
}
