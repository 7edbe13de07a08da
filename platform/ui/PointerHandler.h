#pragma once
#include "platform/ui/PointerEventData.h"

// Implemented by components that react to pointers (every Selectable; also game components such
// as on-screen pedals). UIEventSystem delivers to the enabled handlers of the object that took
// the press: down when pressed, drag while the pointer moves, up when it is released (wherever it
// is), click when it is released over the same object.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
};
