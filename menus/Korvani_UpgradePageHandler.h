#pragma once
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// The vehicle page: the coin display, the rewarded-video button and the carousel that swaps the
// displayed vehicle.
class Korvani_UpgradePageHandler : public Component {
public:
    static inline Ref<Korvani_UpgradePageHandler> Instance;  // published by the menu controller

    Ref<Object> _obj;                // page body, slides in
    std::vector<Ref<Object>> AllCars;  // one display object per vehicle, in garage order
    int SelectedCarIndex = 0;        // the vehicle in the display position
    Ref<Text> coinsTxt;              // coin balance
    Ref<Button> WatchVideoBtn;       // rewarded video worth 200 coins

    // Shows the page with the coin balance; the body slides in from 1000 above.
    void Open();
    void Close();
    // Rewarded video; when watched: 200 coins, the new balance, a "Coins Added" toast.
    void WatchVideoBtnClick();
    // SelectedCarIndex already points at the new vehicle: the previous one sinks, the new one
    // rises into the display position.
    void NextBtnClick();
    void PrevBtnClick();

    void OnDestroy() override;

private:
    Object* Car(int index) const;  // AllCars[index], or null when out of range or gone
    std::optional<Vector3> rest_;  // _obj's laid-out local position, taken at the first Open
};
