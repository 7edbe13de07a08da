#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/Backend.h"

struct SDL_Window;
union SDL_Event;
class ForwardRenderer;

// A desktop window with an OpenGL 3.3 core context (used within the GLES 3.0 subset) and a real
// clock. Each frame it pumps the window's events (closing the window quits; F11 switches full
// screen; every event also goes to the event handler), and at the render point draws the live
// scenes with the forward renderer and shows the picture. One at a time per process.
class WindowedBackend : public Backend {
public:
    struct Settings {
        std::string title = "Rickshaw Rally";
        int width = 1280, height = 720;  // the window's size in screen units at start
        bool fullScreen = false;
        bool vsync = true;  // wait for the display between frames (where the driver can)
    };

    // The window, or null with the reason in error when no display, window or OpenGL 3.3 context
    // can be had.
    static std::unique_ptr<WindowedBackend> Create(const Settings& settings, std::string& error);
    ~WindowedBackend() override;
    WindowedBackend(const WindowedBackend&) = delete;
    WindowedBackend& operator=(const WindowedBackend&) = delete;

    bool BeginFrame(double& realDelta) override;
    void Present() override;
    bool headless() const override { return false; }

    void SetFullScreen(bool fullScreen);
    bool fullScreen() const;
    // Size of the picture in pixels (may differ from the window's size on high-density screens).
    int drawableWidth() const;
    int drawableHeight() const;

    // The next Present writes its picture to pngPath before showing it.
    void RequestScreenshot(std::string pngPath) { screenshotPath_ = std::move(pngPath); }
    // True once a requested screenshot has been written.
    bool screenshotSaved() const { return screenshotSaved_; }

    // The input layer's hook: receives every window event, after the back-end's own handling.
    void SetEventHandler(std::function<void(const SDL_Event&)> handler) { eventHandler_ = std::move(handler); }

    ForwardRenderer& renderer() { return *renderer_; }
    SDL_Window* window() const { return window_; }

private:
    WindowedBackend(SDL_Window* window, void* context);

    SDL_Window* window_;
    void* context_;  // the SDL_GLContext
    std::unique_ptr<ForwardRenderer> renderer_;
    std::uint64_t lastCounter_ = 0;  // performance counter at the previous frame, 0 before the first
    std::optional<std::string> screenshotPath_;
    bool screenshotSaved_ = false;
    std::function<void(const SDL_Event&)> eventHandler_;
};
