#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

// The quick-race page: any open track under any race type, with the player's own laps, racers
// and difficulty. The menu controller fills its widgets; the page only comes and goes.
class QuickRacePageHandler : public Component {
public:
    Ref<Object> _obj;  // page body, slides in

    // Shows the page; the body slides in from 1000 above.
    void Open();
    void Close();

private:
    std::optional<Vector3> rest_;  // _obj's laid-out local position, taken at the first Open
};
