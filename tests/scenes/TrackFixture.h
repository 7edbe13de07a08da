/*
 * Gives tests a runtime with in-memory preferences and a fixed random seed, and turns a track
 * layout into a running scene. Load registers, loads and ticks once; the accessors then look
 * things up in whichever scene is active, so references taken before another Load must not be
 * kept.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "content/RacerNamesContent.h"
#include "scenes/RacerTemplates.h"
#include "content/TrackData.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "race/WaypointCircuit.h"
#include "scenes/TrackBuilder.h"
#include "scenes/TrackCentreLine.h"

// A live scene built by the track builder from a track's data, after its first frame.
class TrackFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    TrackFixture() {
        Prefs::Use(store.get());
        Random::InitState(7);
        RacerNamesContent::Register(runtime.resources());
        RacerTemplates::Register(runtime.resources());
    }
    // Runs before the members are destroyed, so Prefs lets go of the store while it still exists.
    ~TrackFixture() override { Prefs::Use(nullptr); }

    void Load(const TrackLayout& layout) {
        const std::string name = "Track" + std::to_string(++built_);
        // The layout is captured by value, so a test may change its own afterwards.
        runtime.scenes().Register(name, [layout](Scene& scene) { TrackBuilder::Build(scene, layout); });
        ASSERT_TRUE(runtime.scenes().LoadSceneNow(name));
        Step();
    }
    void Step() { runtime.Tick(kStep); }

    Scene& scene() { return runtime.scenes().activeScene(); }
    Object& Named(const std::string& name) {
        Object* o = scene().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    WaypointCircuit& circuit() { return *Named("Path").GetComponent<WaypointCircuit>(); }

    std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
    Runtime runtime;
    TrackLayout track = TrackData::Track(1);
    // Built once from the default track; assigning to track later does not update it.
    TrackCentreLine line{track.centreLine};

private:
    int built_ = 0;
};
