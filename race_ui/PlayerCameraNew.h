#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"

class Rigidbody;

// A chase camera on the first opponent car it finds, with a fixed and a first-person viewpoint
// as alternatives. Works in the late per-frame step, after the cars have moved.
class PlayerCameraNew : public Component {
public:
    enum class CameraMode { Chase, Fixed, FirstPerson };

    CameraMode cameraMode = CameraMode::Chase;
    Ref<Rigidbody> rigid;  // the followed car's body
    Ref<Object> target;    // the followed car, found by its "Opponent" tag

    // ---- chase ----
    float distance = 5;                  // wanted distance behind the target, units
    float height = 1.5f;                 // above the target, units
    float lookAtHeight = 0.5f;           // the point looked at, above the target, units
    float heightDamping = 5;             // per second
    float rotationDamping = 2.5f;        // per second
    float distanceZoomSpeed = 5;         // per second
    float distanceMultiplier = 0.05f;    // extra distance per unit per second of the target's speed
    bool distanceBasedOnVelocity = true;
    float currentDistance = 0;           // units
    float wantedRotationAngle = 0;       // yaw, degrees
    float wantedHeight = 0;              // units
    float currentRotationAngle = 45;     // yaw, degrees
    float currentHeight = 0;             // units
    Quaternion currentRotation;
    Vector3 wantedPosition;
    bool lookLeft = false, lookRight = false, lookBack = false;

    // ---- first person (orbit about a fixed viewpoint) ----
    float xSpeed = 100, ySpeed = 100;    // degrees per second at full orbit input
    float yMinLimit = -20, yMaxLimit = 30;
    float xMinLimit = -60, xMaxLimit = 60;
    float x = 0, y = 0;                  // orbit yaw and pitch, degrees
    bool allowOrbit = true;
    bool autoSnapRotation = true;
    float orbitX = 0, orbitY = 0;        // orbit input, -1..1
    float autoSnapTimer = 0;             // seconds without orbit input

    bool IsReversFrontView = false;      // lookBack turns the chase round only with this set
    std::vector<Ref<Object>> fixedCamPosition;  // viewpoints of the fixed and first-person modes
    int index = -1;                      // the viewpoint in use; -1: none chosen
    float currentFileOfView = 70;        // the field of view read last, degrees

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // angle below -360 gets +360, above 360 gets -360, then it is clamped to min..max.
    static float ClampAngle(float angle, float min, float max);

private:
    void Chase(const Object& car);
    void Fixed();
    void FirstPerson();
    // fixedCamPosition[index], or null while no viewpoint is chosen (index -1) or it is gone.
    Object* Viewpoint() const;
};
