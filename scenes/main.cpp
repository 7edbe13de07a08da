// rickshaw-rally: opens the profile, registers the game's scenes with the engine and runs it.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <iostream>

#include "platform/app/CommandLine.h"
#include "platform/app/Engine.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/app/WindowedBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProfileLocation.h"
#include "profile/ProfileDump.h"
#include "scenes/DemoRace.h"
#include "scenes/GameScenes.h"

namespace {
CommandLine DeclareOptions() {
    CommandLine cl;
    cl.AddFlag("help", "show this help and exit");
    cl.AddFlag("headless", "run without a window or sound device, as fast as the CPU allows");
    cl.AddOption("frames", "N", "stop after N frames");
    cl.AddOption("screenshot", "FILE", "write the window's picture after the last of --frames N frames to FILE (PNG)");
    cl.AddOption("scene", "NAME", "start in scene NAME instead of the boot scene (see --list-scenes)");
    cl.AddOption("seed", "N", "seed the random generator, so a headless run repeats exactly");
    cl.AddOption("profile", "DIR", "keep the player's profile in DIR (default: " + DefaultProfileDirectory().string() + ")");
    cl.AddFlag("dump-profile", "print every stored profile key with its type and value as JSON and exit");
    cl.AddFlag("list-scenes", "print the registered scenes in build order and exit");
    cl.AddFlag("demo", "run a headless demo race and print its result");
    return cl;
}

int Fail(const std::string& message) {
    std::cerr << "rickshaw-rally: " << message << "\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    CommandLine cl = DeclareOptions();
    std::string error;
    if (!cl.Parse(argc, argv, error)) return Fail(error);
    if (cl.Has("help")) {
        std::cout << cl.HelpText("rickshaw-rally [options]",
                                 "Rickshaw Rally: race a three-wheeled auto-rickshaw against computer racers.");
        return 0;
    }
    long long frames = -1, seed = -1;
    if (!cl.IntValue("frames", 0, 1'000'000'000, frames, error) || !cl.IntValue("seed", 0, INT64_MAX, seed, error))
        return Fail(error);

    const std::filesystem::path profileDir = cl.Value("profile") ? std::filesystem::path(*cl.Value("profile"))
                                                                 : DefaultProfileDirectory();
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(profileDir);
    if (cl.Has("dump-profile")) {
        std::cout << DumpProfileJson(*store) << "\n";
        return 0;
    }

    const std::optional<std::string> screenshot = cl.Value("screenshot");
    if (screenshot && frames < 1) return Fail("--screenshot needs --frames N (N at least 1)");

    std::unique_ptr<Backend> backend;
    WindowedBackend* window = nullptr;
    if (!cl.Has("headless") && !cl.Has("demo") && !cl.Has("list-scenes")) {
        std::string reason;
        if (auto opened = WindowedBackend::Create({}, reason)) {
            window = opened.get();
            backend = std::move(opened);
        } else {
            Log::Info("Cannot open a window: " + reason + "; running headless.");
        }
    }
    if (screenshot && !window) return Fail("--screenshot needs a window, and none is open");
    if (!backend) backend = std::make_unique<HeadlessBackend>();
    Engine engine(std::move(backend), std::move(store));
    GameScenes::Register(engine.runtime().scenes(), engine.runtime().resources());

    if (cl.Has("list-scenes")) {
        const auto names = engine.runtime().scenes().SceneNames();
        for (size_t i = 0; i < names.size(); ++i) std::cout << i << " " << names[i] << "\n";
        return 0;
    }

    Random::InitState(seed >= 0 ? static_cast<uint64_t>(seed) : static_cast<uint64_t>(std::random_device{}()));
    if (cl.Has("demo")) return DemoRace::Run(engine, frames > 0 ? static_cast<uint64_t>(frames) : 0, std::cout);

    const std::string startScene = cl.Value("scene").value_or("Boot");
    if (!engine.runtime().scenes().LoadSceneNow(startScene)) return Fail("there is no scene named '" + startScene + "'");
    if (screenshot) {
        // The picture of the last frame is taken just before that frame is shown.
        engine.Run(static_cast<uint64_t>(frames - 1));
        window->RequestScreenshot(*screenshot);
        const int code = engine.Run(static_cast<uint64_t>(frames));
        if (!window->screenshotSaved()) return Fail("no screenshot was written to " + *screenshot);
        return code;
    }
    return frames >= 0 ? engine.Run(static_cast<uint64_t>(frames)) : engine.Run();
}
