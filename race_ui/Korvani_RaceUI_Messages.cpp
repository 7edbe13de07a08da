// Race messages, the drift status, the countdown and finish banners, the fades and the start of
// the countdown. All sequences run on the screen's object and advance by game time.
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "race/Korvani_RaceManager.h"
#include "race_ui/CameraManager.h"
#include "race_ui/Korvani_RaceUI.h"
#include "race_ui/OrbitAroundCamera.h"
#include "race_ui/StartingCamera.h"

void Korvani_RaceUI::ShowRaceInfo(const std::string& info, float time, const Color& c) { RaceInfo(info, time, c); }

void Korvani_RaceUI::RaceInfo(const std::string& info, float time, const Color& c) {
    StartCoroutine(RaceInfoSequence(info, time, c));
}

// The text and colour are taken by value because they must survive the suspensions, when the
// caller's arguments may be gone. A non-empty raceInfo text means a message is on show.
Coroutine Korvani_RaceUI::RaceInfoSequence(std::string info, float time, Color c) {
    if (!racingUI.raceInfo) co_return;
    if (!racingUI.raceInfo->text.empty()) {
        // Only the text is queued; its time and colour are dropped, and CheckRaceInfoList later
        // shows it for 2 seconds in white.
        raceInfos.push_back(std::move(info));  // one message at a time; the rest wait
        co_return;
    }
    c.a = 1;
    racingUI.raceInfo->text = info;
    racingUI.raceInfo->color = c;
    co_await WaitForSeconds(time);
    while (c.a > 0) {
        // Alpha falls by 2 per second, so the fade from 1 takes half a second. The widget is
        // tested again after each wait, since it can be gone by then.
        c.a -= 2 * Time::deltaTime();
        if (racingUI.raceInfo) racingUI.raceInfo->color = c;
        co_await NextFrame();
    }
    // The text has to be cleared before the next message starts, or that one would find the line
    // occupied and queue itself again.
    if (racingUI.raceInfo) racingUI.raceInfo->text.clear();
    CheckRaceInfoList();
}

void Korvani_RaceUI::CheckRaceInfoList() {
    if (raceInfos.empty()) return;
    // The newest waiting message goes first.
    std::string next = std::move(raceInfos.back());
    raceInfos.pop_back();
    StartCoroutine(RaceInfoSequence(std::move(next), 2, Color::white()));
}

Coroutine Korvani_RaceUI::ShowDriftRaceInfo(std::string info, Color c) {
    if (!driftUI.driftStatus) co_return;
    driftUI.driftStatus->text = info;
    driftUI.driftStatus->color = c;
    co_await WaitForSeconds(2);
    // Cleared whatever shows by now: a later status is cut short by this one's end.
    if (driftUI.driftStatus) driftUI.driftStatus->text.clear();
}

void Korvani_RaceUI::SetCountDownText(const std::string& value) {
    if (racingUI.countdown) racingUI.countdown->text = value;
}

void Korvani_RaceUI::SetFinishedText(const std::string& word) {
    if (racingUI.finishedText) racingUI.finishedText->text = word;
}

void Korvani_RaceUI::DisableRacePanelChildren() {
    if (!racingUI.finishedText || !racePanel) return;
    const Object* banner = &racingUI.finishedText->gameObject();
    for (Object* o : racePanel->SelfAndDescendants()) {
        // The list includes the race panel itself, which must stay on for the banner to show.
        // Objects already off, or without a RectTransform, are passed over.
        if (o == racePanel.get() || o == banner || !o->activeSelf() || !o->GetComponent<RectTransform>()) continue;
        // Keep the banner's own ancestors, or hiding them would hide the banner too.
        if (banner->transform().IsChildOf(o->transform())) continue;
        o->SetActive(false);
    }
}

void Korvani_RaceUI::ScreenFadeOut(float speed) { StartCoroutine(FadeOutSequence(speed)); }

Coroutine Korvani_RaceUI::FadeOutSequence(float speed) {
    if (!screenFade) co_return;
    Color c = screenFade->color;
    if (c.a > 0) co_return;  // already covered: leave it as it is
    c.a = 1;
    screenFade->color = c;
    while (c.a > 0) {
        // Waiting before the first step leaves the screen fully covered for one frame. At the
        // default speed of 0.5 the fade then takes 2 seconds.
        co_await NextFrame();
        if (!screenFade) co_return;
        c.a -= Time::deltaTime() * speed;
        screenFade->color = c;
    }
}

void Korvani_RaceUI::ScreenFadeIn(float speed, const std::string& scene) { StartCoroutine(FadeInSequence(speed, scene)); }

Coroutine Korvani_RaceUI::FadeInSequence(float speed, std::string scene) {
    Color c = screenFade ? screenFade->color : Color::black();
    c.a = 0;
    // The scene is loaded after this loop even when there is no fade image, so the speed must be
    // above 0 and game time must run, or the load is never reached. Restart and HomeClick pass
    // twice fadeSpeed, by default 1, which makes it one second.
    while (c.a < 1) {
        c.a += Time::deltaTime() * speed;
        if (screenFade) screenFade->color = c;
        co_await NextFrame();
    }
    if (Runtime* runtime = Runtime::current()) runtime->scenes().LoadScene(scene);
}

void Korvani_RaceUI::StartCountDownAndCamAnim() {
    // The HUD is turned off before the countdown starts, and the countdownEnded hook turns it on
    // again.
    if (canvasObj) canvasObj->SetActive(false);
    if (Korvani_RaceManager* manager = Korvani_RaceManager::instance.get()) manager->Countdown(0);
    if (CameraManager* cameras = CameraManager::instance.get()) cameras->ActivateStartingGridCamera();
    if (StartingCamera* tour = StartingCamera::instance.get()) tour->FindCamPos();
    if (OrbitAroundCamera* orbit = OrbitAroundCamera::Instance.get()) orbit->CameraAnim1();
}

void Korvani_RaceUI::HelpContinueClick() {
    ButtonSound();
    StartCountDownAndCamAnim();
}

// Starts the countdown alone, without touching the HUD or the cameras.
void Korvani_RaceUI::StartCountDown(float /*ignored*/) {
    if (Korvani_RaceManager* manager = Korvani_RaceManager::instance.get()) manager->Countdown(0);
}

void Korvani_RaceUI::ButtonSound() const {
    if (Korvani_RaceManager* manager = Korvani_RaceManager::instance.get()) manager->SoundSFX("Button");
}
