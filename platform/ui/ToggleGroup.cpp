/*
 * Finds its members afresh on each call by searching the scene, so there is no member list to keep
 * up to date.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/core/Scene.h"
#include "platform/ui/Toggle.h"

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : gameObject().scene()->FindObjectsOfType<Toggle>(true))
        if (t->group.get() == this) out.push_back(t);
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

// Members already off stay silent, and turning one off does not call back into the group, so this
// cannot recurse.
void ToggleGroup::TurnOffAllExcept(const Toggle* keep) {
    for (Toggle* t : Toggles())
        if (t != keep) t->SetIsOn(false);
}
