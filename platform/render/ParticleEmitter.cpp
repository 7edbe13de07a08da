/*
 * Keeps the live particles in one unordered array and steps them by time. Play resets the clock
 * and fires the burst; Update then hands the frame's time to Simulate, which ages and moves the
 * living before adding the stream's newborns. Births from burst, stream or direct Emit calls all
 * pass through EmitOne, which applies the cap. Size and colour are worked out from age when asked
 * for.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {
// Copies of one template would otherwise all draw the same pattern; the n-th emitter of the
// runtime to start mixes n into its seed, which repeats from run to run as long as creation order
// does.
struct EmittersSeeded {
    // Raised at an emitter's first birth, so the first one mixes in 1.
    std::uint32_t count = 0;
};
constexpr float kTwoPi = 2 * MathUtil::PI;
}  // namespace

void ParticleEmitter::Start() {
    // If Play was called earlier, a second call here would repeat the burst.
    if (playOnAwake && !playing_) Play();
}

void ParticleEmitter::Play() {
    playing_ = true;
    playTime_ = 0;
    emitAccumulator_ = 0;
    Emit(burstCount);
}

void ParticleEmitter::Stop() { playing_ = false; }

void ParticleEmitter::Clear() {
    particles_.clear();
    // Drops the fraction owed as well, but leaves playing_ alone: a playing emitter fills up
    // again.
    emitAccumulator_ = 0;
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleEmitter::EmitOne() {
    // Comes before the random draws, so a dropped birth does not advance the sequence.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    if (!seeded_) {
        // Seeding waits for the first birth, so seed can be set until then; later changes have no
        // effect.
        random_.InitState(seed ^ (0x9E3779B9u * ++Runtime::currentState<EmittersSeeded>().count));
        seeded_ = true;
    }
    // A direction uniform over the spherical cap of the cone, around +Z.
    const float cosCone = std::cos(std::clamp(coneAngle, 0.0f, 180.0f) * MathUtil::Deg2Rad);
    // Equal steps in height cover equal areas of a sphere, hence the draw is on the cosine. With a
    // 90 degree cone, a draw of 0.5 gives cosine 0.5, which is 60 degrees.
    const float cosTheta = 1 - random_.value() * (1 - cosCone);
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = random_.value() * kTwoPi;
    const Vector3 direction{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};

    Vector3 offset;
    if (shapeRadius > 0) {
        const float z = random_.Range(-1.0f, 1.0f), a = random_.value() * kTwoPi;
        const float r = std::sqrt(std::max(0.0f, 1 - z * z));
        // The cube root spreads births evenly through the ball: a draw of 0.125 lands at half the
        // radius, which encloses an eighth of the volume.
        offset = Vector3{r * std::cos(a), r * std::sin(a), z} * (shapeRadius * std::cbrt(random_.value()));
    }

    Particle p;
    // Stays above zero because SizeOf and ColorOf divide by it.
    p.lifetime = std::max(1e-3f, startLifetime);
    if (worldSpace) {
        p.position = transform().TransformPoint(offset);
        p.velocity = transform().TransformDirection(direction) * startSpeed;
    } else {
        p.position = offset;
        p.velocity = direction * startSpeed;
    }
    particles_.push_back(p);
}

void ParticleEmitter::Update() { Simulate(Time::deltaTime()); }

void ParticleEmitter::Simulate(float dt) {
    if (dt <= 0) return;
    if (playing_) {
        playTime_ += dt;
        // The step that reaches duration already emits no stream.
        if (!loop && playTime_ >= duration) playing_ = false;
    }
    // Found anew on each call, since the object may have turned.
    const Vector3 g = worldSpace ? gravity : transform().InverseTransformDirection(gravity);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, and i stays put so that it gets its own step next.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (playing_ && emissionEnabled && emissionRate > 0) {
        emitAccumulator_ += emissionRate * dt;
        // Whole particles are born and the fraction carries over: 10 per second at 0.25 s owes
        // 2.5, so 2 now and 3 next time.
        const int due = static_cast<int>(emitAccumulator_);
        emitAccumulator_ -= static_cast<float>(due);
        Emit(due);
    }
}

Vector3 ParticleEmitter::WorldPosition(const Particle& p) const {
    return worldSpace ? p.position : transform().TransformPoint(p.position);
}

float ParticleEmitter::SizeOf(const Particle& p) const {
    const float t = p.age / p.lifetime;
    return startSize + (endSize - startSize) * t;
}

Color ParticleEmitter::ColorOf(const Particle& p) const { return Color::Lerp(startColor, endColor, p.age / p.lifetime); }
