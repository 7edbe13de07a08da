#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/EditKey.h"
#include "platform/ui/PointerHandler.h"

class Graphic;
class RectTransform;

// Base of the widgets a player operates (Button, Toggle, Slider, Dropdown, InputField). It takes
// presses while interactable, enabled and on an active object, keeps its press state, and tints
// its target graphic: normalColor, pressedColor while held, disabledColor when not interactable
// (each multiplies the graphic's own colour).
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    // The graphic tinted by the state; empty means the first Graphic on this object. It must be
    // on this object or below it.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // Held by at least one pointer.
    bool isPressed() const { return pressCount_ > 0; }
    Color currentTint() const;
    Graphic* target() const;
    RectTransform* rectTransform() const;

    // --- from UIEventSystem ---
    void OnPointerDown(const PointerEventData& e) final;
    void OnPointerUp(const PointerEventData& e) final;
    void OnPointerClick(const PointerEventData& e) final;
    void OnDrag(const PointerEventData& e) final;
    // The event system's selection: the last widget pressed, until another press elsewhere.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnTextInput(const std::string&) {}
    virtual void OnEditKey(EditKey) {}

    void OnDisable() override;

protected:
    // The widget's own reactions: Pressed, Clicked and Dragged only while it is interactable;
    // Released for every accepted press, so a press always ends.
    virtual void Pressed(const PointerEventData&) {}
    virtual void Released(const PointerEventData&) {}
    virtual void Clicked(const PointerEventData&) {}
    virtual void Dragged(const PointerEventData&) {}

private:
    int pressCount_ = 0;  // pointers holding it down
};
