/*
 * Moves a held button's value toward 1 and a released one's toward 0 each frame, and runs click
 * handlers in list order.
 */
#include "vehicles/UIButton.h"

#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"

void UIButton::Update() {
    const float step = inputSensitivity * Time::deltaTime();
    inputValue = MathUtil::Clamp01(buttonPressed ? inputValue + step : inputValue - step);
}

void UIButton::OnPointerClick(const PointerEventData&) {
    const auto handlers = onClick;  // a handler may change the list
    for (const auto& handler : handlers) handler();
}
