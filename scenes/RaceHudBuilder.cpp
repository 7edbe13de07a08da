/*
 * Builds the race HUD's widget tree under the object that carries Korvani_RaceUI, and writes
 * pointers to the widgets into that component's fields, which is how the running race reaches
 * them. The on-screen buttons and the minimap frame go back to the caller in a Controls value
 * instead. Two canvases are made: the HUD canvas, with the race display, the pop-up panels and the
 * end pages, and an overlay above it for the countdown, the loading screen and the fade. Siblings
 * draw in the order they are made, so the order of the build calls is also the stacking order.
 * Button callbacks hold checked handles or look up an instance when pressed, so they hold no
 * reference to the builder's locals.
 */
#include "scenes/RaceHudBuilder.h"

#include <string>

#include "common/SceneNames.h"
#include "menus/HelpPageHandler.h"
#include "menus/Korvani_MenuManager.h"
#include "platform/app/Application.h"
#include "platform/core/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "race/ReplayManager.h"
#include "race_ui/Korvani_RaceUI.h"
#include "race_ui/LevelFailPageHandler.h"
#include "race_ui/LvlCompletePageHandler.h"
#include "race_ui/WatchVideoPopup.h"
#include "common/ScreenLayout.h"
#include "content/ServiceContent.h"
#include "scenes/MenuSprites.h"
#include "services/LCMoreGames.h"
#include "services/SocialBtnsController.h"
#include "vehicles/MobileControlManager.h"
#include "vehicles/UIButton.h"

namespace {
using L = ScreenLayout;
constexpr Color kControl{1, 1, 1, 0.28f};  // see-through on-screen controls over the 3D view

// The screen layout with the HUD's two pieces of its own: the state panels and the table rows.
// The race's buttons lie flat over the 3D view.
class Widgets : public ScreenLayout {
public:
    // Set in the constructor, so it is in place before the first MakeButton call on this object.
    explicit Widgets(Scene& scene) : ScreenLayout(scene) { buttonShadows = false; }

    // A rounded panel with a soft shadow, centred, hidden until its race state shows it.
    Object* Panel(const std::string& name, Object* parent, Vector2 size) {
        // The base name has to be spelled out: this three-argument Panel hides ScreenLayout's own,
        // so an unqualified call would find this one and fail to compile.
        Object* o = &ScreenLayout::Panel(name, parent, kCentre, {0, 0}, size)->gameObject();
        o->SetActive(false);
        return o;
    }
    // A table row: position, name, vehicle, best lap and total time in columns.
    Korvani_RaceUI::RacerInfoUI Row(const std::string& name, Object* parent, float y, float width, bool allColumns) {
        // y counts downwards as a negative offset from the parent's top, so the callers step it by
        // a negative pitch. The row is 40 high, and a pitch of 46 or 48 leaves a gap of 6 or 8
        // between rows.
        Object* group = Node(name, parent, kTopCentre, {0, y}, {width, 40}, {0.5f, 1});
        Korvani_RaceUI::RacerInfoUI row;
        row.position = Label("Position", group, kLeft, {0, 0}, {60, 40}, "", 28, TextAnchor::MiddleCenter);
        // The results' five columns: position, name, vehicle, best lap and total time.
        const float nameWidth = allColumns ? width * 0.26f : width * 0.34f;
        // The name column starts at 70 and the vehicle column 10 after its end. In a 640-wide row
        // without times the name is 217.6 wide and ends at 287.6, so the vehicle starts at 297.6.
        row.name = Label("Name", group, kLeft, {70, 0}, {nameWidth, 40}, "", 26, TextAnchor::MiddleLeft);
        row.vehicleName = Label("Vehicle", group, kLeft, {80 + nameWidth, 0}, {width * 0.28f, 40}, "", 22,
                                TextAnchor::MiddleLeft);
        // Without the time columns, bestLapTime and totalTime keep RacerInfoUI's defaults, so code
        // that fills a starting-grid row must not count on them.
        if (allColumns) {
            // Best lap is shifted left by exactly the width of the total-time column, so the two
            // meet without overlapping. In a 720-wide row total time takes the last 136.8 and best
            // lap ends at 583.2. Change both 0.19 factors together.
            row.bestLapTime = Label("BestLap", group, kRight, {-width * 0.19f, 0}, {width * 0.17f, 40}, "", 22,
                                    TextAnchor::MiddleRight);
            row.totalTime = Label("TotalTime", group, kRight, {0, 0}, {width * 0.19f, 40}, "", 22,
                                  TextAnchor::MiddleRight);
        }
        return row;
    }
};

// ---- the pieces of the screens ----

void BuildOverlay(Widgets& w, Object* root, Korvani_RaceUI& ui) {
    // The overlay hangs from the root beside the HUD canvas, not inside it, so switching off
    // ui.canvasObj leaves the countdown, loading screen and fade working. Its order of 10 puts it
    // above the HUD's 0.
    Object* overlay = w.CanvasRoot("OverlayCanvas", 10, root);

    Object* countdown = w.Node("Countdown", overlay, L::kCentre, {0, 60}, {600, 220});
    Text* digits = countdown->AddComponent<Text>();
    digits->fontSize = 160;
    digits->alignment = TextAnchor::MiddleCenter;
    digits->color = L::kSaffron;
    digits->outlineWidth = 5;
    Animator* animator = countdown->AddComponent<Animator>();
    // The clip is filled by position, so these values must follow the order of the clip's fields.
    animator->clips.push_back({"Fade", 1.2f, 1, 0, 1.6f, 1});
    ui.racingUI.countdown = digits;
    ui.countDownAnim = animator;

    Object* loading = w.Stretch("Loading", overlay);
    loading->AddComponent<Image>()->color = {0.05f, 0.05f, 0.08f, 0.9f};
    w.Label("Text", loading, L::kCentre, {0, 0}, {600, 80}, "Loading...", 48, TextAnchor::MiddleCenter);
    loading->SetActive(false);
    ui.LoadingObj = loading;

    // Last, so it covers everything; clear until a fade runs.
    Object* fade = w.Stretch("ScreenFade", overlay);
    Image* black = fade->AddComponent<Image>();
    black->color = {0, 0, 0, 0};
    // The image spans the whole screen even while it is clear. As a raycast target it would take
    // the touches meant for the buttons below it.
    black->raycastTarget = false;
    ui.screenFade = black;
}

// Builds what the player sees while driving and fills ui.racingUI, ui.driftUI, ui.vehicleUI and
// controls. It all hangs from RacePanel, on-screen buttons included, so that one switch shows or
// hides the lot. It is built first on its canvas, so the panels and pages made later cover it.
void BuildRaceDisplay(Widgets& w, Object* canvas, Korvani_RaceUI& ui, RaceHudBuilder::Controls& controls) {
    Object* race = w.Stretch("RacePanel", canvas);
    race->SetActive(false);
    ui.racePanel = race;
    Korvani_RaceUI::RacingUI& r = ui.racingUI;

    // Position and lap, top-left.
    Object* place = w.Node("PositionBox", race, L::kTopLeft, {24, -20}, {260, 130});
    place->AddComponent<Image>()->color = {0, 0, 0, 0.35f};
    place->GetComponent<Image>()->cornerRadius = 16;
    w.Label("PosLabel", place, L::kTopLeft, {14, -4}, {120, 26}, "POS", 22, TextAnchor::UpperLeft, L::kSaffron);
    r.rank = w.Label("Rank", place, L::kTopLeft, {14, -30}, {240, 56}, "", 44, TextAnchor::UpperLeft);
    r.lap = w.Label("Lap", place, L::kTopLeft, {14, -90}, {240, 34}, "", 28, TextAnchor::UpperLeft);

    // Times, top-right.
    Object* times = w.Node("Times", race, L::kTopRight, {-24, -20}, {320, 150});
    times->AddComponent<Image>()->color = {0, 0, 0, 0.35f};
    times->GetComponent<Image>()->cornerRadius = 16;
    // The four lines step down by 34 from -8 to -110. The last ends at 142, inside the 150-high
    // box, so a fifth line would need a taller box.
    r.currentLapTime = w.Label("CurrentLapTime", times, L::kTopRight, {-14, -8}, {300, 32}, "", 26, TextAnchor::UpperRight);
    r.previousLapTime = w.Label("PreviousLapTime", times, L::kTopRight, {-14, -42}, {300, 32}, "", 24, TextAnchor::UpperRight);
    r.bestLapTime = w.Label("BestLapTime", times, L::kTopRight, {-14, -76}, {300, 32}, "", 24, TextAnchor::UpperRight);
    r.totalTime = w.Label("TotalTime", times, L::kTopRight, {-14, -110}, {300, 32}, "", 26, TextAnchor::UpperRight);

    // Standings, down the left edge: one group per row, so a hidden group hides its row. Six rows
    // end above the minimap frame.
    constexpr float kRowPitch = 34, kRowHeight = 32;
    // With six rows the last one ends 160 + 5 × 34 + 32 = 362 below the top. The minimap frame's
    // top edge is at 720 - 350 = 370 on the 720-high reference, so a seventh row, ending at 396,
    // would run into it.
    Object* standings = w.Node("Standings", race, L::kTopLeft, {24, -160}, {260, kRowPitch * RaceHudBuilder::kStandingsRows});
    for (int i = 0; i < RaceHudBuilder::kStandingsRows; ++i) {
        Object* group = w.Node("StandingRow" + std::to_string(i + 1), standings, L::kTopLeft, {0, -kRowPitch * i}, {260, kRowHeight});
        group->AddComponent<Image>()->color = {0, 0, 0, 0.3f};
        // The narrow in-race rows have just a position and a name. The vehicle and time fields
        // stay at their defaults.
        Korvani_RaceUI::RacerInfoUI row;
        row.position = w.Label("Position", group, L::kLeft, {6, 0}, {40, kRowHeight}, "", 22, TextAnchor::MiddleCenter);
        row.name = w.Label("Name", group, L::kLeft, {52, 0}, {204, kRowHeight}, "", 21, TextAnchor::MiddleLeft);
        // The index in this list is the row's place on screen, from the top down.
        r.inRaceStandings.push_back(row);
    }

    // Minimap frame, bottom-left above the steering buttons.
    Image* frame = w.Box("MinimapFrame", race, L::kBottomLeft, {24, 150}, {200, 200}, {1, 1, 1, 0.15f}, 12);
    frame->raycastTarget = false;
    controls.minimapFrame = &frame->gameObject();

    // Messages and warnings keep to the upper middle, clear of the road ahead.
    r.raceInfo = w.Label("RaceInfo", race, L::kTopCentre, {0, -120}, {700, 48}, "", 34, TextAnchor::MiddleCenter);
    r.wrongwayImage = w.Box("WrongwayImage", race, L::kTopCentre, {0, -180}, {360, 70}, L::kRed, 16);
    // The image and its text are siblings in the same place, not parent and child, so each is
    // controlled by itself. The text starts empty, so the red box is the one that has to be
    // switched off here.
    r.wrongwayImage->SetEnabled(false);
    r.wrongwayText = w.Label("WrongwayText", race, L::kTopCentre, {0, -180}, {360, 70}, "", 40, TextAnchor::MiddleCenter);
    r.finishedText = w.Label("FinishedText", race, L::kCentre, {0, 80}, {900, 120}, "", 72, TextAnchor::MiddleCenter, L::kSaffron);

    // Drift display, under the message line; the medal thresholds end above the nitro bar.
    Object* drift = w.Node("DriftPanel", race, L::kTopCentre, {0, -260}, {520, 200});
    Korvani_RaceUI::DriftingUI& d = ui.driftUI;
    d.driftPanel = drift;
    d.totalDriftPoints = w.Label("TotalDriftPoints", drift, L::kTopCentre, {0, 0}, {520, 44}, "", 36, TextAnchor::MiddleCenter);
    d.currentDriftPoints = w.Label("CurrentDriftPoints", drift, L::kTopCentre, {0, -46}, {520, 40}, "", 30, TextAnchor::MiddleCenter, L::kSaffron);
    d.driftMultiplier = w.Label("DriftMultiplier", drift, L::kTopCentre, {0, -88}, {520, 36}, "", 28, TextAnchor::MiddleCenter);
    d.driftStatus = w.Label("DriftStatus", drift, L::kTopCentre, {0, -126}, {520, 36}, "", 28, TextAnchor::MiddleCenter, L::kGreen);
    d.goldPoints = w.Label("GoldPoints", drift, L::kTopCentre, {-150, -158}, {120, 26}, "", 22, TextAnchor::MiddleCenter, {1, 0.84f, 0});
    d.silverPoints = w.Label("SilverPoints", drift, L::kTopCentre, {0, -158}, {120, 26}, "", 22, TextAnchor::MiddleCenter, {0.8f, 0.8f, 0.85f});
    d.bronzePoints = w.Label("BronzePoints", drift, L::kTopCentre, {150, -158}, {120, 26}, "", 22, TextAnchor::MiddleCenter, {0.8f, 0.5f, 0.25f});
    drift->SetActive(false);

    // Gauges, bottom-right beside the pedals: a dial with its needle, speed and gear, the nitro bar.
    Korvani_RaceUI::VehicleUI& v = ui.vehicleUI;
    // The last argument makes the position the dial's centre, not its corner. The dial then spans
    // 290 to 510 from the right edge, the same span as the nitro bar, and its top at 240 stays 12
    // below the bar. A corner radius of 110 on a 220 square gives a full circle.
    Object* dial = w.Node("Speedometer", race, L::kBottomRight, {-400, 130}, {220, 220}, L::kCentre);
    Image* face = dial->AddComponent<Image>();
    face->color = {0, 0, 0, 0.45f};
    face->cornerRadius = 110;
    Image* needle = w.Box("Needle", dial, L::kCentre, {0, 0}, {8, 96}, L::kRed, 4);
    // With the pivot at its lower end, the needle's base sits on the dial's centre and turning it
    // swings the tip round. The default centre pivot would spin it about its own middle. At 96
    // long it stays inside the dial's radius of 110.
    needle->GetComponent<RectTransform>()->pivot = {0.5f, 0};
    v.needle = &needle->gameObject();
    v.currentSpeed = w.Label("CurrentSpeed", dial, L::kCentre, {0, -40}, {200, 40}, "", 32, TextAnchor::MiddleCenter);
    v.currentGear = w.Label("CurrentGear", dial, L::kCentre, {0, -80}, {80, 36}, "", 30, TextAnchor::MiddleCenter, L::kSaffron);
    w.Box("NitroBarBack", race, L::kBottomRight, {-290, 252}, {220, 22}, {0, 0, 0, 0.5f}, 8);
    // Same rectangle as the dark bar behind it: as the horizontal fill shrinks, the back shows
    // through as the empty part of the tank.
    v.nitroBar = w.Box("NitroBar", race, L::kBottomRight, {-290, 252}, {220, 22}, {0.2f, 0.6f, 1}, 8);
    v.nitroBar->fillMethod = Image::FillMethod::Horizontal;

    // On-screen controls: left hand steers, right hand drives. Each carries the UIButton the
    // player's controls read. The steering pair sits in the touch-steering panel, which the stored
    // steering choice swaps for the tilt panel (MobileControlManager).
    Object* mobileControls = w.Stretch("MobileControls", race);
    auto* mobile = mobileControls->AddComponent<MobileControlManager>();
    Object* touchPanel = w.Stretch("TouchPanel", mobileControls);
    Object* tiltPanel = w.Stretch("TiltPanel", mobileControls);
    w.Label("TiltHint", tiltPanel, L::kBottomLeft, {24, 24}, {360, 48}, "Tilt to steer", 28, TextAnchor::MiddleLeft);
    // Starts off so that just the touch panel shows until a steering choice is applied.
    tiltPanel->SetActive(false);
    mobile->touchPanel = touchPanel;
    mobile->tiltPanel = tiltPanel;
    using Action = UIButton::ButtonAction;
    // Makes one square control and marks it with its action. No click callback is attached,
    // because the action is read from the UIButton on the same object. The returned handle goes
    // into controls, so the caller can reach the button without searching by name.
    auto control = [&](const char* name, Object* parent, Vector2 anchor, Vector2 position, const char* caption,
                       Action action) {
        Button* button = w.MakeButton(name, parent, anchor, position,
                                      {RaceHudBuilder::kButtonSize, RaceHudBuilder::kButtonSize}, caption, kControl);
        button->gameObject().AddComponent<UIButton>()->buttonAction = action;
        return Ref<Button>(button);
    };
    // The steering pair is parented to the touch panel and disappears with it when tilt steering
    // is chosen. The other controls hang directly from MobileControls, so they stay on screen in
    // both modes. The bottom-left buttons sit 124 apart: 24, 148, 272.
    controls.steerLeft = control("SteerLeftButton", touchPanel, L::kBottomLeft, {24, 24}, "<", Action::SteerLeft);
    controls.steerRight = control("SteerRightButton", touchPanel, L::kBottomLeft, {148, 24}, ">", Action::SteerRight);
    controls.handbrake = control("HandbrakeButton", mobileControls, L::kBottomLeft, {272, 24}, "HB", Action::Handbrake);
    controls.accelerate = control("AccelButton", mobileControls, L::kBottomRight, {-24, 24}, "GO", Action::Accelerate);
    controls.brake = control("BrakeButton", mobileControls, L::kBottomRight, {-148, 24}, "BR", Action::Brake);
    controls.nitro = control("NitroButton", mobileControls, L::kBottomRight, {-24, 140}, "N2O", Action::Nitro);
    controls.camera = control("CameraButton", mobileControls, L::kRight, {-24, 60}, "CAM", Action::SwitchCamera);
    controls.respawn = control("RespawnButton", mobileControls, L::kRight, {-24, -60}, "R", Action::Respawn);
    controls.pause = control("PauseButton", mobileControls, L::kTopCentre, {0, -16}, "II", Action::Pause);
    // The lambda gives every control the same size, so this one is resized afterwards. From 16
    // below the top, a height of 96 ends at 112, just clear of the race message line that starts
    // at 120.
    controls.pause->GetComponent<RectTransform>()->sizeDelta = {96, 96};
}

// Makes the line-up shown before the start. Rows step down by 48 from 90 below the panel's top, so
// with six rows the last ends at 370 of the panel's 420. They are made without time columns, and
// the order in ui.startingGrid is the order from the top.
void BuildStartingGrid(Widgets& w, Object* canvas, Korvani_RaceUI& ui) {
    Object* panel = w.Panel("StartingGridPanel", canvas, {700, 420});
    w.Label("Title", panel, L::kTopCentre, {0, -20}, {600, 50}, "STARTING GRID", 40, TextAnchor::MiddleCenter, L::kSaffron);
    for (int i = 0; i < RaceHudBuilder::kStandingsRows; ++i)
        ui.startingGrid.push_back(w.Row("GridRow" + std::to_string(i + 1), panel, -90.0f - 48.0f * i, 640, false));
    ui.startingGridPanel = panel;
}

// Builds more than the name says: besides pause and settings it makes the help page, the nitro
// offer and the replay bar. Each one starts hidden and is handed to ui through its own field, and
// the buttons lead back to Korvani_RaceUI's methods.
void BuildPauseAndSettings(Widgets& w, Object* canvas, Korvani_RaceUI& ui) {
    const Ref<Korvani_RaceUI> self(&ui);
    // Turns a Korvani_RaceUI method into a button callback. The closure copies the handle and
    // tests it on every press, so a button that outlives the UI component does nothing instead of
    // calling into a destroyed object.
    auto call = [self](void (Korvani_RaceUI::*action)()) {
        return [self, action] {
            if (self) (self.get()->*action)();
        };
    };

    Object* pause = w.Panel("PausePanel", canvas, {520, 560});
    w.Label("Title", pause, L::kTopCentre, {0, -24}, {440, 60}, "PAUSED", 48, TextAnchor::MiddleCenter, L::kSaffron);
    const struct {
        const char* name;
        const char* caption;
        void (Korvani_RaceUI::*action)();
        Color color;
    } buttons[] = {{"ResumeButton", "RESUME", &Korvani_RaceUI::PauseResume, L::kSaffron},
                   {"SettingsButton", "SETTINGS", &Korvani_RaceUI::SettingsClick, L::kButtonGrey},
                   {"RestartButton", "RESTART", &Korvani_RaceUI::Restart, L::kButtonGrey},
                   {"LeaveButton", "LEAVE RACE", &Korvani_RaceUI::Exit, L::kRed}};
    // Buttons go from the top down in table order, 96 high with a pitch of 108. The fourth starts
    // at 434 and ends at 530 of the panel's 560, so a fifth entry needs a taller panel.
    float y = -110;
    for (const auto& b : buttons) {
        w.MakeButton(b.name, pause, L::kTopCentre, {0, y}, {380, 96}, b.caption, b.color)->onClick.push_back(call(b.action));
        y -= 108;
    }
    ui.pausePanel = pause;

    Object* settings = w.Panel("SettingsPanel", canvas, {620, 380});
    w.Label("Title", settings, L::kTopCentre, {0, -24}, {540, 60}, "SETTINGS", 48, TextAnchor::MiddleCenter, L::kSaffron);
    w.Label("VolumeLabel", settings, L::kTopLeft, {40, -120}, {540, 40}, "Master Volume", 30, TextAnchor::MiddleLeft);
    Object* sliderObject = w.Node("MasterVolume", settings, L::kTopCentre, {0, -180}, {520, 40}, {0.5f, 1});
    sliderObject->AddComponent<Image>()->color = {1, 1, 1, 0.2f};
    // The fill starts with no width and the handle at the left end; both rectangles are handed to
    // the Slider below.
    Image* fill = w.Box("Fill", sliderObject, L::kLeft, {0, 0}, {0, 40}, L::kSaffron, 10);
    Image* handle = w.Box("Handle", sliderObject, L::kLeft, {0, 0}, {40, 56}, Color::white(), 12);
    auto* slider = sliderObject->AddComponent<Slider>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    // No change callback is attached here: the UI component gets the slider itself and has to read
    // or follow its value.
    ui.masterVolume = slider;
    w.MakeButton("CloseButton", settings, L::kBottomCentre, {0, 30}, {300, 96}, "CLOSE", L::kSaffron)
        ->onClick.push_back(call(&Korvani_RaceUI::SettingsClose));
    ui.settingsPanel = settings;

    Object* help = w.Panel("HelpPanel", canvas, {800, 520});
    w.Label("Title", help, L::kTopCentre, {0, -24}, {720, 60}, "HOW TO DRIVE", 44, TextAnchor::MiddleCenter, L::kSaffron);
    // One description per game mode, shown by the handler for the race's type.
    auto* pages = help->AddComponent<HelpPageHandler>();
    // The order here becomes the order of the handler's Desc list, so a new mode must go in the
    // place the handler expects. The texts are all made in one spot and left on, so showing a
    // single one is the handler's job.
    const char* modes[] = {"Race the laps and cross the line ahead of the pack.",
                           "The last racer at the end of each lap is knocked out.",
                           "Reach every checkpoint before the clock runs out."};
    for (const char* mode : modes) {
        Text* desc = w.Label("Desc", help, L::kTopCentre, {0, -92}, {720, 76}, mode, 28, TextAnchor::MiddleCenter);
        desc->wrap = true;
        pages->Desc.emplace_back(&desc->gameObject());
    }
    // Chosen once, when the HUD is built. The mobile text quotes the captions GO, BR and N2O from
    // the on-screen buttons, so a changed caption must be changed here too.
    const char* keys = Application::isMobilePlatform()
                               ? "Steer with the arrows on the left, GO to speed up, BR to brake, N2O for nitro."
                               : "Arrows or WASD drive, Space handbrake, Shift nitro.\n"
                                 "C changes the view, Enter respawns, Esc pauses.";
    Text* tips = w.Label("Tips", help, L::kTopCentre, {0, -178}, {720, 110}, keys, 26, TextAnchor::UpperCenter,
                         {0.85f, 0.85f, 0.9f});
    tips->wrap = true;
    w.Label("Goal", help, L::kTopCentre, {0, -290}, {720, 40}, "Finish first or second to unlock the next level.", 24,
            TextAnchor::MiddleCenter);
    w.MakeButton("ContinueButton", help, L::kBottomCentre, {0, 30}, {320, 96}, "CONTINUE", L::kSaffron)
        ->onClick.push_back(call(&Korvani_RaceUI::HelpContinueClick));
    ui.HelpPanel = help;

    Object* nitro = w.Panel("NitroPopPanel", canvas, {620, 460});
    w.Label("Title", nitro, L::kTopCentre, {0, -24}, {560, 60}, "FREE NITRO!", 44, TextAnchor::MiddleCenter, L::kSaffron);
    w.Label("Desc", nitro, L::kTopCentre, {0, -90}, {560, 80}, "Start the race with a full nitro tank.", 28,
            TextAnchor::MiddleCenter)
        ->wrap = true;
    // A radius of 60 on a 120 square makes a disc, and the radial fill draws it as a clock sweep
    // from the top. It starts empty, and WatchVideoPopup gets it as its FillImage.
    Image* ring = w.Box("TimerRing", nitro, L::kCentre, {0, -10}, {120, 120}, L::kSaffron, 60);
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = Image::kRadialTop;
    ring->fillAmount = 0;
    auto* timer = nitro->AddComponent<WatchVideoPopup>();
    timer->FillImage = ring;
    w.MakeButton("WatchButton", nitro, L::kBottomCentre, {-140, 30}, {260, 96}, "GET NITRO", L::kSaffron)
        ->onClick.push_back(call(&Korvani_RaceUI::WatchForNitroClick));
    w.MakeButton("CloseButton", nitro, L::kBottomCentre, {140, 30}, {260, 96}, "NO THANKS", L::kButtonGrey)
        ->onClick.push_back(call(&Korvani_RaceUI::CloseNitroPop));
    ui.NitroPopPanel = nitro;

    // Bottom-left, below the minimap: the results' level page keeps the right-hand side.
    Object* replay = w.Node("ReplayPanel", canvas, L::kBottomLeft, {24, 24}, {780, 126}, {0, 0});
    w.Label("Title", replay, L::kTopCentre, {0, 0}, {300, 40}, "REPLAY", 32, TextAnchor::MiddleCenter, L::kSaffron);
    // The controls, left to right: backwards, pause, two fast speeds, from the start, out.
    struct ReplayControl {
        const char* name;
        const char* label;
        // A plain function pointer, so the lambdas in the table may not capture anything; the
        // manager comes in as the argument.
        void (*press)(ReplayManager&);
    };
    const ReplayControl controls[] = {
        {"ReplayBackwardButton", "<<", [](ReplayManager& r) { r.AdjustPlaybackSpeed(-1); }},
        {"ReplayPauseButton", "PAUSE", [](ReplayManager& r) { r.PauseReplay(); }},
        {"ReplayFastButton", ">>", [](ReplayManager& r) { r.AdjustPlaybackSpeed(2); }},
        {"ReplayFasterButton", ">>>", [](ReplayManager& r) { r.AdjustPlaybackSpeed(4); }},
        {"ReplayRestartButton", "RESTART", [](ReplayManager& r) { r.RestartReplay(); }},
        {"ReplayExitButton", "EXIT", [](ReplayManager& r) { r.ExitReplay(); }},
    };
    // The 6 must match the table's length, and index 5 picks out the exit button for the highlight
    // colour. Centres run from -325 to 325 in steps of 130, so with 120-wide buttons the row spans
    // 770 of the bar's 780.
    for (int i = 0; i < 6; ++i) {
        const ReplayControl& control = controls[i];
        w.MakeButton(control.name, replay, L::kBottomCentre, {-325.0f + 130.0f * static_cast<float>(i), 28}, {120, 60},
                     control.label, i == 5 ? L::kSaffron : L::kButtonGrey)
            ->onClick.push_back([press = control.press] {
                // The manager is looked up at each press, not when the HUD is built, so it may
                // appear or be replaced later. With no instance the press does nothing.
                if (ReplayManager* r = ReplayManager::instance.get()) press(*r);
            });
    }
    w.Box("ProgressBack", replay, L::kBottomCentre, {0, 0}, {780, 20}, {0, 0, 0, 0.5f}, 8);
    ui.progressBar = w.Box("ProgressBar", replay, L::kBottomCentre, {0, 0}, {780, 20}, L::kSaffron, 8);
    ui.progressBar->fillMethod = Image::FillMethod::Horizontal;
    ui.progressBar->fillAmount = 0;
    replay->SetActive(false);
    ui.replayPanel = replay;
}

// A rounded panel with a soft shadow on one side of the screen, for the pages after the race.
Object* SidePanel(Widgets& w, const std::string& name, Object* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    // Unlike Widgets::Panel, this one is left switched on: the full-screen page around it is what
    // gets shown and hidden.
    Object* o = w.Node(name, parent, anchor, position, size);
    Image* image = o->AddComponent<Image>();
    image->color = L::kPanel;
    image->cornerRadius = 24;
    image->shadow = true;
    return o;
}

// The level-complete page's more-games picture (one shown at a time) and social follow button,
// side by side under the results.
void BuildMoreGamesAndSocial(Widgets& w, Object* content) {
    constexpr int kMoreGamesButtons = 10;  // the most the configuration lists
    // The row has to fit between the best-lap line, which ends at 294, and the page's upper
    // buttons, whose top edge is 640 - 232 = 408 below the top. From 300 with a height of 100 the
    // picture ends at 400. Across, it takes 30 to 130 and the social button 154 to 390 of the 420.
    Object* strip = w.Node("LCMoreGames", content, L::kTopLeft, {30, -300}, {100, 100}, {0, 1});
    auto* moreGames = strip->AddComponent<LCMoreGames>();
    for (int i = 0; i < kMoreGamesButtons; ++i) {
        Button* button = w.MakeButton("MGBtn" + std::to_string(i + 1), strip, L::kCentre, {0, 0}, {100, 100}, "", L::kCard);
        const Ref<LCMoreGames> ref(moreGames);
        // The index is copied into each closure, so every button reports its own number. It equals
        // the button's place in MGList, so the two must be kept in step.
        button->onClick.push_back([ref, i] {
            if (ref) ref->MGBtnClick(i);
        });
        moreGames->MGList.push_back(Ref<Button>(button));
    }
    // LCMoreGames is given its picture-to-sprite conversion from here; the function keeps no state
    // of its own.
    moreGames->spriteOf = [](const std::shared_ptr<const Picture>& picture) { return MenuSprites::Of(picture); };

    Object* socialArea = w.Node("SocialBtns", content, L::kTopRight, {-30, -302}, {236, L::kTouch}, {1, 1});
    auto* social = socialArea->AddComponent<SocialBtnsController>();
    struct Service {
        const char* name;
        const char* caption;
        Color color;
        Ref<Button>* button;
        Ref<Text>* coins;
        int* reward;
        void (SocialBtnsController::*click)();
    };
    // Each entry points at the fields of the one social component that its button, coin label and
    // reward must go into, so the loop below can treat the four services alike. The pointers are
    // used just while this function runs.
    const Service services[] = {
        {"FacebookBtn", "FACEBOOK", {0.23f, 0.35f, 0.6f}, &social->FacebookBtn, &social->FBCoinsTxt, &social->FBRewardCoins,
         &SocialBtnsController::FacebookClick},
        {"YoutubeBtn", "YOUTUBE", {0.8f, 0.12f, 0.12f}, &social->YoutubeBtn, &social->YoutubeCoinsTxt,
         &social->YoutubeRewardCoins, &SocialBtnsController::YoutubeClick},
        {"TwitterBtn", "TWITTER", {0.11f, 0.55f, 0.85f}, &social->TwitterBtn, &social->TwitterCoinsTxt,
         &social->TwitterRewardCoins, &SocialBtnsController::TwitterClick},
        {"InstagramBtn", "INSTAGRAM", {0.7f, 0.2f, 0.5f}, &social->InstagramBtn, &social->InstagramCoinsTxt,
         &social->InstagramRewardCoins, &SocialBtnsController::InstagramClick},
    };
    for (const Service& s : services) {
        // The four buttons share one spot in the area, which is one button wide, so a single one
        // can be seen at a time.
        Button* button = w.MakeButton(s.name, socialArea, L::kCentre, {0, 0}, {236, L::kTouch}, "", s.color);
        w.Label("Caption", &button->gameObject(), L::kTopCentre, {0, -8}, {208, 40}, s.caption, 24, TextAnchor::MiddleCenter);
        *s.coins = w.Label("Coins", &button->gameObject(), L::kBottomCentre, {0, 8}, {208, 40}, "", 28, TextAnchor::MiddleCenter,
                           L::kSaffron);
        *s.reward = ServiceContent::kSocialRewardCoins;
        const Ref<SocialBtnsController> ref(social);
        // Copied out of the table entry because the closure lives on after the table is gone.
        const auto click = s.click;
        button->onClick.push_back([ref, click] {
            if (ref) (ref.get()->*click)();
        });
        *s.button = Ref<Button>(button);
    }
}

// Builds the results board on the left and the level-complete and level-fail pages on the right.
// The board's full-screen dimming layer is made before the two pages, so they are drawn over it
// and not darkened.
void BuildEndPages(Widgets& w, Object* canvas, Korvani_RaceUI& ui) {
    const Ref<Korvani_RaceUI> self(&ui);
    auto call = [self](void (Korvani_RaceUI::*action)()) {
        return [self, action] {
            if (self) (self.get()->*action)();
        };
    };
    // After a quick race the results lead back to its page, to race again with another set-up.
    auto home = [self] {
        // ReturnFromQuickRace is called first on every press: when it returns true it has dealt
        // with the exit, and HomeClick must not run as well. Otherwise the UI component goes home,
        // provided it still exists.
        if (!Korvani_MenuManager::ReturnFromQuickRace() && self) self->HomeClick();
    };
    // Presence flag of a knock-out: the level-fail page holds what the player sees.
    ui.failRacePanel = w.Stretch("FailRacePanel", canvas);

    // The results, on the left: the table (or the drift results) and the rewards. The level
    // pages open beside it on the right.
    Object* complete = w.Stretch("RaceCompletePanel", canvas);
    complete->AddComponent<Image>()->color = {0, 0, 0, 0.45f};
    complete->SetActive(false);
    ui.raceCompletePanel = complete;
    Object* board = SidePanel(w, "Results", complete, L::kLeft, {40, 0}, {760, 640});
    w.Label("Title", board, L::kTopCentre, {0, -18}, {700, 60}, "RESULTS", 46, TextAnchor::MiddleCenter, L::kSaffron);
    // The button ends at 106 below the board's top, just above the results table, which starts at
    // 112.
    w.MakeButton("WatchReplayButton", board, L::kTopRight, {-20, -10}, {200, 96}, "REPLAY", L::kSaffron)->onClick.push_back([] {
        if (ReplayManager* r = ReplayManager::instance.get()) r->ViewReplay();
    });

    Object* results = w.Node("RaceResultsPanel", board, L::kTopCentre, {0, -112}, {720, 300}, {0.5f, 1});
    // Six rows at a pitch of 46 end at 270 of the table's 300. They are the rows with all five
    // columns, at the board's full table width.
    for (int i = 0; i < RaceHudBuilder::kStandingsRows; ++i)
        ui.raceResults.push_back(w.Row("ResultRow" + std::to_string(i + 1), results, -46.0f * i, 720, true));
    ui.raceResultsPanel = results;

    Object* drift = w.Node("DriftResultsPanel", board, L::kTopCentre, {0, -96}, {720, 420}, {0.5f, 1});
    Korvani_RaceUI::DriftResults& d = ui.driftResults;
    d.totalPoints = w.Label("TotalPoints", drift, L::kTopLeft, {30, 0}, {520, 44}, "", 32, TextAnchor::MiddleLeft);
    d.driftRaceTime = w.Label("DriftRaceTime", drift, L::kTopLeft, {30, -50}, {520, 44}, "", 30, TextAnchor::MiddleLeft);
    d.bestDrift = w.Label("BestDrift", drift, L::kTopLeft, {30, -100}, {520, 44}, "", 30, TextAnchor::MiddleLeft);
    d.longestDrift = w.Label("LongestDrift", drift, L::kTopLeft, {30, -150}, {520, 44}, "", 30, TextAnchor::MiddleLeft);
    // The three medals are discs, with a radius of half their size, stacked in one place, so just
    // one can be seen at a time.
    d.gold = w.Box("Gold", drift, L::kTopRight, {-30, -20}, {140, 140}, {1, 0.84f, 0}, 70);
    d.silver = w.Box("Silver", drift, L::kTopRight, {-30, -20}, {140, 140}, {0.8f, 0.8f, 0.85f}, 70);
    d.bronze = w.Box("Bronze", drift, L::kTopRight, {-30, -20}, {140, 140}, {0.8f, 0.5f, 0.25f}, 70);
    // A drift race opens no level page, so its results carry the way out.
    w.MakeButton("RestartButton", drift, L::kBottomCentre, {-170, 0}, {300, 96}, "RESTART", L::kButtonGrey)
        ->onClick.push_back(call(&Korvani_RaceUI::Restart));
    w.MakeButton("HomeButton", drift, L::kBottomCentre, {170, 0}, {300, 96}, "HOME", L::kSaffron)
        ->onClick.push_back(home);
    // The drift results cover the same part of the board as the results table, which is left on,
    // so the two must not be shown together.
    drift->SetActive(false);
    ui.driftResultsPanel = drift;

    Korvani_RaceUI::Rewards& rw = ui.rewardWidgets;
    rw.rewardCurrency = w.Label("RewardCurrency", board, L::kBottomLeft, {30, 110}, {700, 36}, "", 26, TextAnchor::MiddleLeft);
    rw.rewardVehicle = w.Label("RewardVehicle", board, L::kBottomLeft, {30, 70}, {700, 36}, "", 26, TextAnchor::MiddleLeft);
    rw.rewardTrack = w.Label("RewardTrack", board, L::kBottomLeft, {30, 30}, {700, 36}, "", 26, TextAnchor::MiddleLeft);

    // Shared by both level pages so they open in the same place. On the 1280-wide reference they
    // span 820 to 1240, and the results board ends at 800, which leaves a gap of 20.
    const Vector2 pageAt{-40, 0}, pageSize{420, 640};
    // Level complete: place, coins and best lap. Its restart plays the level again.
    Object* completePage = w.Stretch("LevelCompletePage", canvas);
    Object* content = SidePanel(w, "Content", completePage, L::kRight, pageAt, pageSize);
    w.Label("Title", content, L::kTopCentre, {0, -18}, {400, 60}, "LEVEL COMPLETE", 38, TextAnchor::MiddleCenter, L::kGreen);
    // The two labels meet in the middle: this one is right-aligned and ends at 30 from the centre,
    // and the next is left-aligned and starts at 31. Whether the place has one digit or two, its
    // end stays beside the smaller text.
    ui.PosTxt = w.Label("PosTxt", content, L::kTopCentre, {-30, -84}, {120, 104}, "", 80, TextAnchor::MiddleRight, L::kSaffron);
    ui.PosTypeTxt = w.Label("PosTypeTxt", content, L::kTopCentre, {66, -100}, {70, 40}, "", 32, TextAnchor::UpperLeft, L::kSaffron);
    w.Label("CoinsLabel", content, L::kTopLeft, {30, -204}, {170, 40}, "Coins", 28, TextAnchor::MiddleLeft);
    ui.RewardTxt = w.Label("RewardTxt", content, L::kTopRight, {-30, -204}, {190, 40}, "", 34, TextAnchor::MiddleRight, L::kSaffron);
    w.Label("BestLapLabel", content, L::kTopLeft, {30, -254}, {170, 40}, "Best Lap", 28, TextAnchor::MiddleLeft);
    ui.BestLapTxt = w.Label("BestLapTxt", content, L::kTopRight, {-30, -254}, {190, 40}, "", 28, TextAnchor::MiddleRight);
    w.MakeButton("RestartButton", content, L::kBottomCentre, {-98, 136}, {188, 96}, "RESTART", L::kButtonGrey)
        ->onClick.push_back(call(&Korvani_RaceUI::Restart));
    w.MakeButton("HomeButton", content, L::kBottomCentre, {98, 136}, {188, 96}, "HOME", L::kButtonGrey)
        ->onClick.push_back(home);
    // Next: back to the garage's level page with the level just opened selected.
    w.MakeButton("NextButton", content, L::kBottomCentre, {0, 24}, {320, 96}, "NEXT", L::kSaffron)
        ->onClick.push_back([] { Korvani_MenuManager::NextLevelClick(); });
    BuildMoreGamesAndSocial(w, content);
    // The handler sits on the outer page, which starts switched off, and _obj points at the panel
    // inside it. The UI keeps the handler rather than the page, so the page is reached through it.
    auto* completeHandler = completePage->AddComponent<LvlCompletePageHandler>();
    completeHandler->_obj = content;
    completePage->SetActive(false);
    ui.LvlComplagePageRef = completeHandler;

    // Level fail: why, and where the player ended.
    Object* failPage = w.Stretch("LevelFailPage", canvas);
    Object* failContent = SidePanel(w, "Content", failPage, L::kRight, pageAt, pageSize);
    w.Label("Title", failContent, L::kTopCentre, {0, -18}, {400, 60}, "LEVEL FAILED", 40, TextAnchor::MiddleCenter, L::kRed);
    ui.failTitleText = w.Label("FailTitle", failContent, L::kTopCentre, {0, -86}, {380, 50}, "", 32, TextAnchor::MiddleCenter);
    Text* reason = w.Label("FailReason", failContent, L::kTopCentre, {0, -140}, {380, 110}, "", 26, TextAnchor::MiddleCenter);
    // The reason may run over several lines in its 110-high box, which ends at 250, above the
    // place shown from 260.
    reason->wrap = true;
    ui.failReasonText = reason;
    Object* position = w.Node("LFPosObj", failContent, L::kTopCentre, {0, -260}, {300, 90}, {0.5f, 1});
    ui.LFPosTxt = w.Label("LFPosTxt", position, L::kLeft, {40, 0}, {120, 90}, "", 72, TextAnchor::MiddleRight, L::kSaffron);
    ui.LFPosTypeTxt = w.Label("LFPosTypeTxt", position, L::kLeft, {166, 10}, {100, 40}, "", 32, TextAnchor::UpperLeft, L::kSaffron);
    // Both place labels hang from this one object, so a single switch shows or hides them
    // together. It starts off, so a failure without a place to show leaves no gap-filling text
    // behind.
    position->SetActive(false);
    ui.LFPosObj = position;
    w.MakeButton("RestartButton", failContent, L::kBottomCentre, {0, 136}, {320, 96}, "RESTART", L::kSaffron)
        ->onClick.push_back(call(&Korvani_RaceUI::Restart));
    w.MakeButton("HomeButton", failContent, L::kBottomCentre, {0, 24}, {320, 96}, "HOME", L::kButtonGrey)
        ->onClick.push_back(home);
    auto* failHandler = failPage->AddComponent<LevelFailPageHandler>();
    failHandler->_obj = failContent;
    failPage->SetActive(false);
    ui.LvlFailPageRef = failHandler;
}
}  // namespace

// Expects ui to sit on an object in the given scene, because the HUD is built under it. Call it
// once per ui: the standings, starting-grid and results rows are appended to its lists, so a
// second call would double them and add a second set of canvases. The overlay is built last, on
// its own canvas.
RaceHudBuilder::Controls RaceHudBuilder::Build(Scene& scene, Korvani_RaceUI& ui) {
    Widgets w(scene);
    Object* root = &ui.gameObject();
    Controls controls;

    ui.menuScene = SceneNames::MainMenu;  // the title page
    Object* canvas = w.CanvasRoot("HudCanvas", 0, root);
    // The HUD canvas alone is recorded here, so hiding it takes away the race display, panels and
    // end pages together.
    ui.canvasObj = canvas;
    BuildRaceDisplay(w, canvas, ui, controls);
    BuildStartingGrid(w, canvas, ui);
    BuildPauseAndSettings(w, canvas, ui);
    BuildEndPages(w, canvas, ui);
    BuildOverlay(w, root, ui);
    return controls;
}
