#pragma once
#include "platform/core/Component.h"

class BoxCollider;
class Collider;
class ParticleEmitter;

// A nitro pickup on the track. The player driving through it gets 40 more nitro (the tank holds
// 100); a computer racer only takes it away. Either way it is gone for kRespawnSeconds.
class NitroItemController : public Component {
public:
    static constexpr float kNitroAdded = 40;      // tank units, of 100
    static constexpr float kRespawnSeconds = 3;   // game time until it shows again

    Ref<Object> NitroItem;                  // the visible pickup
    Ref<BoxCollider> NitroCollider;         // its trigger, on this object
    Ref<ParticleEmitter> CollectedEffect;   // the burst where it was taken; optional

    NitroItemController();

    void OnTriggerEnter(Collider& other) override;
    // Shows the pickup and turns its trigger back on.
    void ReActivateItem();
};
