/*
 * Offers one follow button per opening and passes its click to AdManager with the coin amount set
 * for that service. The place in the rotation is kept in Prefs, so it carries over between
 * openings. ChooseBtn moves it on when a button is offered, whether or not the player then
 * follows.
 */
#include "services/SocialBtnsController.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/ProfileKeys.h"
#include "services/AdManager.h"

namespace {
// The services in BtnType order: 0 Facebook, 1 YouTube, 2 Twitter, 3 Instagram.
constexpr std::array<std::string_view, 4> kUsedKeys{ProfileKeys::FacebookUsed, ProfileKeys::YoutubeUsed,
                                                    ProfileKeys::TwitterUsed, ProfileKeys::InstagramUsed};

// A key never written reads as "false" and so counts as unused; any other stored text counts as
// used.
bool Used(std::string_view key) { return Prefs::GetString(key, "false") != "false"; }
}  // namespace

void SocialBtnsController::Awake() {
    instance = this;
    gameObject().SetActive(false);
}

void SocialBtnsController::Open() {
    gameObject().SetActive(true);
    const auto coins = [](const Ref<Text>& text, int amount) {
        // Appended, not `"+" + ...`: that trips a false -Wrestrict in GCC 12's optimised builds.
        if (text) text->text = std::string(1, '+').append(std::to_string(amount));
    };
    coins(FBCoinsTxt, FBRewardCoins);
    coins(YoutubeCoinsTxt, YoutubeRewardCoins);
    coins(TwitterCoinsTxt, TwitterRewardCoins);
    coins(InstagramCoinsTxt, InstagramRewardCoins);
    BtnType = Prefs::GetInt(ProfileKeys::ScocialBtnType, 0);
    // The button from the previous opening may still be active, so all four are hidden before one
    // is chosen.
    for (const Ref<Button>* button : {&FacebookBtn, &YoutubeBtn, &TwitterBtn, &InstagramBtn})
        if (*button) (*button)->gameObject().SetActive(false);
    ChooseBtn();
}

void SocialBtnsController::ChooseBtn() {
    currentBtn = -1;
    IsFoundPossibility = false;
    bool allUsed = true;
    for (std::string_view key : kUsedKeys) allUsed = allUsed && Used(key);
    // Without this exit the loop below would never end, as it stops only at an unused service.
    // currentBtn stays -1 and IsFoundPossibility false.
    if (allUsed) return;
    const std::array<const Ref<Button>*, 4> buttons{&FacebookBtn, &YoutubeBtn, &TwitterBtn, &InstagramBtn};
    // One service is still unused, so this ends within five turns.
    for (;;) {
        BtnType = Prefs::GetInt(ProfileKeys::ScocialBtnType, 0);
        // The range test must come first, because BtnType indexes kUsedKeys. With 0 stored and
        // Facebook used, the first turn stores 1; the second shows YouTube and stores 2.
        if (BtnType >= 0 && BtnType <= 3 && !Used(kUsedKeys[static_cast<size_t>(BtnType)])) {
            if (const Ref<Button>& button = *buttons[static_cast<size_t>(BtnType)]) button->gameObject().SetActive(true);
            currentBtn = BtnType;
            IsFoundPossibility = true;
            Prefs::SetInt(ProfileKeys::ScocialBtnType, BtnType + 1);
            return;
        }
        // A stored value outside 0..3 (after 3 comes 4; a damaged one) starts over at 0.
        BtnType = BtnType < 0 || BtnType + 1 > 3 ? 0 : BtnType + 1;
        Prefs::SetInt(ProfileKeys::ScocialBtnType, BtnType);
    }
}

// The click handlers write no used key themselves; they only hand over the amount, and do nothing
// without an AdManager.
void SocialBtnsController::FacebookClick() {
    if (AdManager* ads = AdManager::instance.get()) ads->FBLike(FBRewardCoins);
}
void SocialBtnsController::YoutubeClick() {
    if (AdManager* ads = AdManager::instance.get()) ads->YoutubeSubscribe(YoutubeRewardCoins);
}
void SocialBtnsController::TwitterClick() {
    if (AdManager* ads = AdManager::instance.get()) ads->TwitterFollow(TwitterRewardCoins);
}
void SocialBtnsController::InstagramClick() {
    if (AdManager* ads = AdManager::instance.get()) ads->InstagramFollow(InstagramRewardCoins);
}

void SocialBtnsController::Close() { gameObject().SetActive(false); }
