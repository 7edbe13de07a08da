#pragma once
#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/ui/UIEventSystem.h"

class InputFeed;
class SceneManager;
class WindowedBackend;

// Hands the window's events to the two parties that want them: the input layer (keys by
// position, the mouse, fingers, game controllers, focus loss; see InputFeed.h) and the
// interface's widgets (the left mouse button as pointer −1 and each finger by its id, with typed
// text and editing keys for the focused field).
//
// Positions arrive in window units and leave in drawable pixels: top-left with y down for the
// widgets, bottom-left with y up for the input layer. Fingers get small ids from 0 up, the lowest
// free one when they land. Mouse events SDL makes up from a finger reach the input layer's mouse
// but not the widgets, which already have the finger. The phone's back key is Escape.
//
// Opens every game controller SDL reports (those attached at start arrive as events too).
class SdlInputBridge {
public:
    // Becomes the window's event handler. window, feed and scenes must outlive the bridge.
    SdlInputBridge(WindowedBackend& window, InputFeed& feed, SceneManager& scenes);
    // Closes the controllers and leaves the window without a handler.
    ~SdlInputBridge();
    SdlInputBridge(const SdlInputBridge&) = delete;
    SdlInputBridge& operator=(const SdlInputBridge&) = delete;

    void Handle(const SDL_Event& event);

    // The widgets' pointer state (the pressed widget, the focused text field).
    UIEventSystem& ui() { return ui_; }

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        std::string name;
        bool up = false, down = false, left = false, right = false;  // the d-pad, held
    };

    void Key(const SDL_KeyboardEvent& event);
    void MouseMotion(const SDL_MouseMotionEvent& event);
    void MouseButton(const SDL_MouseButtonEvent& event);
    void Finger(const SDL_TouchFingerEvent& event);
    void ControllerAdded(int deviceIndex);
    void ControllerRemoved(SDL_JoystickID id);
    void ControllerButton(const SDL_ControllerButtonEvent& event);
    void ControllerAxis(const SDL_ControllerAxisEvent& event);
    void FocusLost();

    // Drawable pixels from the top-left corner, from window units and from the window's 0..1
    // range (fingers).
    Vector2 FromWindow(float x, float y) const;
    Vector2 FromNormalized(float x, float y) const;
    void Pointer(PointerEvent::Type type, int id, Vector2 at);

    WindowedBackend& window_;
    InputFeed& feed_;
    SceneManager& scenes_;
    UIEventSystem ui_;
    std::map<SDL_JoystickID, Pad> pads_;
    // Our finger id for each SDL finger touching now (SDL's ids are large and per device).
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
    std::set<int> pointersDown_;  // widget pointers holding a press
};
