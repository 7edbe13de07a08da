/*
 * Drives an emitter in two ways: through the runtime's ticks, as a game would, to check streaming,
 * pausing, stopping and bursts over time, and through direct Simulate calls, to check exact
 * positions, sizes and colours. Each test gets its own Runtime and sets the emitter's fields after
 * adding it, which works because playing on awake begins with the first tick and not with
 * AddComponent.
 */
#include "platform/render/ParticleEmitter.h"

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {
class ParticleEmitterTest : public ::testing::Test {
protected:
    ParticleEmitter* AddEmitter() { return runtime.scenes().activeScene().CreateObject("Dust")->AddComponent<ParticleEmitter>(); }
    void RunFor(float seconds) {
        // Adding 0.5 rounds to the nearest count of 10 ms frames, so 0.3 gives 30 even if the
        // float product falls slightly short.
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) runtime.Tick(0.01);
    }
    Runtime runtime;
};
}  // namespace

TEST_F(ParticleEmitterTest, StreamsAtItsRateOnGameTimeAndLetsParticlesLiveOutTheirLives) {
    ParticleEmitter* dust = AddEmitter();
    dust->emissionRate = 20;
    dust->startLifetime = 0.5f;
    EXPECT_FALSE(dust->isPlaying());
    RunFor(0.25f);
    EXPECT_TRUE(dust->isPlaying());  // from its first frame
    // 20 a second for 0.25 s is 5. The slack of one covers a birth falling on either side of a
    // frame.
    EXPECT_NEAR(dust->particleCount(), 5, 1);
    RunFor(1);
    EXPECT_NEAR(dust->particleCount(), 10, 1);  // births and deaths balance after one lifetime

    Time::SetTimeScale(0);  // paused: nothing is born, ages or dies
    const auto frozen = dust->particles();
    RunFor(1);
    ASSERT_EQ(dust->particleCount(), static_cast<int>(frozen.size()));
    EXPECT_EQ(dust->particles()[0].age, frozen[0].age);
    Time::SetTimeScale(1);

    // Lifetimes are 0.5 s, so after 0.3 s the youngest particles still live and after 0.6 s none
    // do. Emission being off does not end playing.
    dust->emissionEnabled = false;
    RunFor(0.3f);
    EXPECT_GT(dust->particleCount(), 0);
    RunFor(0.3f);
    EXPECT_EQ(dust->particleCount(), 0);
    EXPECT_TRUE(dust->isPlaying());

    dust->Emit(3);  // by hand, whatever the stream does
    EXPECT_EQ(dust->particleCount(), 3);
    dust->Stop();
    EXPECT_TRUE(dust->isAlive());
    RunFor(0.6f);
    EXPECT_FALSE(dust->isAlive());
}

TEST_F(ParticleEmitterTest, ParticlesFlyAlongTheForwardAxisGrowingAndFading) {
    ParticleEmitter* jet = AddEmitter();
    jet->playOnAwake = false;
    // With no spread the particle goes exactly along forward, so its position can be predicted.
    jet->coneAngle = 0;
    jet->startSpeed = 2;
    jet->startLifetime = 1;
    jet->startSize = 0.2f, jet->endSize = 1.0f;
    jet->startColor = {1, 0.5f, 0, 1}, jet->endColor = {1, 0.5f, 0, 0};
    jet->transform().SetPosition({0, 1, 0});
    jet->transform().SetEulerAngles({0, 90, 0});  // forward is +X
    jet->Emit(1);
    jet->Simulate(0.5f);

    ASSERT_EQ(jet->particleCount(), 1);
    const auto& p = jet->particles()[0];
    // Speed 2 for 0.5 s moves it 1 along +X from {0, 1, 0}.
    EXPECT_NEAR(jet->WorldPosition(p).x, 1, 1e-4f);
    EXPECT_NEAR(jet->WorldPosition(p).y, 1, 1e-4f);
    // At half its life the size is halfway from 0.2 to 1.0, which is 0.6, and alpha is halfway
    // from 1 to 0.
    EXPECT_NEAR(jet->SizeOf(p), 0.6f, 1e-5f);
    EXPECT_NEAR(jet->ColorOf(p).a, 0.5f, 1e-5f);
    EXPECT_NEAR(jet->ColorOf(p).g, 0.5f, 1e-5f);

    jet->gravity = {0, -10, 0};
    // The age reaches 0.75 of a lifetime of 1, so the particle is still there to be read.
    jet->Simulate(0.25f);
    EXPECT_LT(jet->WorldPosition(jet->particles()[0]).y, 1);
}

TEST_F(ParticleEmitterTest, WorldSpaceParticlesStayBehindWhileLocalOnesTravelWithTheEmitter) {
    for (const bool worldSpace : {true, false}) {
        SCOPED_TRACE(worldSpace ? "world space" : "local space");
        ParticleEmitter* e = AddEmitter();
        e->playOnAwake = false;
        e->startSpeed = 0;
        e->worldSpace = worldSpace;
        e->Emit(1);
        // Moved after the emission and with zero start speed, so any difference in x comes from
        // the choice of space.
        e->transform().SetPosition({5, 0, 0});
        e->Simulate(0.1f);
        EXPECT_NEAR(e->WorldPosition(e->particles()[0]).x, worldSpace ? 0 : 5, 1e-4f);
    }
}

TEST_F(ParticleEmitterTest, AOneShotBurstStopsAfterItsDurationAndRespectsTheCap) {
    ParticleEmitter* sparks = AddEmitter();
    sparks->playOnAwake = false;
    sparks->loop = false;
    sparks->duration = 0.5f;
    sparks->emissionRate = 0;
    sparks->burstCount = 5;
    sparks->startLifetime = 2;
    sparks->Play();
    // The burst comes from Play itself, before any frame has run.
    EXPECT_EQ(sparks->particleCount(), 5);
    RunFor(0.6f);
    EXPECT_FALSE(sparks->isPlaying());
    // The 0.5 s duration is over, but the particles live for 2 s.
    EXPECT_TRUE(sparks->isAlive());

    sparks->maxParticles = 20;
    sparks->Emit(100);
    // 5 are still alive, so only 15 of the 100 fit under the cap.
    EXPECT_EQ(sparks->particleCount(), 20);
    sparks->Clear();
    EXPECT_EQ(sparks->particleCount(), 0);
}
