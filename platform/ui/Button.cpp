/*
 * Runs the handler lists for pointer events; Click tests IsInteractable itself, while the pointer
 * overrides run their lists without a test.
 */
#include "platform/ui/Button.h"

#include "platform/ui/UICallbacks.h"

void Button::Click() {
    if (IsInteractable()) InvokeAll(onClick);
}

void Button::Pressed(const PointerEventData&) { InvokeAll(onPointerDown); }

void Button::Released(const PointerEventData&) { InvokeAll(onPointerUp); }

void Button::Clicked(const PointerEventData&) { InvokeAll(onClick); }
