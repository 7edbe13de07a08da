#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

// The level-fail page after a lost or abandoned race. Its restart and home buttons are bound by
// the scene.
class LevelFailPageHandler : public Component {
public:
    static inline Ref<LevelFailPageHandler> Instance;  // set by the race screen at creation

    Ref<Object> _obj;  // the page's content group, which slides in

    // Shows the page, slides its content in over 0.8 s, plays "FailPage" and runs the page's
    // advert actions.
    void Open();
    // Button sound, then the page is hidden.
    void Close();

private:
    std::optional<Vector3> rest_;  // _obj's laid-out world position, taken at the first Open
};
