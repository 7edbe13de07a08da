/*
 * Each frame it first hands the player's vehicle to the autopilot, then looks for one page to
 * dismiss. The page found is remembered with the time it has been up, and its button is clicked
 * once that time reaches the delay. Both steps look their targets up afresh, so they carry on
 * after a scene change.
 */
#include "scenes/AutoPlay.h"

#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/sdk/WidgetAdPresenter.h"
#include "platform/ui/Button.h"
#include "race_ui/Korvani_RaceUI.h"
#include "scenes/RelayControls.h"
#include "services/WelcomeGiftPage.h"
#include "vehicles/Autopilot.h"

namespace {
bool Shown(const Ref<Object>& panel) { return panel && panel->activeInHierarchy(); }
}  // namespace

void AutoPlay::Awake() { Object::DontDestroyOnLoad(&gameObject()); }

void AutoPlay::Update() {
    DriveThePlayer();
    PassThePage();
}

void AutoPlay::DriveThePlayer() {
    Runtime* runtime = Runtime::current();
    if (!runtime) return;
    Scene& scene = runtime->scenes().activeScene();
    Object* player = scene.FindWithTag("Player");
    // The Autopilot component doubles as the mark of a player already taken over, so the controls
    // are switched off once per player object.
    if (!player || player->GetComponent<Autopilot>()) return;
    player->AddComponent<Autopilot>();
    // Two hands on one set of pedals would fight: the player's own binding lets go.
    for (RelayControls* controls : scene.FindObjectsOfType<RelayControls>()) controls->SetEnabled(false);
}

void AutoPlay::PassThePage() {
    const Korvani_RaceUI* ui = Korvani_RaceUI::instance.get();
    Runtime* runtime = Runtime::current();
    Object* page = nullptr;
    const char* buttonName = nullptr;
    Object* advert = runtime ? runtime->scenes().persistentScene().Find(WidgetAdPresenter::kPageName) : nullptr;
    const WelcomeGiftPage* gift = WelcomeGiftPage::instance.get();
    // The first match wins, so one page at most is timed per frame: advert, gift, nitro offer,
    // then help.
    if (advert) {
        // A rewarded video runs out by itself; an interstitial is closed once it may be.
        page = advert;
        buttonName = "Backdrop/Close";
    } else if (gift && gift->gameObject().activeSelf()) {
        page = &gift->gameObject();
        buttonName = "PopUp/ClaimBtn";
    } else if (!ui) {
        return;
    } else if (Shown(ui->NitroPopPanel)) {
        page = ui->NitroPopPanel.get();
        buttonName = "WatchButton";
    } else if (Shown(ui->HelpPanel)) {
        page = ui->HelpPanel.get();
        buttonName = "ContinueButton";
    }
    if (page != page_.get()) {
        page_ = page;
        shownFor_ = 0;
    }
    // Real time, so a paused game still counts. With a delay of 1 and frames of 0.25 s, the fourth
    // frame presses.
    if (!page || (shownFor_ += Time::unscaledDeltaTime()) < pageDelay) return;
    // Forgotten before the press: a page that stays up counts as new next frame and waits a full
    // delay again.
    page_ = nullptr;
    if (Transform* child = page->transform().Find(buttonName))
        if (Button* button = child->gameObject().GetComponent<Button>(); button && child->gameObject().activeInHierarchy())
            button->Click();
}
