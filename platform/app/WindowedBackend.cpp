/*
 * Brings up SDL video, a window, an OpenGL context and the renderer in that order, and takes them
 * down in reverse. Create builds all of it or returns null with a reason. After that, BeginFrame
 * drains the event queue and measures the time since the previous call, and Present draws, takes a
 * requested screenshot and swaps. The picture's size and the full-screen state are passed on to
 * Screen along the way, and Screen's full-screen requests come back through a handler that
 * captures this object.
 */
#include "platform/app/WindowedBackend.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/ForwardRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"

namespace {
// Leaves SDL as it was found: other parts (input, controllers) may hold subsystems of their own.
void ReleaseVideo() {
    // SDL counts the starts of each subsystem, so this gives back one start of video and leaves
    // other users' starts alone. SDL_Quit runs only when no subsystem is left.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}
}  // namespace

std::unique_ptr<WindowedBackend> WindowedBackend::Create(const Settings& settings, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        ReleaseVideo();
        return nullptr;
    }
    // Without a display SDL falls back to drivers whose windows nobody sees; a player would get a
    // game running in the dark. They are used only when asked for by name (SDL_VIDEODRIVER).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER unset, a driver of "dummy" is refused; with the variable set to "dummy"
    // it is accepted.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        error = "SDL found no display, only its '" + driver + "' video driver";
        ReleaseVideo();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    if (settings.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.width, settings.height, flags);
    if (!window) {
        error = std::string("no window: ") + SDL_GetError();
        ReleaseVideo();
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        // Nothing owns the window yet, so each failure up to this point undoes its own steps by
        // hand.
        SDL_DestroyWindow(window);
        ReleaseVideo();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // Not every driver can wait for the display (a virtual X server cannot); frames then simply run free.
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);

    // The context must be current by now, because the constructor makes the renderer. From here
    // the object owns window and context, and returning null below lets its destructor clean up.
    std::unique_ptr<WindowedBackend> backend(new WindowedBackend(window, context));
    if (!backend->renderer_->ready()) {
        error = "the renderer's shaders did not build";
        return nullptr;
    }
    const auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "?");
    };
    Log::Info("Window " + std::to_string(backend->drawableWidth()) + "x" + std::to_string(backend->drawableHeight()) +
              " on " + SDL_GetCurrentVideoDriver() + ", OpenGL " + text(GL_VERSION) + " (" + text(GL_RENDERER) + ")");
    return backend;
}

WindowedBackend::WindowedBackend(SDL_Window* window, void* context)
    : window_(window), context_(context), renderer_(std::make_unique<ForwardRenderer>()) {
    // Screen gets the real size and mode at once, before the first frame.
    Screen::SetSize(drawableWidth(), drawableHeight());
    Screen::SetFullScreenState(fullScreen());
    Screen::SetFullScreenHandler([this](bool on) { SetFullScreen(on); });
}

WindowedBackend::~WindowedBackend() {
    // The handler captured this, so it must be gone before the object is.
    Screen::SetFullScreenHandler(nullptr);
    // The renderer's OpenGL objects go before their context, the context before its window.
    renderer_.reset();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    ReleaseVideo();
}

bool WindowedBackend::BeginFrame(double& realDelta) {
    bool quit = false;
    SDL_Event event;
    // A quit request does not end the loop: the remaining events are still drained and handed on,
    // F11 and the closing event included.
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
            quit = true;
        else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat)
            SetFullScreen(!fullScreen());
        if (eventHandler_) eventHandler_(event);
    }
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // The first frame has no earlier counter to subtract, so it reports 1/60 s. Later, 160,000
    // ticks at 10,000,000 per second give 0.016 s.
    realDelta = lastCounter_ ? static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency())
                             : 1.0 / 60.0;
    lastCounter_ = now;
    // Read after the events, which may have resized the window or switched its mode.
    Screen::SetSize(drawableWidth(), drawableHeight());
    return !quit;
}

void WindowedBackend::Present() {
    const int width = drawableWidth(), height = drawableHeight();
    Screen::SetSize(width, height);
    // Without a current runtime nothing is drawn, but the buffers are still swapped.
    if (Runtime* runtime = Runtime::current()) renderer_->Render(runtime->scenes(), width, height);
    if (screenshotPath_) {
        // Must come before the swap, after which the back buffer's contents are undefined. A
        // request gets one attempt, and the flag holds that attempt's result.
        screenshotSaved_ = SaveScreenshot(*screenshotPath_);
        screenshotPath_.reset();
    }
    SDL_GL_SwapWindow(window_);
}

void WindowedBackend::SetFullScreen(bool on) {
    // Screen is told only when SDL made the switch, so a refusal leaves its state matching the
    // window.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) Screen::SetFullScreenState(on);
}

bool WindowedBackend::fullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

int WindowedBackend::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int WindowedBackend::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}
