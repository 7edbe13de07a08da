/*
 * Fills the strip's buttons with downloaded pictures and shows a single button per opening.
 * CreateMGList fixes MgListCount, the range in which SetMGList rotates; the position is kept in
 * Prefs, so the rotation carries on across runs. Buttons, pictures and links are matched by index.
 */
#include "services/LCMoreGames.h"

#include <algorithm>

#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "profile/ProfileKeys.h"
#include "services/AdManager.h"
#include "services/WebViewController.h"

namespace {
bool AnyPicture(const AdManager& ads) {
    return std::any_of(ads.MgImgList.begin(), ads.MgImgList.end(), [](const auto& picture) { return picture != nullptr; });
}
}  // namespace

// Pictures that are already there are taken up at once; otherwise CreateMGList has to be called
// when they arrive.
void LCMoreGames::Awake() {
    instance = this;
    gameObject().SetActive(false);
    // The pictures came with the boot, before this page was made.
    if (const AdManager* ads = AdManager::instance.get(); ads && AnyPicture(*ads))
        CreateMGList(static_cast<int>(ads->MgImgList.size()));
}

void LCMoreGames::CreateMGList(int count) {
    const AdManager* ads = AdManager::instance.get();
    if (!ads) return;
    // The smallest of the three sizes wins: a count of 6 with 4 buttons and 5 pictures gives 4.
    // Both lists can then be indexed up to MgListCount without further checks.
    MgListCount = std::clamp(count, 0, static_cast<int>(std::min(MGList.size(), ads->MgImgList.size())));
    for (int i = 0; i < MgListCount; ++i) {
        const Ref<Button>& button = MGList[static_cast<size_t>(i)];
        const auto& picture = ads->MgImgList[static_cast<size_t>(i)];
        if (!button || !picture || !spriteOf) continue;
        if (auto* image = button->gameObject().GetComponent<Image>()) {
            image->sprite = spriteOf(picture);
            image->color = Color::white();
        }
    }
    IsCreatedMGList = true;
}

void LCMoreGames::Open() {
    const AdManager* ads = AdManager::instance.get();
    if (!ads || !AnyPicture(*ads)) return;
    gameObject().SetActive(true);
    SetMGList();
}

void LCMoreGames::SetMGList() {
    for (const Ref<Button>& button : MGList)
        if (button) button->gameObject().SetActive(false);
    if (MgListCount <= 0) return;
    // With nothing stored, -1 + 1 starts at button 0. With 3 buttons, a stored 2 gives 3, which is
    // out of range and returns to 0.
    int index = Prefs::GetInt(ProfileKeys::LastShownMGIndex, -1) + 1;
    if (index < 0 || index >= MgListCount) index = 0;  // wraps, and a damaged value starts over
    if (const Ref<Button>& button = MGList[static_cast<size_t>(index)]) button->gameObject().SetActive(true);
    Prefs::SetInt(ProfileKeys::LastShownMGIndex, index);
}

void LCMoreGames::MGBtnClick(int index) {
    const AdManager* ads = AdManager::instance.get();
    // The index comes from the caller and the link list has its own length, so it is checked here
    // and not against MgListCount.
    if (!ads || index < 0 || index >= static_cast<int>(ads->MgLinkToList.size())) return;
    WebViewController::OpenUrl(ads->MgLinkToList[static_cast<size_t>(index)]);
}

void LCMoreGames::Close() { gameObject().SetActive(false); }
