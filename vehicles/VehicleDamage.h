#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/audio/AudioSource.h"

class Renderer;

// Crash sound and sparks of the player's vehicle. The deformation tuning travels with the vehicle
// data, but no mesh is ever deformed.
class VehicleDamage : public Component {
public:
    float YforceDamp = 0.1f;  // share of the vertical impact speed that counts
    Ref<AudioSource> crashSound;  // a one-shot; optional
    std::vector<Ref<ParticleEmitter>> contactSparkeList;  // spark emitters, started one per hit

    // Deformation tuning (carried).
    float maxMoveDelta = 1.0f;
    float maxCollisionStrength = 50.0f;
    float demolutionRange = 0.5f;
    float impactDirManipulator = 0;
    std::vector<Ref<Object>> optionalMeshList;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    // The last impact's direction from the contact towards the vehicle (unit) and its strength.
    Vector3 lastImpactDirection;
    float lastImpactStrength = 0;

private:
    std::vector<Ref<Renderer>> meshes_;  // the vehicle's meshes, collected at start
    float crashSoundLeft_ = 0;           // seconds until the crash sound has played out
};
