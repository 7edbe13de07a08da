/*
 * Runs the title page, from its entrance animation to its button clicks and volume slider. Start
 * opens the page, and the settings pop-up calls Open again when it closes, so Open has to be
 * repeatable: it stops the start button's pulse and its pending start before setting them up anew.
 * The master volume lives in Prefs, where Open reads it for the slider and each slider change
 * writes it back.
 */
#include "menus/Korvani_MenuPageHandler.h"

#include "common/SceneNames.h"
#include "common/SlideTween.h"
#include "menus/Korvani_settingsPageHandler.h"
#include "menus/MenuAds.h"
#include "menus/MenuWidgets.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Tween.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "profile/ProfileKeys.h"
#include "profile/StoreManager.h"
#include "vehicles/SoundManager.h"

namespace {
constexpr int kVideoCoins = 200;
}  // namespace

Korvani_MenuPageHandler::Korvani_MenuPageHandler() {
    // Invoke and CancelInvoke find the method by this name, so the string must match the ones used
    // in Open.
    DefineInvokable("animateStartBtn", &Korvani_MenuPageHandler::animateStartBtn);
}

void Korvani_MenuPageHandler::Awake() {
    Instance = this;
    MenuWidgets::Show(LoadingObj, false);
}

void Korvani_MenuPageHandler::Start() {
    MenuAds::RunActions(AdManager::PageType::Menu, 1, 0);
    Open();
    // Added here and not in Open, which runs again after the settings pop-up and would add another
    // listener each time. The float is ignored because the handler reads the slider itself.
    if (masterVolume) masterVolume->onValueChanged.push_back([this](float) { SetMasterVolFromSlider(); });
}

void Korvani_MenuPageHandler::OnDestroy() {
    // Cleared only while it still points here, so a page that has since published itself stays
    // reachable.
    if (Instance == this) Instance = nullptr;
}

void Korvani_MenuPageHandler::Open() {
    // Set without notifying, so that showing the stored level does not count as a change by the
    // player. Full volume is used when nothing is stored.
    if (masterVolume) masterVolume->SetValueWithoutNotify(Prefs::GetFloat(ProfileKeys::MasterVolume, 1.0f));
    Ref<Korvani_MenuPageHandler> self = this;
    Tween::Value(gameObject(), 0, 1, 0.5f, [self](float v) {
        if (self) self->FillAmount(v);
    }).SetEase(Ease::Linear);
    if (Title) Tween::Cancel(*Title);
    if (StartBtn) {
        Tween::Cancel(StartBtn->gameObject());
        // A pulse cancelled midway leaves the button somewhere between 0.9 and full size, so the
        // scale is put back.
        StartBtn->transform().SetLocalScale(Vector3::one());
    }
    // Drops a start still waiting from an earlier Open, so two openings within 1.6 seconds do not
    // leave two of them queued.
    CancelInvoke("animateStartBtn");
    Invoke("animateStartBtn", 1.6f);
    for (const Ref<Button>* b : {&LBBtn, &AchBtn, &SettingsBtn})
        if (*b) Tween::Cancel((*b)->gameObject());
    SlideTween::In(_obj, rest_, SlideTween::kAbove, 0.5f, 0.3f);
}

void Korvani_MenuPageHandler::animateStartBtn() {
    if (!StartBtn) return;
    Object& button = StartBtn->gameObject();
    Tween::Cancel(button);
    // The pulse starts at 0.9 and swings between that and full size, half a second each way.
    button.transform().SetLocalScale(Vector3::one() * 0.9f);
    Tween::Scale(button, Vector3::one(), 0.5f).SetEase(Ease::Linear).SetLoopPingPong();
}

void Korvani_MenuPageHandler::animateMenuBG() {
    if (!MenuBG) return;
    Tween::Cancel(*MenuBG);
    MenuBG->transform().SetLocalScale(Vector3::one() * 1.1f);
    Tween::Scale(*MenuBG, Vector3::one(), 4).SetEase(Ease::Linear).SetLoopPingPong();
}

void Korvani_MenuPageHandler::FillAmount(float currentVal) {
    if (TitlePatch) TitlePatch->fillAmount = currentVal;
}

void Korvani_MenuPageHandler::PlayClick() {
    Log::Info("PlayClick");
    ButtonSFX();
    if (Runtime* runtime = Runtime::current()) runtime->scenes().LoadScene(SceneNames::CarMenu);
    MenuWidgets::Show(LoadingObj, true);
}

void Korvani_MenuPageHandler::SettingsClick() {
    ButtonSFX();
    if (Korvani_settingsPageHandler* settings = Korvani_settingsPageHandler::Instance.get()) settings->Open();
}

void Korvani_MenuPageHandler::WatchVideoBtnClick() {
    ButtonSFX();
    // The reward uses nothing from the page, so it does not depend on the page still being there
    // when the video ends.
    MenuAds::ShowRewardVideoWithCallback([](bool watched) {
        if (!watched) return;
        StoreManager::AddCoins(kVideoCoins);
        MenuAds::ShowToast("Coins Added");
    });
}

void Korvani_MenuPageHandler::SetMasterVolFromSlider() {
    Log::Info("SetMasterVolFromSlider");
    if (!masterVolume) return;
    // Stored before SetVolume is called, because that call is not given the new level.
    Prefs::SetFloat(ProfileKeys::MasterVolume, masterVolume->value());
    if (SoundManager* sound = SoundManager::instance.get()) sound->SetVolume();
}

void Korvani_MenuPageHandler::ButtonSFX() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound("Button", true);
}
