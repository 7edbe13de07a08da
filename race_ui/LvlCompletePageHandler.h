#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

// The level-complete page after a won career race. Its restart and next buttons are bound by
// the scene.
class LvlCompletePageHandler : public Component {
public:
    static inline Ref<LvlCompletePageHandler> Instance;  // set by the race screen at creation

    Ref<Object> _obj;  // the page's content group, which slides in

    // Shows the page, slides its content in over 0.5 s, plays "WinPage" and runs the page's
    // advert actions.
    void Open();
    // Button sound, then the page is hidden.
    void Close();

private:
    std::optional<Vector3> rest_;  // _obj's laid-out world position, taken at the first Open
};
