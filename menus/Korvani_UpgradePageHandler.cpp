/*
 * Moves the display vehicles between a shown and a sunk height and keeps the coin text current.
 * SelectedCarIndex ties the steps together: it has to be changed before NextBtnClick or
 * PrevBtnClick runs, since each works out the leaving vehicle from the new index. Open uses no
 * animation for the vehicles and puts each one straight where the index says it belongs.
 */
#include "menus/Korvani_UpgradePageHandler.h"

#include <string>

#include "common/SlideTween.h"
#include "menus/Korvani_MenuManager.h"
#include "menus/MenuAds.h"
#include "menus/MenuWidgets.h"
#include "platform/core/Tween.h"
#include "profile/StoreManager.h"

namespace {
// The carousel's two local places: the display position and the one below it (depth kept).
constexpr float kCarouselX = 4.42f;
constexpr float kShownY = 0.2f;
constexpr float kSunkY = -5.64f;
constexpr float kSwapSeconds = 0.3f;
// The leaving vehicle sinks from 0 to 0.3 seconds and the arriving one rises from 0.2 to 0.5, so
// the two moves overlap by 0.1.
constexpr float kRiseDelay = 0.2f;

Vector3 Place(const Object& car, float y) { return {kCarouselX, y, car.transform().localPosition().z}; }

void Sink(Object& car) {
    // Quick clicks can reach a vehicle that is still moving. Cancelling first keeps two moves from
    // pulling at it, and the fixed target means an interrupted move adds no drift.
    Tween::Cancel(car);
    Tween::MoveLocal(car, Place(car, kSunkY), kSwapSeconds).SetEase(Ease::Linear);
}
void Raise(Object& car) {
    Tween::Cancel(car);
    Tween::MoveLocal(car, Place(car, kShownY), kSwapSeconds).SetDelay(kRiseDelay).SetEase(Ease::Linear);
}
}  // namespace

void Korvani_UpgradePageHandler::Open() {
    gameObject().SetActive(true);
    MenuWidgets::SetText(coinsTxt, std::to_string(StoreManager::GetCoins()));
    SlideTween::In(_obj, rest_, SlideTween::kAbove, 0.5f, 0.2f);
    // The page may open on another vehicle than it showed last (back from the game-mode page
    // restores the chosen one): the carousel shows the selected vehicle.
    for (int i = 0; i < static_cast<int>(AllCars.size()); ++i)
        if (Object* car = AllCars[static_cast<size_t>(i)].get()) {
            // A swap still running would carry the vehicle away from the place set on the next
            // line.
            Tween::Cancel(*car);
            car->transform().SetLocalPosition(Place(*car, i == SelectedCarIndex ? kShownY : kSunkY));
        }
}

void Korvani_UpgradePageHandler::Close() { gameObject().SetActive(false); }

void Korvani_UpgradePageHandler::WatchVideoBtnClick() {
    if (Korvani_MenuManager* menu = Korvani_MenuManager::Instance.get()) menu->ButtonSFX();
    Ref<Korvani_UpgradePageHandler> self = this;
    MenuAds::ShowRewardVideoWithCallback([self](bool watched) {
        if (!watched) return;
        StoreManager::AddCoins(200);
        // The coins are added whether or not the page still exists; only the text needs it, hence
        // the check.
        if (self) MenuWidgets::SetText(self->coinsTxt, std::to_string(StoreManager::GetCoins()));
        MenuAds::ShowToast("Coins Added");
    });
}

Object* Korvani_UpgradePageHandler::Car(int index) const {
    return index >= 0 && index < static_cast<int>(AllCars.size()) ? AllCars[static_cast<size_t>(index)].get() : nullptr;
}

void Korvani_UpgradePageHandler::NextBtnClick() {
    // Going from vehicle 2 to 3, the index is already 3, so 2 sinks and 3 rises. At index 0 there
    // is no vehicle before it, Car returns null and nothing sinks.
    if (Object* leaving = Car(SelectedCarIndex - 1)) Sink(*leaving);
    if (Object* arriving = Car(SelectedCarIndex)) Raise(*arriving);
}

void Korvani_UpgradePageHandler::PrevBtnClick() {
    // Stepping back, the leaving vehicle is the one after the new index: from 3 to 2, 3 sinks.
    if (Object* leaving = Car(SelectedCarIndex + 1)) Sink(*leaving);
    if (Object* arriving = Car(SelectedCarIndex)) Raise(*arriving);
}

void Korvani_UpgradePageHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
