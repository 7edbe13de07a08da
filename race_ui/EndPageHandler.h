#pragma once
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

// A page shown when the player's race ends (level complete, level fail): it slides its content in
// from above with its sound and runs its advert actions when opened, and plays the button sound
// when closed. Each page says how fast it slides, what it sounds and which adverts it runs.
class EndPageHandler : public Component {
public:
    Ref<Object> _obj;  // the page's content group, which slides in

    // Shows the page, slides its content in, plays the page's sound and runs its advert actions.
    void Open();
    // Button sound, then the page is hidden.
    void Close();

protected:
    virtual float SlideSeconds() const = 0;
    virtual std::string Sound() const = 0;
    virtual void RunAdActions() const = 0;

private:
    std::optional<Vector3> rest_;  // _obj's laid-out world position, taken at the first Open
};
