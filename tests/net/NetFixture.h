#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/app/Engine.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/net/HttpClient.h"
#include "platform/store/KeyValueStore.h"
#include "tests/support/EngineRun.h"

// A headless engine, as the game runs it: downloads and advert callbacks reach the test from its
// frames.
class NetTest : public ::testing::Test {
protected:
    NetTest() : engine(std::make_unique<HeadlessBackend>(), nullptr) {
        engine.runtime().scenes().Register("Empty", [](Scene&) {});
        engine.runtime().scenes().LoadSceneNow("Empty");
    }

    // Runs frames until done() holds or `seconds` of wall time have passed; false on time-out.
    bool RunUntil(const std::function<bool()>& done, double seconds = 20) { return RunEngineUntil(engine, done, seconds); }

    // Runs n frames (1/60 s of real time each, to the engine).
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }

    // One download, run to its callback.
    HttpResponse Fetch(HttpRequest request) {
        HttpResponse result;
        bool done = false;
        engine.http().Get(std::move(request), [&](const HttpResponse& r) {
            result = r;
            done = true;
        });
        EXPECT_TRUE(RunUntil([&] { return done; })) << "no answer in time";
        return result;
    }
    HttpResponse Fetch(const std::string& url) {
        HttpRequest request;
        request.url = url;
        return Fetch(std::move(request));
    }

    Engine engine;
};
