/*
 * Runs the frame loop and ties the back-end, runtime, audio and live services together. Run
 * repeats Step, which takes a frame from the back-end, passes its time to the input, ticks the
 * runtime and then advances the audio. Drawing and service callbacks come from the runtime through
 * two hooks set in the constructor. Application's static calls reach the engine through g_engine.
 */
#include "platform/app/Engine.h"

#include "platform/app/Application.h"
#include "platform/net/HttpClient.h"
#include "platform/sdk/AdNetworks.h"
#include "platform/sdk/StandInGameServices.h"
#include "platform/sdk/StandInPushService.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"

namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(std::unique_ptr<Backend> backend, std::unique_ptr<KeyValueStore> store)
    : store_(store ? std::move(store) : KeyValueStore::InMemory()),
      ads_(std::make_unique<AdNetworks>()),
      backend_(std::move(backend)) {
    g_engine = this;
    Prefs::Use(store_.get());
    runtime_.onRender = [this] { backend_->Present(); };
    runtime_.onServices = [this] {
        // The pointers are tested instead of calling the accessors, which would create a service
        // merely to pump it.
        if (http_) http_->Pump();
        ads_->Pump(runtime_.clock().unscaledTimeAsDouble());
        if (gameServices_) gameServices_->Pump();
        if (push_) push_->Pump();
    };
}

Engine::~Engine() {
    // Both hooks reach members through this, and backend_ is destroyed before runtime_, so they
    // are cleared first.
    runtime_.onRender = nullptr;
    runtime_.onServices = nullptr;
    // If an engine built later has taken over the pointer, it stays registered when this one goes.
    if (g_engine == this) g_engine = nullptr;
    // The store detaches itself from Prefs when it is destroyed, after the runtime.
}

Engine* Engine::instance() { return g_engine; }

HttpClient& Engine::http() {
    if (!http_) http_ = std::make_unique<HttpClient>();
    return *http_;
}

StandInGameServices& Engine::gameServices() {
    if (!gameServices_)
        gameServices_ = std::make_unique<StandInGameServices>(store_->persistent() ? store_->path() : std::filesystem::path());
    return *gameServices_;
}

StandInPushService& Engine::push() {
    if (!push_) {
        StandInPushService::Settings settings;
        settings.serverUrl = serviceOptions_.pushUrl;
        if (store_->persistent()) settings.outboxFile = store_->path().parent_path() / PushOutbox::kFileName;
        // The client is passed as a function, so http() runs only when the service asks for it.
        push_ = std::make_unique<StandInPushService>(
            settings, [this]() -> HttpClient& { return http(); }, [this] { return WallClockNow(); });
    }
    return *push_;
}

std::chrono::system_clock::time_point Engine::WallClockNow() const {
    return serviceOptions_.now.value_or(std::chrono::system_clock::now());
}

bool Engine::Step() {
    double realDelta = 0;
    if (!backend_->BeginFrame(realDelta)) {
        quit_ = true;
        return false;
    }
    // The back-end has queued this frame's events; they show from the first fixed step on.
    input_.BeginFrame(realDelta);
    runtime_.Tick(realDelta);
    audio_->Update(realDelta);
    ++framesRun_;
    // A Quit during the tick shows here, after the frame's audio update and count.
    return !quit_;
}

int Engine::Run(std::optional<std::uint64_t> maxFrames) {
    const auto start = std::chrono::steady_clock::now();
    // framesRun_ counts over the engine's life, so the limit is a total: after Run(100), Run(150)
    // adds 50 frames and another Run(100) adds none.
    while (!quit_ && (!maxFrames || framesRun_ < *maxFrames))
        if (!Step()) break;
    wallSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return exitCode_;
}

bool Engine::StartAudio(const std::optional<std::filesystem::path>& wavFile, std::string& error) {
    std::unique_ptr<AudioSystem> audio;
    if (wavFile) {
        audio = AudioSystem::ForWavFile(*wavFile, error);
        if (!audio) return false;
    } else {
        audio = backend_->headless() ? AudioSystem::Silent() : AudioSystem::ForDevice();
    }
    UseAudio(std::move(audio));
    return true;
}

void Engine::UseAudio(std::unique_ptr<AudioSystem> audio) {
    // The old system is gone before a silent one is built; null never stays in audio_, which Step
    // dereferences unchecked.
    audio_.reset();
    audio_ = audio ? std::move(audio) : AudioSystem::Silent();
}

void Engine::Quit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

void Application::Quit(int exitCode) {
    if (g_engine) g_engine->Quit(exitCode);
}

bool Application::isHeadless() { return !g_engine || g_engine->backend().headless(); }

bool Application::isMobilePlatform() {
#if defined(__ANDROID__)
    return true;
#else
    return false;
#endif
}
