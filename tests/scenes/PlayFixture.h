#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"
#include "race/Korvani_RaceManager.h"
#include "race/RaceHandOver.h"
#include "race_ui/Korvani_RaceUI.h"
#include "scenes/GameScenes.h"
#include "tests/scenes/TrackFixture.h"
#include "vehicles/VehicleCamera.h"
#include "vehicles/VehicleControl.h"

// The game's first track as a player meets it on a desktop: the input layer emulating the tilt
// and the race screen taking pointer presses at the 1280×720 reference, frames of 1/50 s.
class PlayFixture : public TrackFixture {
protected:
    using RaceState = Korvani_RaceManager::RaceState;
    static constexpr int kWidth = 1280, kHeight = 720;

    PlayFixture() {
        RaceHandOver::LvlNo = 1;  // career level 1, as its level card starts it: the help page shows
        input.SetTiltEmulation(true);
        pointers.SetScreenSize(kWidth, kHeight);
        GameScenes::Register(runtime.scenes(), runtime.resources());
    }

    // Track01 as the game loads it, once the nitro offer has slid in.
    void LoadTrack01() {
        ASSERT_TRUE(runtime.scenes().LoadSceneNow("Track01"));
        Seconds(1);
    }
    // Track01 past the offer, the help page and the countdown: racing.
    void StartRacing() {
        LoadTrack01();
        Tap("WatchButton");
        Tap("ContinueButton");
        Seconds(9.2);
        ASSERT_EQ(manager()._raceState, RaceState::Racing);
    }

    void Frame() {
        input.BeginFrame(kStep);
        runtime.Tick(kStep);
    }
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(s / kStep + 0.5); i < n; ++i) Frame();
    }

    Korvani_RaceManager& manager() { return *Korvani_RaceManager::instance; }
    Korvani_RaceUI& ui() { return *Korvani_RaceUI::instance; }
    VehicleControl& rickshaw() { return *VehicleCamera::instance->carScript; }

    // The centre of the active widget of that name on the screen: pixels from the top-left, y
    // down; off the screen when there is none.
    Vector2 ScreenCentre(const std::string& name) {
        const Object* widget = scene().Find(name);
        const RectTransform* rect = widget ? widget->GetComponent<RectTransform>() : nullptr;
        if (!rect) return {-1, -1};
        const Vector2 centre = rect->rect().center();
        return {centre.x, static_cast<float>(kHeight) - centre.y};
    }
    // A finger on the named widget, and lifted again; the press must land on that widget.
    void Press(const std::string& name, int finger = 0) {
        const Vector2 at = ScreenCentre(name);
        const Object* hit = pointers.Raycast(scene(), at);
        ASSERT_NE(hit, nullptr) << name;
        ASSERT_EQ(hit->name(), name);
        pointers.Pointer(scene(), {PointerEvent::Type::Down, finger, at});
    }
    void Release(const std::string& name, int finger = 0) {
        pointers.Pointer(scene(), {PointerEvent::Type::Up, finger, ScreenCentre(name)});
    }
    void Tap(const std::string& name) {
        Press(name);
        Release(name);
        Frame();
    }

    std::string SceneName() { return std::string(scene().name()); }
    void WaitForScene(const std::string& name) {
        for (int i = 0; i < 3000 && SceneName() != name; ++i) Frame();
        ASSERT_EQ(SceneName(), name);
        Frame();
    }
    InputSystem input;
    UIEventSystem pointers;
};
