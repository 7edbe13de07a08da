/*
 * Finds the ground under one wheel and turns it into skid particles, sound and marks. Start makes
 * one emitter per distinct skid particle in the surface table and picks a terrain. Each Update
 * reads the ground hit, matches it by material or terrain texture, and lets ApplySurface store the
 * matching record's settings in the wheel's fields. The skid effects at the end of Update then run
 * from those fields, which keep their values while no record matches.
 */
#include "vehicles/Wheels.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Surface names may carry the suffix the engine gives a per-object copy of a material.
std::string WithoutInstanceSuffix(std::string name) {
    constexpr std::string_view suffix = " (Instance)";
    // Repeats until no suffix is left: "Ice (Instance) (Instance)" becomes "Ice".
    for (size_t at = name.find(suffix); at != std::string::npos; at = name.find(suffix)) name.erase(at, suffix.size());
    return name;
}
}  // namespace

void Wheels::SetupWheelPhysics(float mass, float spring, float damper) {
    // Looks the wheel up itself when the field is unset, so it does not depend on Start having
    // run.
    WheelCollider* wheel = wheelPhysics ? wheelPhysics.get() : GetComponent<WheelCollider>();
    if (!wheel) return;
    wheel->suspensionSpring.spring = spring;
    wheel->suspensionSpring.damper = damper;
    wheel->mass = mass;
    wheel->wheelDampingRate = 5;
}

void Wheels::Start() {
    surfaceManager = gameObject().scene()->FindObjectOfType<SurfaceManager>();
    // Leaves the rest unset; Update makes the same check and does nothing.
    if (!surfaceManager) return;
    if (!wheelPhysics) wheelPhysics = GetComponent<WheelCollider>();
    skidmarks = gameObject().scene()->FindObjectOfType<Skidmark>();
    skidAudioSource = GetComponent<AudioSource>();
    if (skidAudioSource) {
        skidAudioSource->spatialBlend = 1;
        skidAudioSource->loop = true;
    }
    auto makeEmitter = [this](const Ref<Object>& particle) {
        if (!particle) return;
        // ApplySurface finds the emitter again by this exact name, so both places must build it
        // the same way. Surfaces that share a particle also share one emitter.
        const std::string cloneName = particle->name() + "(Clone)";
        if (std::find(wheelParticleChildren.begin(), wheelParticleChildren.end(), cloneName) !=
            wheelParticleChildren.end())
            return;
        Object* copy = Object::Instantiate(*particle, transform().position(), transform().rotation(), &transform());
        copy->SetName(cloneName);
        // Emission stays off because Update emits particles one at a time through Emit.
        if (auto* emitter = copy->GetComponent<ParticleEmitter>()) emitter->emissionEnabled = false;
        wheelParticleChildren.push_back(cloneName);
    };
    for (const MaterialSurface& surface : surfaceManager->materialSurfaces) makeEmitter(surface.skidParticle);
    for (const TerrainSurface& surface : surfaceManager->terrainSurfaceTypes) makeEmitter(surface.skidParticle);
    for (TerrainCollider* terrain : gameObject().scene()->FindObjectsOfType<TerrainCollider>())
        if (!terrain->layerTextures().empty()) {
            activeTerrain = terrain;
            break;
        }
}

// When several records match, each call overwrites the one before, so the last match decides.
// Needs wheelPhysics to be set, which Update checks first.
template <class Surface>
void Wheels::ApplySurface(const Surface& surface) {
    if (skidAudioSource && surface.skidSound) skidAudioSource->clip = surface.skidSound;
    // Cleared first, so a surface without a skid particle does not keep the previous surface's
    // emitter.
    particleToEmit = nullptr;
    if (surface.skidParticle)
        if (Transform* child = transform().Find(surface.skidParticle->name() + "(Clone)"))
            particleToEmit = child->gameObject().GetComponent<ParticleEmitter>();
    const Rigidbody* body = wheelPhysics->attachedRigidbody();
    // Off-road ground throws up particles from rolling alone, once the vehicle moves faster than
    // 5.
    if (surface.surfaceType == SurfaceType::OffRoad && skidAudioSource && body && body->velocity().magnitude() > 5) {
        shouldEmit = true;
        skidAudioSource->volume = 0.5f;
    }
    useSkidmarks = surface.allowSkidmark;
    wheelOnPenaltySurface = surface.isPenaltySurface;
}

void Wheels::Update() {
    if (!surfaceManager || !wheelPhysics) return;
    // The loop runs all the time; only its volume makes the skid heard.
    if (skidAudioSource && !skidAudioSource->isPlaying()) skidAudioSource->Play();

    const bool grounded = wheelPhysics->GetGroundHit(wheelHit);
    if (grounded && wheelHit.collider && !wheelHit.collider->material().empty()) {
        currentMaterial = WithoutInstanceSuffix(wheelHit.collider->material());
        for (const MaterialSurface& surface : surfaceManager->materialSurfaces)
            if (surface.material == currentMaterial) ApplySurface(surface);
    }
    // On the terrain the heaviest texture layer under the wheel names the ground.
    if (grounded && activeTerrain && dynamic_cast<const TerrainCollider*>(wheelHit.collider)) {
        currentTexture = activeTerrain->HeaviestLayerAt(wheelHit.point);
        for (const TerrainSurface& surface : surfaceManager->terrainSurfaceTypes)
            if (surface.texture == currentTexture) ApplySurface(surface);
    }

    if (shouldEmit && grounded) {
        if (particleToEmit) particleToEmit->Emit(1);
        const Rigidbody* body = wheelPhysics->attachedRigidbody();
        // Moves the mark ahead by one physics step of travel: 0.4 at a speed of 20 and a 0.02 s
        // step.
        const Vector3 skidPoint = wheelHit.point + (body ? body->velocity() : Vector3::zero()) * Time::fixedDeltaTime();
        // Passing the last section's index lets the new one join it; -1 starts a separate trail.
        if (skidmarks) lastSkid = useSkidmarks ? skidmarks->AddSkidMark(skidPoint, wheelHit.normal, 0.5f, lastSkid) : -1;
        // Slips of 0.2 sideways and 0.3 forward give a volume of 1.0.
        if (skidAudioSource)
            skidAudioSource->volume = std::fabs(wheelHit.sidewaysSlip) + std::fabs(wheelHit.forwardSlip) + 0.5f;
    } else {
        // Breaks the trail, so the next skid is not joined to this one across the gap.
        lastSkid = -1;
        // Fades by 1 per second down to silence: from 0.5 it takes half a second.
        if (skidAudioSource) skidAudioSource->volume = std::max(0.0f, skidAudioSource->volume - Time::deltaTime());
    }
}
