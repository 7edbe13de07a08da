// rickshaw-rally: opens the profile, registers the game's scenes with the engine and runs it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <iostream>

#include "common/SceneNames.h"
#include "platform/app/CommandLine.h"
#include "platform/app/DesktopUrlOpener.h"
#include "platform/app/Engine.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/app/ServiceOptions.h"
#include "platform/app/SdlClipboard.h"
#include "platform/app/SdlInputBridge.h"
#include "platform/app/WindowedBackend.h"
#include "platform/render/ForwardRenderer.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProfileLocation.h"
#include "profile/ProfileDump.h"
#include "scenes/AutoPlay.h"
#include "scenes/DemoRace.h"
#include "scenes/GameScenes.h"
#include "scenes/MenuSprites.h"
#include "scenes/ScriptedRace.h"
#include "scenes/ServicesDump.h"
#include "scenes/TrackPictures.h"

namespace {
// The names declared here are the strings that main and RunScriptedRace look up later, so renaming
// an option means changing its lookups and, for a race option, kRaceOnlyOptions too. Ranges in the
// help text are not enforced here; the IntValue calls check them when the values are read.
CommandLine DeclareOptions() {
    CommandLine cl;
    cl.AddFlag("help", "show this help and exit");
    cl.AddFlag("verbose", "also print information lines on standard error (warnings and errors always show)");
    cl.AddFlag("headless", "run without a window or sound device, as fast as the CPU allows");
    cl.AddOption("frames", "N", "stop after N frames");
    cl.AddOption("screenshot", "FILE", "write the window's picture after the last of --frames N frames to FILE (PNG)");
    cl.AddOption("scene", "NAME", "start in scene NAME instead of the boot scene (see --list-scenes)");
    cl.AddOption("seed", "N", "seed the random generator, so a headless run repeats exactly");
    // The help shows the same DefaultProfileDirectory() that main falls back on when --profile is
    // absent.
    cl.AddOption("profile", "DIR", "keep the player's profile in DIR (default: " + DefaultProfileDirectory().string() + ")");
    cl.AddFlag("dump-profile", "print every stored profile key with its type and value as JSON and exit");
    cl.AddFlag("dump-services", "boot through the boot scene (with --headless) until the remote configuration has been read, print the live services' settings as JSON and exit");
    cl.AddFlag("list-scenes", "print the registered scenes in build order and exit");
    cl.AddFlag("demo", "run a headless demo race and print its result");
    cl.AddFlag("race", "run one scripted race (with --headless) and write its report");
    cl.AddOption("race-type", "TYPE", "race type of --race: Circuit, LapKnockout, TimeTrial, SpeedTrap, Checkpoints, Elimination, Drift");
    cl.AddOption("laps", "N", "laps of --race");
    cl.AddOption("opponents", "N", "computer racers of --race");
    cl.AddOption("ai-difficulty", "LEVEL", "computer racers' difficulty of --race: Easy, Medium, Hard or Custom");
    cl.AddOption("mode", "MODE", "career race of --race: the game mode, Circuit, LapKnockout or Checkpoints (with --level)");
    cl.AddOption("level", "N", "career race of --race: level N (1 to 30) of --mode, started from the level page, paid on the results page");
    cl.AddFlag("quick", "quick race of --race: --scene, --race-type, --laps, --opponents and --ai-difficulty set on the garage's quick-race page, then raced");
    cl.AddFlag("autopilot", "the player's rickshaw drives itself");
    cl.AddOption("audio-out", "FILE", "record everything the run plays to FILE (WAV, 16-bit stereo 48 kHz) in step with its frames, window or not");
    cl.AddFlag("verify-replay", "after --race, play the race back and report how exactly playback matches the recording");
    cl.AddOption("report", "FILE", "where --race writes its JSON report ('-' for standard output, the default)");
    ServiceOptions::Declare(cl);
    return cl;
}

// Prints the reason and returns 2, so a caller can write return Fail(...) and end the program with
// that code. A race that runs out of simulated time returns 3 instead, which lets a script tell
// the two apart.
int Fail(const std::string& message) {
    std::cerr << "rickshaw-rally: " << message << "\n";
    return 2;
}

// Turns the command line into ScriptedRace::Options, runs the race and writes the report. Returns
// 0 for a completed race, 2 for a refused option, a race that gave no report or an unwritable
// report, and 3 for a race still running at the time limit. Laps and opponents are assigned only
// when given, so otherwise the defaults of ScriptedRace::Options stand.
int RunScriptedRace(const CommandLine& cl, Engine& engine, long long seed) {
    ScriptedRace::Options options;
    options.scene = cl.Value("scene").value_or(options.scene);
    options.raceType = cl.Value("race-type");
    options.difficulty = cl.Value("ai-difficulty");
    options.autopilot = cl.Has("autopilot");
    options.quick = cl.Has("quick");
    options.verifyReplay = cl.Has("verify-replay");
    // A negative seed means --seed was not given. The race then takes 1 rather than a random
    // value, so two runs without --seed start from the same one.
    options.seed = seed >= 0 ? static_cast<std::uint64_t>(seed) : 1;
    std::string error;
    long long laps = 0, opponents = 0;
    if (cl.Has("laps")) {
        // The upper bound keeps the value well inside int, so the narrowing cast below loses
        // nothing.
        if (!cl.IntValue("laps", 1, 1000, laps, error)) return Fail(error);
        options.laps = static_cast<int>(laps);
    }
    if (cl.Has("opponents")) {
        // Zero is allowed here, unlike for laps: the player may race alone.
        if (!cl.IntValue("opponents", 0, 99, opponents, error)) return Fail(error);
        options.opponents = static_cast<int>(opponents);
    }
    // A career race: --level selects it and --mode only refines it, with Circuit when left out.
    // Options that would change the race are refused rather than silently ignored.
    if (cl.Has("level")) {
        long long level = 0;
        if (!cl.IntValue("level", 1, 30, level, error)) return Fail(error);
        options.level = static_cast<int>(level);
        options.mode = cl.Value("mode").value_or("Circuit");
        if (cl.Has("scene") || cl.Has("race-type") || cl.Has("laps") || cl.Has("opponents") || cl.Has("ai-difficulty"))
            return Fail("--level races the level as the career sets it: it takes no --scene, --race-type, --laps, --opponents or --ai-difficulty");
        if (options.quick) return Fail("--quick and --level are two ways into a race: choose one");
    } else if (cl.Has("mode")) {
        // Reached only without --level, where a mode alone would have no effect.
        return Fail("--mode needs --level N");
    }
    // The comparison is exact, so "hard" is refused while "Hard" passes.
    if (options.difficulty && *options.difficulty != "Easy" && *options.difficulty != "Medium" &&
        *options.difficulty != "Hard" && *options.difficulty != "Custom")
        return Fail("--ai-difficulty must be Easy, Medium, Hard or Custom, not '" + *options.difficulty + "'");
    // An empty result means there is no race to report on, and error says why. A race that merely
    // ran out of time still yields a report, with "completed" false.
    const auto report = ScriptedRace::Run(engine, options, error);
    if (!report) return Fail(error);
    const std::string target = cl.Value("report").value_or("-");
    if (target == "-") {
        std::cout << report->dump(2) << "\n";
    } else {
        std::ofstream file(target);
        // One test covers both failures: a file that did not open leaves the stream failed, and
        // writing to it keeps it so.
        if (!(file << report->dump(2) << "\n")) return Fail("cannot write the report to " + target);
    }
    if (!(*report)["completed"].get<bool>()) {
        // The report is written all the same: it shows how far each racer got.
        std::string running;
        // Collects the racers that neither finished nor were knocked out, separated by commas; the
        // first name gets no comma because the string is still empty.
        for (const auto& racer : (*report)["racers"])
            if (!racer["finished"].get<bool>() && !racer["knockedOut"].get<bool>())
                running += (running.empty() ? "" : ", ") + racer["name"].get<std::string>();
        std::cerr << "rickshaw-rally: the race did not end within " << options.maxSimulatedSeconds
                  << " simulated seconds; still racing: " << (running.empty() ? "nobody" : running) << "\n";
        return 3;
    }
    return 0;
}

// Options that mean something only to a scripted race.
constexpr const char* kRaceOnlyOptions[] = {"race-type", "laps", "opponents", "ai-difficulty", "mode",
                                            "level", "quick", "report", "verify-replay"};
}  // namespace

// Works in stages: options are checked, the profile opened, a backend chosen, the engine built and
// the scenes registered, and then one way of running is picked. Requests that need less, such as
// --help or --dump-profile, return as early as they can.
int main(int argc, char** argv) {
    CommandLine cl = DeclareOptions();
    std::string error;
    if (!cl.Parse(argc, argv, error)) return Fail(error);
    if (cl.Has("verbose")) Log::SetStderrLevel(LogLevel::Info);
    // Answered before the combination checks, so --help --laps 3 prints the help instead of
    // complaining that --race is missing.
    if (cl.Has("help")) {
        std::cout << cl.HelpText("rickshaw-rally [options]",
                                 "Rickshaw Rally: race a three-wheeled auto-rickshaw against computer racers.");
        return 0;
    }
    if (!cl.Has("race"))
        for (const char* name : kRaceOnlyOptions)
            if (cl.Has(name)) return Fail("--" + std::string(name) + " applies to a scripted race only: add --race --headless");
    // Both ranges start at 0, which leaves -1 free to mean that the option was not given. Later
    // code tests the sign for this.
    long long frames = -1, seed = -1;
    if (!cl.IntValue("frames", 0, 1'000'000'000, frames, error) || !cl.IntValue("seed", 0, INT64_MAX, seed, error))
        return Fail(error);
    ServiceOptions services;
    if (!ServiceOptions::Read(cl, services, error)) return Fail(error);

    const std::filesystem::path profileDir = cl.Value("profile") ? std::filesystem::path(*cl.Value("profile"))
                                                                 : DefaultProfileDirectory();
    if (cl.Has("dump-profile")) {
        // A reader: it works while a game has the profile open, and changes nothing.
        KeyValueStore::Options readOnly;
        readOnly.readOnly = true;
        std::cout << DumpProfileJson(*KeyValueStore::Open(profileDir, readOnly)) << "\n";
        return 0;
    }
    // Opened for writing only after the read-only dump has had its chance to return. The engine
    // takes ownership below, and store is null from then on.
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(profileDir);

    const std::optional<std::string> screenshot = cl.Value("screenshot");
    // --frames 0 is a valid budget but has no last frame to picture, and a missing --frames is -1;
    // this test refuses both.
    if (screenshot && frames < 1) return Fail("--screenshot needs --frames N (N at least 1)");

    std::unique_ptr<Backend> backend;
    // Does not own the window: the backend does, and later the engine. Null means the run has no
    // window, which the code below relies on.
    WindowedBackend* window = nullptr;
    if (cl.Has("dump-services") && !cl.Has("headless")) return Fail("--dump-services needs --headless");
    if (!cl.Has("headless") && !cl.Has("demo") && !cl.Has("list-scenes") && !cl.Has("race")) {
        std::string reason;
        if (auto opened = WindowedBackend::Create({}, reason)) {
            // Taken before the move, which leaves opened null.
            window = opened.get();
            backend = std::move(opened);
        } else if (frames < 0) {
            // Without a frame budget a windowless game would run unseen until killed.
            return Fail("cannot open a window: " + reason +
                        "; use --headless (with --frames N, --race or --demo) to run without one");
        } else {
            Log::Warning("Cannot open a window: " + reason + "; running the " + std::to_string(frames) +
                         " frames headless.");
        }
    }
    // Catches --headless as well as a window that failed to open and fell back to headless.
    if (screenshot && !window) return Fail("--screenshot needs a window, and none is open");
    if (!backend) backend = std::make_unique<HeadlessBackend>();
    Engine engine(std::move(backend), std::move(store));
    engine.serviceOptions() = services;
    const std::optional<std::string> audioOut = cl.Value("audio-out");
    if (!engine.StartAudio(audioOut ? std::optional<std::filesystem::path>(*audioOut) : std::nullopt, error)) return Fail(error);
    // Declared after the engine, so it lets go of the window before the window closes.
    std::unique_ptr<SdlInputBridge> windowInput;
    if (window) {
        windowInput = std::make_unique<SdlInputBridge>(*window, engine.input().feed(), engine.runtime().scenes());
        // The level cards show the tracks as drawn, and the menus' pictures reach the interface.
        TrackPictures::UseRenderer(&window->renderer());
        MenuSprites::UseOverlay(&window->renderer().ui());
        engine.input().SetTiltEmulation(true);  // a desktop has no accelerometer
        // Links open in the desktop's browser and sharing copies to its clipboard; a headless run
        // reaches neither.
        engine.UseUrlOpener(std::make_unique<DesktopUrlOpener>());
        engine.UseClipboard(std::make_unique<SdlClipboard>());
    }
    // Comes before listing or loading, since both work on the registered scenes.
    GameScenes::Register(engine.runtime().scenes(), engine.runtime().resources());

    if (cl.Has("list-scenes")) {
        const auto names = engine.runtime().scenes().SceneNames();
        for (size_t i = 0; i < names.size(); ++i) std::cout << i << " " << names[i] << "\n";
        return 0;
    }

    // Seeded before a scene loads, so its set-up already draws from this seed. Without --seed the
    // value differs from run to run, while the demo and the scripted race are handed fixed
    // defaults of their own.
    Random::InitState(seed >= 0 ? static_cast<uint64_t>(seed) : static_cast<uint64_t>(std::random_device{}()));
    if (cl.Has("demo")) return DemoRace::Run(engine, seed >= 0 ? static_cast<uint64_t>(seed) : DemoRace::kDefaultSeed, std::cout);
    if (cl.Has("race")) return RunScriptedRace(cl, engine, seed);
    if (cl.Has("dump-services")) return ServicesDump::Run(engine, std::cout);

    const std::string startScene = cl.Value("scene").value_or(SceneNames::Boot);
    if (!engine.runtime().scenes().LoadSceneNow(startScene)) return Fail("there is no scene named '" + startScene + "'");
    // Needs the loaded scene, because the driver object is created in the active one. A scripted
    // race has returned by now and gets its autopilot through its options.
    if (cl.Has("autopilot")) engine.runtime().scenes().activeScene().CreateObject("AutoPlay")->AddComponent<AutoPlay>();
    if (screenshot) {
        // The picture of the last frame is taken just before that frame is shown.
        engine.Run(static_cast<uint64_t>(frames - 1));
        window->RequestScreenshot(*screenshot);
        // Passes the whole budget again, not 1: with --frames 10 the call before the request gets
        // 9 and this one gets 10.
        const int code = engine.Run(static_cast<uint64_t>(frames));
        // A missing picture turns even a successful run into a failure.
        if (!window->screenshotSaved()) return Fail("no screenshot was written to " + *screenshot);
        return code;
    }
    // --frames 0 still counts as a budget; only a missing --frames runs without one.
    return frames >= 0 ? engine.Run(static_cast<uint64_t>(frames)) : engine.Run();
}
