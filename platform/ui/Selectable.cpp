/*
 * Filters pointer events into the widget's own Pressed, Released, Clicked and Dragged, and counts
 * the presses being held. With two fingers down, the widget stays pressed until both are up.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

Color Selectable::currentTint() const {
    if (!IsInteractable()) return disabledColor;
    return isPressed() ? pressedColor : normalColor;
}

Graphic* Selectable::target() const { return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>(); }

RectTransform* Selectable::rectTransform() const { return GetComponent<RectTransform>(); }

void Selectable::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable()) return;
    ++pressCount_;
    Pressed(e);
}

// Does not ask IsInteractable(), so a widget made non-interactable while held still gets its
// Released.
void Selectable::OnPointerUp(const PointerEventData& e) {
    if (pressCount_ == 0) return;  // pressed while not interactable, or reset by OnDisable
    --pressCount_;
    Released(e);
}

void Selectable::OnPointerClick(const PointerEventData& e) {
    if (IsInteractable()) Clicked(e);
}

void Selectable::OnDrag(const PointerEventData& e) {
    if (IsInteractable() && isPressed()) Dragged(e);
}

void Selectable::OnDisable() { pressCount_ = 0; }
