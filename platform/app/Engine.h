#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/Backend.h"
#include "platform/app/Clipboard.h"
#include "platform/app/ServiceOptions.h"
#include "platform/app/UrlOpener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"

class AdNetworks;
class StandInGameServices;
class HttpClient;
class StandInPushService;
class KeyValueStore;

// The main loop: asks the back-end for frames and runs them on the runtime until the player
// quits, the game calls Application::Quit, or the frame budget is spent.
//
// It also owns the live services' engine side: the HTTP client, the ad networks and the game
// services, whose results and callbacks it delivers once a frame at the runtime's services step
// (after Start, before the physics steps; see Runtime), and the command-line settings the game
// reads for them.
class Engine {
public:
    Engine(std::unique_ptr<Backend> backend, std::unique_ptr<KeyValueStore> store);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* instance();

    Runtime& runtime() { return runtime_; }
    InputSystem& input() { return input_; }
    Backend& backend() { return *backend_; }
    KeyValueStore& store() { return *store_; }
    // Started on first use (its worker thread is not needed by most tests and tools).
    HttpClient& http();
    AdNetworks& ads() { return *ads_; }
    // The game-services account, kept in the profile's database (in memory when the profile is
    // not saved). Opened on first use.
    StandInGameServices& gameServices();
    // The push service, made on first use from the service options as they are then: it posts to
    // the --push-url server, or keeps an outbox beside the profile (in memory for a profile that
    // is not saved).
    StandInPushService& push();
    ServiceOptions& serviceOptions() { return serviceOptions_; }
    // The wall clock (UTC): the --now time when one was given (it stands still for the run, so
    // a headless run repeats exactly), else the system's clock.
    std::chrono::system_clock::time_point WallClockNow() const;
    AudioSystem& audio() { return *audio_; }
    // Links and the clipboard: by default neither reaches the system (a desktop run puts in
    // DesktopUrlOpener and SdlClipboard, tests their recording stand-ins). Null puts the default back.
    UrlOpener& urlOpener() { return *urlOpener_; }
    Clipboard& clipboard() { return *clipboard_; }
    void UseUrlOpener(std::unique_ptr<UrlOpener> opener) { urlOpener_ = opener ? std::move(opener) : std::make_unique<UrlOpener>(); }
    void UseClipboard(std::unique_ptr<Clipboard> clipboard) { clipboard_ = clipboard ? std::move(clipboard) : std::make_unique<Clipboard>(); }

    // Chooses where sound goes; call it before the first scene loads. With wavFile: everything
    // played is recorded there (16-bit stereo 48 kHz) in step with the frames' seconds, window or
    // not. Otherwise a window plays on the default sound device (silent, with one warning, when
    // there is none) and a headless run stays silent. Until called the engine is silent. False
    // with the reason when the recording cannot be made.
    bool StartAudio(const std::optional<std::filesystem::path>& wavFile, std::string& error);
    // Replaces the audio system (tests and tools that take the mix themselves).
    void UseAudio(std::unique_ptr<AudioSystem> audio);

    // Runs frames; maxFrames limits them (none: until quit). Returns the exit code.
    int Run(std::optional<std::uint64_t> maxFrames = std::nullopt);
    // Runs exactly one frame (tests, tools).
    bool Step();
    void Quit(int exitCode);
    bool quitRequested() const { return quit_; }

    std::uint64_t framesRun() const { return framesRun_; }
    // Wall-clock seconds spent inside Run.
    double wallSeconds() const { return wallSeconds_; }

private:
    // Destroyed in reverse order: the back-end first (it feeds the input), the profile last, so
    // components may still write to it while their scenes are torn down.
    std::unique_ptr<KeyValueStore> store_;
    // The services outlive the runtime: a page or a callback being torn down with a scene may
    // still reach them.
    ServiceOptions serviceOptions_;
    std::unique_ptr<AdNetworks> ads_;
    std::unique_ptr<StandInGameServices> gameServices_;
    // Before the HTTP client, which goes first and so never answers a destroyed push service.
    std::unique_ptr<StandInPushService> push_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<UrlOpener> urlOpener_ = std::make_unique<UrlOpener>();
    std::unique_ptr<Clipboard> clipboard_ = std::make_unique<Clipboard>();
    Runtime runtime_;
    // Before the runtime goes, so the recording ends with the last frame.
    std::unique_ptr<AudioSystem> audio_ = AudioSystem::Silent();
    InputSystem input_;
    std::unique_ptr<Backend> backend_;
    bool quit_ = false;
    int exitCode_ = 0;
    std::uint64_t framesRun_ = 0;
    double wallSeconds_ = 0;
};
