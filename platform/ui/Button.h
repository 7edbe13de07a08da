#pragma once
#include <functional>
#include <vector>

#include "platform/ui/Selectable.h"

// A push button. onClick runs when a press is released over the button (not when the pointer
// slides off first); onPointerDown and onPointerUp run for every press and its release, for
// controls that act while held (pedals).
class Button : public Selectable {
public:
    std::vector<std::function<void()>> onClick;
    std::vector<std::function<void()>> onPointerDown;
    std::vector<std::function<void()>> onPointerUp;

    // Runs the click handlers as a tap would, when interactable.
    void Click();

protected:
    void Pressed(const PointerEventData&) override;
    void Released(const PointerEventData&) override;
    void Clicked(const PointerEventData&) override;
};
