#pragma once
#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips it (in a group, a click on the toggle that is on keeps it on
// unless the group allows switching off). Its graphic (the check mark) is enabled exactly while
// it is on.
class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    std::vector<std::function<void(bool)>> onValueChanged;

    bool isOn() const { return isOn_; }
    // Changes the state; listeners hear only real changes. Turning on turns the group's others off.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnEnable() override;

protected:
    void Clicked(const PointerEventData&) override;

private:
    void Apply(bool on, bool notify);
    bool isOn_ = false;
};
