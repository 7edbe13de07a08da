/*
 * Keeps an on/off state in step with its graphic, its group and its listeners, with every change
 * going through Apply.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UICallbacks.h"

void Toggle::SetIsOn(bool on) { Apply(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::OnEnable() {
    if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::Clicked(const PointerEventData&) {
    if (isOn_ && group && !group->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::Apply(bool on, bool notify) {
    const bool changed = on != isOn_;
    isOn_ = on;
    if (graphic) graphic->SetEnabled(on);
    // isOn_ is already set here, so listeners of the toggles being turned off see this one on.
    // They are told even when notify is false.
    if (on && group) group->TurnOffAllExcept(this);
    if (changed && notify) InvokeAll(onValueChanged, on);
}
