#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/RandomGenerator.h"
#include "platform/core/Vector3.h"
#include "platform/render/Material.h"

// Camera-facing particles: dust puffs, nitro flames, sparks. Particles are born at the object
// (inside shapeRadius), fly out in a cone around its forward axis, fall with gravity, and grow or
// shrink and change colour linearly over their life. Simulated on game time in Update, so a paused
// game freezes them. Its own seeded generator keeps it from disturbing the game's random sequence.
class ParticleEmitter : public Component {
public:
    struct Particle {
        Vector3 position;  // world units; world space, or the object's space when !worldSpace
        Vector3 velocity;  // units per second, same space
        float age = 0;       // seconds lived
        float lifetime = 1;  // seconds it lives
    };

    // --- emission ---
    bool playOnAwake = true;   // starts playing before its first update
    bool loop = true;          // false: emission stops after duration seconds of playing
    float duration = 5;        // seconds, for !loop
    bool emissionEnabled = true;  // the continuous stream (emissionRate); Emit works regardless
    float emissionRate = 10;   // particles per second while playing
    int burstCount = 0;        // particles emitted at once by Play
    int maxParticles = 200;    // alive at once; extra births are dropped

    // --- each particle ---
    float startLifetime = 1;   // seconds
    float startSpeed = 2;      // units per second
    float startSize = 0.5f;    // edge of the square, world units
    float endSize = 1;         // at the end of its life
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};  // fades out by default
    float coneAngle = 20;      // degrees of spread around the forward axis (0: a straight jet)
    float shapeRadius = 0;     // born anywhere within this distance of the object
    Vector3 gravity;           // world units per second², e.g. (0, -9.81, 0) for sparks
    bool worldSpace = true;    // particles stay where they were born when the object moves
    std::shared_ptr<Material> material;  // null: a soft round puff, alpha-blended
    std::uint32_t seed = 1;    // the emitter's own random sequence

    void Play();
    // Stops emitting; the particles alive live out their lives.
    void Stop();
    // Removes every particle.
    void Clear();
    // count particles at once, playing or not.
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    // True while playing or while particles are alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Position of a particle in world units, its size and colour at its age.
    Vector3 WorldPosition(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    void Start() override;
    void Update() override;
    // Advances by dt seconds (Update uses the frame's game time).
    void Simulate(float dt);

private:
    void EmitOne();

    std::vector<Particle> particles_;
    RandomGenerator random_;
    bool seeded_ = false;
    bool playing_ = false;
    float playTime_ = 0;         // seconds since Play
    float emitAccumulator_ = 0;  // fractional particles owed to the stream
};
