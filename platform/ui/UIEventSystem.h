#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/EditKey.h"
#include "platform/ui/PointerEvent.h"

class Object;
class Scene;
class SceneManager;
class Selectable;

// Delivers pointers and typed text to the widgets. The app feeds it every mouse and touch event
// (several fingers at once, each by its own id) before the frame's update, and the typed text
// and editing keys for the focused field.
//
// A press goes to the topmost raycast target under the pointer (the same walk that draws, so the
// last drawn wins; widgets under an inactive parent, disabled graphics and Text without
// raycastTarget are not hit), then up its parents to the first object with an enabled
// PointerHandler: that object keeps the press. A target without a handler above it swallows the
// press (a panel in front of buttons). The press's object receives drag while the pointer moves,
// up when it is released anywhere, and click only when released over it again. An object that
// became inactive meanwhile gets nothing. The last Selectable pressed is the selection (a text
// field has focus while selected).
class UIEventSystem {
public:
    // The screen in pixels; give the same size the draw list is built for.
    void SetScreenSize(int width, int height);

    // True when the interface took the event (the game should not also treat it as a touch on
    // the 3D view): a press on any raycast target, or the move or release of a pointer that
    // pressed one.
    bool Pointer(SceneManager& scenes, const PointerEvent& event);  // every live scene
    bool Pointer(const Scene& scene, const PointerEvent& event);
    bool Pointer(const std::vector<const Scene*>& scenes, const PointerEvent& event);
    // Typed text (UTF-8) and editing keys, for the selected widget.
    void TextInput(const std::string& utf8Text);
    void KeyInput(EditKey key);

    // The topmost raycast target under a screen position, or null.
    Object* Raycast(const std::vector<const Scene*>& scenes, Vector2 screenPosition) const;
    Object* Raycast(const Scene& scene, Vector2 screenPosition) const { return Raycast(std::vector<const Scene*>{&scene}, screenPosition); }
    Selectable* selected() const;
    // Moves the selection (OnDeselect to the old one, OnSelect to the new); null clears it.
    void Select(Selectable* selectable);
    // Pointers currently holding a press.
    int pressCount() const { return static_cast<int>(presses_.size()); }

private:
    struct Press {
        int pointerId;
        Ref<Object> target;  // the object whose handlers took the press; empty: swallowed
    };
    using Scenes = std::vector<const Scene*>;
    Object* HandlerAt(const Scenes& scenes, Vector2 screenPosition, bool& hit) const;
    void Release(const Press& press, const PointerEvent& event, bool mayClick, const Scenes& scenes);

    std::vector<Press> presses_;
    Ref<Selectable> selected_;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
};
