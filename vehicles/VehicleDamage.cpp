/*
 * Records how hard and from which side the vehicle was hit, and answers a hit with a crash sound
 * and one burst of sparks. OnCollisionEnter does the work and starts a countdown of the clip's
 * length, which Update runs down to stop the sound. While that sound plays, further hits refresh
 * the recorded impact but start no effects.
 */
#include "vehicles/VehicleDamage.h"

#include "platform/physics/Collision.h"
#include "platform/render/Renderer.h"
#include "platform/core/Time.h"
#include "vehicles/VehicleCamera.h"

void VehicleDamage::Start() {
    for (Renderer* renderer : gameObject().GetComponentsInChildren<Renderer>(true)) meshes_.push_back(renderer);
    // Squared in place: the default 0.5 becomes 0.25.
    demolutionRange *= demolutionRange;
}

// The audio layer reports a one-shot as playing until stopped: stop it when its clip has played out.
void VehicleDamage::Update() {
    AudioSource* sound = crashSound.get();
    if (!sound || !sound->isPlaying()) return;
    crashSoundLeft_ -= Time::deltaTime();
    if (crashSoundLeft_ <= 0) sound->Stop();
}

void VehicleDamage::OnCollisionEnter(const Collision& collision) {
    if (VehicleCamera::raceCompleted) return;
    Vector3 impact = collision.relativeVelocity;
    // With the default 0.1, an impact of (3, -10, 4) counts as (3, -1, 4), about 5.1 instead of
    // 11.2.
    impact.y *= YforceDamp;
    if (collision.contacts.empty()) return;
    const ContactPoint& contact = collision.contacts.front();
    const Vector3 toVehicle = transform().position() - contact.point;
    lastImpactDirection = toVehicle.normalized();
    lastImpactStrength = impact.magnitude() * Vector3::Dot(contact.normal, lastImpactDirection);
    AudioSource* sound = crashSound.get();
    if (toVehicle.magnitude() <= 1.0f || (sound && sound->isPlaying())) return;
    if (sound) {
        sound->volume = lastImpactStrength / 200;
        sound->Play();
        crashSoundLeft_ = sound->clip ? sound->clip->length() : 0;
    }
    // The first idle emitter is used; when all are busy this hit gets no sparks.
    for (const Ref<ParticleEmitter>& ref : contactSparkeList) {
        ParticleEmitter* sparks = ref.get();
        if (!sparks || sparks->isPlaying()) continue;
        sparks->transform().SetPosition(contact.point);
        sparks->emissionEnabled = true;
        sparks->Play();
        break;
    }
}
