#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleEmitter.h"
#include "vehicles/Skidmark.h"
#include "vehicles/SurfaceManager.h"

// One physics wheel's skid effects: what ground it stands on (by the surface table), its skid
// particles, skid sound and skid trail, and whether it stands on a penalty surface.
class Wheels : public Component {
public:
    Ref<SurfaceManager> surfaceManager;   // the scene's table; without one this wheel stays idle
    std::string currentTexture;           // terrain layer texture under the wheel
    std::string currentMaterial;          // physics material under the wheel
    Ref<WheelCollider> wheelPhysics;      // its physics wheel (the one on this node when unset)
    WheelHit wheelHit;                    // the last ground hit read
    Ref<Skidmark> skidmarks;              // the scene's skid marks, optional
    int lastSkid = -1;                    // last skid section laid by this wheel; -1 = none
    Ref<TerrainCollider> activeTerrain;   // the scene's terrain with texture layers, if any
    Ref<AudioSource> skidAudioSource;     // on this node, optional
    bool shouldEmit = false;              // the wheel skids this frame (written by the controller too)
    bool wheelOnPenaltySurface = false;   // read by the controller
    Ref<ParticleEmitter> particleToEmit;  // the skid emitter for the present surface
    bool useSkidmarks = false;            // the present surface takes skid marks
    std::vector<std::string> wheelParticleChildren;  // names of the skid emitters made under this wheel

    // Suspension spring and damper (the target position kept), wheel mass, spin damping 5.
    void SetupWheelPhysics(float mass, float spring, float damper);

    void Start() override;
    void Update() override;

private:
    // Applies one surface record to this wheel (the same for material and terrain surfaces).
    template <class Surface>
    void ApplySurface(const Surface& surface);
};
