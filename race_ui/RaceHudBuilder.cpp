/*
 * Creates the race screen's widgets in code and stores references to them in the Korvani_RaceUI it
 * is given, which later fills, shows and hides them. Build goes through the screen section by
 * section, and each section creates its objects through the shared Widgets factory. Menu and
 * end-page buttons are bound here to Korvani_RaceUI methods, while the driving controls are
 * returned without handlers for the caller to wire. Within a canvas later siblings draw over
 * earlier ones, so the order of creation is also the layering.
 */
#include "race_ui/RaceHudBuilder.h"

#include <string>

#include "platform/core/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "race_ui/Korvani_RaceUI.h"
#include "race_ui/LevelFailPageHandler.h"
#include "race_ui/LvlCompletePageHandler.h"
#include "race_ui/WatchVideoPopup.h"

namespace {
// Anchor points of the parent rectangle (y up).
constexpr Vector2 kTopLeft{0, 1}, kTopCentre{0.5f, 1}, kTopRight{1, 1};
constexpr Vector2 kLeft{0, 0.5f}, kCentre{0.5f, 0.5f}, kRight{1, 0.5f};
constexpr Vector2 kBottomLeft{0, 0}, kBottomCentre{0.5f, 0}, kBottomRight{1, 0};

// The palette: one saffron accent for primary actions, green for success, red for failure.
constexpr Color kSaffron{1.0f, 0.62f, 0.12f};
constexpr Color kGreen{0.22f, 0.74f, 0.32f};
constexpr Color kRed{0.88f, 0.18f, 0.16f};
constexpr Color kPanel{0.12f, 0.12f, 0.16f, 0.92f};
constexpr Color kButtonGrey{0.32f, 0.34f, 0.4f, 0.95f};
constexpr Color kControl{1, 1, 1, 0.28f};  // see-through on-screen controls over the 3D view

// Widget factory for one scene. Positions are reference pixels from the anchor, the pivot on the
// anchor unless given, so (24, -24) at the top-left is 24 px in from both edges.
class Widgets {
public:
    // Keeps only a reference, so the scene has to outlive the factory. The objects created belong
    // to the scene and stay after the factory is gone.
    explicit Widgets(Scene& scene) : scene_(scene) {}

    Object* Node(const std::string& name, Object* parent, Vector2 anchor, Vector2 position, Vector2 size) {
        return Node(name, parent, anchor, position, size, anchor);
    }
    // The separate pivot serves widgets that are placed by another point than the one they are
    // anchored to, such as the speed dial, which hangs on the bottom-right corner but is placed by
    // its centre. The parent must not be null, since its transform is read at once.
    Object* Node(const std::string& name, Object* parent, Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
        Object* o = scene_.CreateObject(name, &parent->transform());
        auto* rect = o->AddComponent<RectTransform>();
        // With both anchors on one point the widget does not stretch with its parent, which makes
        // sizeDelta its actual size in reference pixels.
        rect->anchorMin = rect->anchorMax = anchor;
        rect->pivot = pivot;
        rect->sizeDelta = size;
        rect->SetAnchoredPosition(position);
        return o;
    }
    // A canvas of its own: the widgets below it are laid out in its 1280×720 reference.
    Object* CanvasRoot(const std::string& name, Object* parent) {
        Object* o = scene_.CreateObject(name, &parent->transform());
        o->AddComponent<Canvas>();
        return o;
    }
    // Fills the parent whatever its size, so it suits pages, dimming sheets and the screen fade,
    // which must leave no border.
    Object* Stretch(const std::string& name, Object* parent) {
        Object* o = scene_.CreateObject(name, &parent->transform());
        o->AddComponent<RectTransform>()->Stretch();
        return o;
    }
    // A radius of half the side turns a square box into a disc, as with the medals (140 wide,
    // radius 70) and the timer ring (120 wide, radius 60).
    Image* Box(const std::string& name, Object* parent, Vector2 anchor, Vector2 position, Vector2 size, Color color,
               float radius = 0) {
        Image* image = Node(name, parent, anchor, position, size)->AddComponent<Image>();
        image->color = color;
        image->cornerRadius = radius;
        return image;
    }
    // A rounded panel with a soft shadow, centred, hidden until its race state shows it.
    Object* Panel(const std::string& name, Object* parent, Vector2 size) {
        Object* o = Node(name, parent, kCentre, {0, 0}, size);
        Image* image = o->AddComponent<Image>();
        image->color = kPanel;
        image->cornerRadius = 24;
        image->shadow = true;
        // A panel nested in a page that has its own switch must be turned on again by its builder,
        // or the page would open without its content.
        o->SetActive(false);
        return o;
    }
    // Many labels are created with empty text and kept by reference, to be filled while the race
    // runs. The size is a fixed box, and the alignment decides which edge the text holds on to as
    // its length changes.
    Text* Label(const std::string& name, Object* parent, Vector2 anchor, Vector2 position, Vector2 size,
                const std::string& text, int fontSize, TextAnchor alignment, Color color = Color::white()) {
        Text* label = Node(name, parent, anchor, position, size)->AddComponent<Text>();
        label->text = text;
        label->fontSize = fontSize;
        label->alignment = alignment;
        label->color = color;
        label->outlineWidth = 2;  // readable over the 3D view
        return label;
    }
    Button* MakeButton(const std::string& name, Object* parent, Vector2 anchor, Vector2 position, Vector2 size,
                       const std::string& caption, Color color) {
        Object* o = Node(name, parent, anchor, position, size);
        Image* face = o->AddComponent<Image>();
        face->color = color;
        face->cornerRadius = 18;
        auto* button = o->AddComponent<Button>();
        // The face is the button's target graphic, so the face and not the caption is what the
        // button works on. The caption is a child of the button and therefore draws over the face.
        button->targetGraphic = face;
        if (!caption.empty()) {
            Label("Label", o, kCentre, {0, 0}, size, caption, 30, TextAnchor::MiddleCenter);
        }
        return button;
    }
    // A table row: position, name, vehicle, best lap and total time in columns.
    Korvani_RaceUI::RacerInfoUI Row(const std::string& name, Object* parent, float y, float width, bool allColumns) {
        Object* group = Node(name, parent, kTopCentre, {0, y}, {width, 40}, {0.5f, 1});
        Korvani_RaceUI::RacerInfoUI row;
        row.position = Label("Position", group, kLeft, {0, 0}, {60, 40}, "", 28, TextAnchor::MiddleCenter);
        // The name starts at 70, clear of the 60-wide position column. In a full row of width 920
        // it is 312.8 wide and ends at 382.8, exactly where the vehicle column starts.
        row.name = Label("Name", group, kLeft, {70, 0}, {allColumns ? width * 0.34f : width - 70, 40}, "", 26,
                         TextAnchor::MiddleLeft);
        row.vehicleName = Label("Vehicle", group, kLeft, {70 + width * 0.34f, 0}, {width * 0.22f, 40}, "", 24,
                                TextAnchor::MiddleLeft);
        if (allColumns) {
            // The time columns are measured from the right edge. At width 920 each is 184 wide, so
            // the best lap spans 552 to 736 and the total time 736 to 920.
            row.bestLapTime = Label("BestLap", group, kRight, {-width * 0.2f, 0}, {width * 0.2f, 40}, "", 24,
                                    TextAnchor::MiddleRight);
            row.totalTime = Label("TotalTime", group, kRight, {0, 0}, {width * 0.2f, 40}, "", 24,
                                  TextAnchor::MiddleRight);
        }
        return row;
    }

private:
    Scene& scene_;
};

// ---- the pieces of the screens ----

void BuildOverlay(Widgets& w, Object* root, Korvani_RaceUI& ui) {
    Object* overlay = w.CanvasRoot("OverlayCanvas", root);
    // The explicit sorting order settles how this canvas is layered against HudCanvas, rather than
    // leaving it to the order in which the two are created.
    overlay->GetComponent<Canvas>()->sortingOrder = 10;

    Object* countdown = w.Node("Countdown", overlay, kCentre, {0, 60}, {600, 220});
    Text* digits = countdown->AddComponent<Text>();
    digits->fontSize = 160;
    digits->alignment = TextAnchor::MiddleCenter;
    digits->color = kSaffron;
    digits->outlineWidth = 5;
    // The animator sits on the same object as the digits. The screen gets both references, one for
    // writing the number and one for playing the clip.
    Animator* animator = countdown->AddComponent<Animator>();
    animator->clips.push_back({"Fade", 1.2f, 1, 0, 1.6f, 1});
    ui.racingUI.countdown = digits;
    ui.countDownAnim = animator;

    // Created after the countdown, so the sheet covers it when shown. The sheet and its text go on
    // and off together through this one object.
    Object* loading = w.Stretch("Loading", overlay);
    loading->AddComponent<Image>()->color = {0.05f, 0.05f, 0.08f, 0.9f};
    w.Label("Text", loading, kCentre, {0, 0}, {600, 80}, "Loading...", 48, TextAnchor::MiddleCenter);
    loading->SetActive(false);
    ui.LoadingObj = loading;

    // Last, so it covers everything; clear until a fade runs.
    Object* fade = w.Stretch("ScreenFade", overlay);
    Image* black = fade->AddComponent<Image>();
    black->color = {0, 0, 0, 0};
    // The image spans the whole screen even while it is clear, so as a raycast target it would
    // take the touches meant for the buttons below it.
    black->raycastTarget = false;
    ui.screenFade = black;
}

void BuildRaceDisplay(Widgets& w, Object* canvas, Korvani_RaceUI& ui, RaceHudBuilder::Controls& controls) {
    Object* race = w.Stretch("RacePanel", canvas);
    // The gauges, messages and driving controls below are children of this panel, so they stay
    // hidden until it is switched on, whatever their own active flags say.
    race->SetActive(false);
    ui.racePanel = race;
    Korvani_RaceUI::RacingUI& r = ui.racingUI;

    // Position and lap, top-left.
    Object* place = w.Node("PositionBox", race, kTopLeft, {24, -20}, {260, 130});
    place->AddComponent<Image>()->color = {0, 0, 0, 0.35f};
    place->GetComponent<Image>()->cornerRadius = 16;
    w.Label("PosLabel", place, kTopLeft, {14, -6}, {120, 30}, "POS", 22, TextAnchor::UpperLeft, kSaffron);
    r.rank = w.Label("Rank", place, kTopLeft, {14, -30}, {240, 56}, "", 48, TextAnchor::UpperLeft);
    r.lap = w.Label("Lap", place, kTopLeft, {14, -88}, {240, 36}, "", 28, TextAnchor::UpperLeft);

    // Times, top-right.
    Object* times = w.Node("Times", race, kTopRight, {-24, -20}, {320, 150});
    times->AddComponent<Image>()->color = {0, 0, 0, 0.35f};
    times->GetComponent<Image>()->cornerRadius = 16;
    r.currentLapTime = w.Label("CurrentLapTime", times, kTopRight, {-14, -8}, {300, 32}, "", 26, TextAnchor::UpperRight);
    r.previousLapTime = w.Label("PreviousLapTime", times, kTopRight, {-14, -42}, {300, 32}, "", 24, TextAnchor::UpperRight);
    r.bestLapTime = w.Label("BestLapTime", times, kTopRight, {-14, -76}, {300, 32}, "", 24, TextAnchor::UpperRight);
    r.totalTime = w.Label("TotalTime", times, kTopRight, {-14, -110}, {300, 32}, "", 26, TextAnchor::UpperRight);

    // Standings, down the left edge: one group per row, so a hidden group hides its row.
    Object* standings = w.Node("Standings", race, kTopLeft, {24, -170}, {260, 40.0f * RaceHudBuilder::kStandingsRows});
    for (int i = 0; i < RaceHudBuilder::kStandingsRows; ++i) {
        Object* group = w.Node("StandingRow" + std::to_string(i + 1), standings, kTopLeft, {0, -40.0f * i}, {260, 36});
        group->AddComponent<Image>()->color = {0, 0, 0, 0.3f};
        Korvani_RaceUI::RacerInfoUI row;
        // The position label has to be a direct child of the row's group: the standings code finds
        // the group by taking this label's parent.
        row.position = w.Label("Position", group, kLeft, {6, 0}, {40, 36}, "", 24, TextAnchor::MiddleCenter);
        row.name = w.Label("Name", group, kLeft, {52, 0}, {204, 36}, "", 22, TextAnchor::MiddleLeft);
        // Row i is stored at index i, and the standings are filled by that same index, so the
        // order of insertion is the order on screen.
        r.inRaceStandings.push_back(row);
    }

    // Minimap frame, bottom-left above the steering buttons.
    Image* frame = w.Box("MinimapFrame", race, kBottomLeft, {24, 150}, {200, 200}, {1, 1, 1, 0.15f}, 12);
    // The frame is decoration only and must not take touches.
    frame->raycastTarget = false;
    controls.minimapFrame = &frame->gameObject();

    // Messages and warnings keep to the upper middle, clear of the road ahead.
    r.raceInfo = w.Label("RaceInfo", race, kTopCentre, {0, -120}, {700, 48}, "", 34, TextAnchor::MiddleCenter);
    r.wrongwayImage = w.Box("WrongwayImage", race, kTopCentre, {0, -180}, {360, 70}, kRed, 16);
    // Switched through the enabled flag and not the active one, matching how WrongwayUI turns it
    // on and off.
    r.wrongwayImage->SetEnabled(false);
    // Same rectangle as the red box and created after it, so the words draw on top. The text
    // starts empty because WrongwayUI writes it.
    r.wrongwayText = w.Label("WrongwayText", race, kTopCentre, {0, -180}, {360, 70}, "", 40, TextAnchor::MiddleCenter);
    r.finishedText = w.Label("FinishedText", race, kCentre, {0, 80}, {900, 120}, "", 72, TextAnchor::MiddleCenter, kSaffron);

    // Drift display, under the message line.
    Object* drift = w.Node("DriftPanel", race, kTopCentre, {0, -260}, {520, 200});
    Korvani_RaceUI::DriftingUI& d = ui.driftUI;
    d.driftPanel = drift;
    d.totalDriftPoints = w.Label("TotalDriftPoints", drift, kTopCentre, {0, 0}, {520, 44}, "", 36, TextAnchor::MiddleCenter);
    d.currentDriftPoints = w.Label("CurrentDriftPoints", drift, kTopCentre, {0, -46}, {520, 40}, "", 30, TextAnchor::MiddleCenter, kSaffron);
    d.driftMultiplier = w.Label("DriftMultiplier", drift, kTopCentre, {0, -88}, {520, 36}, "", 28, TextAnchor::MiddleCenter);
    d.driftStatus = w.Label("DriftStatus", drift, kTopCentre, {0, -126}, {520, 36}, "", 28, TextAnchor::MiddleCenter, kGreen);
    // The three medal scores share one line. Each is 160 wide and centred at -170, 0 or 170, which
    // leaves 10 between neighbours.
    d.goldPoints = w.Label("GoldPoints", drift, kTopCentre, {-170, -166}, {160, 30}, "", 22, TextAnchor::MiddleCenter, {1, 0.84f, 0});
    d.silverPoints = w.Label("SilverPoints", drift, kTopCentre, {0, -166}, {160, 30}, "", 22, TextAnchor::MiddleCenter, {0.8f, 0.8f, 0.85f});
    d.bronzePoints = w.Label("BronzePoints", drift, kTopCentre, {170, -166}, {160, 30}, "", 22, TextAnchor::MiddleCenter, {0.8f, 0.5f, 0.25f});
    // Hidden separately from the race panel, so showing the race display does not bring up the
    // drift lines with it.
    drift->SetActive(false);

    // Gauges, bottom-right beside the pedals: a dial with its needle, speed and gear, the nitro bar.
    Korvani_RaceUI::VehicleUI& v = ui.vehicleUI;
    // Placed by its centre, 400 from the right edge and 130 from the bottom. With a size of 220 it
    // covers 290 to 510 from the right and 20 to 240 from the bottom.
    Object* dial = w.Node("Speedometer", race, kBottomRight, {-400, 130}, {220, 220}, kCentre);
    Image* face = dial->AddComponent<Image>();
    face->color = {0, 0, 0, 0.45f};
    face->cornerRadius = 110;
    Image* needle = w.Box("Needle", dial, kCentre, {0, 0}, {8, 96}, kRed, 4);
    // Box leaves the pivot at the needle's middle. Moving it to the lower end puts that end on the
    // dial's centre, so the rotation set by VehicleGUI swings the tip round the dial instead of
    // spinning the needle about its middle.
    needle->GetComponent<RectTransform>()->pivot = {0.5f, 0};
    v.needle = &needle->gameObject();
    v.currentSpeed = w.Label("CurrentSpeed", dial, kCentre, {0, -40}, {200, 40}, "", 32, TextAnchor::MiddleCenter);
    v.currentGear = w.Label("CurrentGear", dial, kCentre, {0, -80}, {80, 36}, "", 30, TextAnchor::MiddleCenter, kSaffron);
    // The bar and its backing share one rectangle, 290 to 510 from the right edge, in line with
    // the dial and 12 above its top at 240. The backing comes first, so it shows through wherever
    // the bar is not filled.
    w.Box("NitroBarBack", race, kBottomRight, {-290, 252}, {220, 22}, {0, 0, 0, 0.5f}, 8);
    v.nitroBar = w.Box("NitroBar", race, kBottomRight, {-290, 252}, {220, 22}, {0.2f, 0.6f, 1}, 8);
    // Needed for fillAmount, which VehicleGUI sets from the car's nitro, to shorten the bar from
    // one side.
    v.nitroBar->fillMethod = Image::FillMethod::Horizontal;

    // On-screen controls: left hand steers, right hand drives.
    auto control = [&](const char* name, Vector2 anchor, Vector2 position, const char* caption) {
        return Ref<Button>(w.MakeButton(name, race, anchor, position, {RaceHudBuilder::kButtonSize, RaceHudBuilder::kButtonSize}, caption, kControl));
    };
    // The x offsets step by 124 from either bottom corner: 24, 148 and 272 on the left, -24 and
    // -148 on the right. A change to kButtonSize has to be checked against that step, since the
    // offsets do not follow it.
    controls.steerLeft = control("SteerLeftButton", kBottomLeft, {24, 24}, "<");
    controls.steerRight = control("SteerRightButton", kBottomLeft, {148, 24}, ">");
    controls.handbrake = control("HandbrakeButton", kBottomLeft, {272, 24}, "HB");
    controls.accelerate = control("AccelButton", kBottomRight, {-24, 24}, "GO");
    controls.brake = control("BrakeButton", kBottomRight, {-148, 24}, "BR");
    controls.nitro = control("NitroButton", kBottomRight, {-24, 140}, "N2O");
    controls.camera = control("CameraButton", kRight, {-24, 60}, "CAM");
    controls.respawn = control("RespawnButton", kRight, {-24, -60}, "R");
    controls.pause = control("PauseButton", kTopCentre, {0, -16}, "II");
    // Overrides the common control size. The pivot is at the top centre, so the button stays
    // centred and 16 below the top edge whatever its size.
    controls.pause->GetComponent<RectTransform>()->sizeDelta = {96, 96};
}

void BuildStartingGrid(Widgets& w, Object* canvas, Korvani_RaceUI& ui) {
    Object* panel = w.Panel("StartingGridPanel", canvas, {700, 420});
    w.Label("Title", panel, kTopCentre, {0, -20}, {600, 50}, "STARTING GRID", 40, TextAnchor::MiddleCenter, kSaffron);
    // Row i is the one ShowStartingGrid fills for racer i. The time columns are left out because
    // the grid shows only rank, name and vehicle. Rows are 40 high at a pitch of 48, starting 90
    // below the top to clear the title.
    for (int i = 0; i < RaceHudBuilder::kStandingsRows; ++i)
        ui.startingGrid.push_back(w.Row("GridRow" + std::to_string(i + 1), panel, -90.0f - 48.0f * i, 640, false));
    ui.startingGridPanel = panel;
}

void BuildPauseAndSettings(Widgets& w, Object* canvas, Korvani_RaceUI& ui) {
    const Ref<Korvani_RaceUI> self(&ui);
    // Turns a Korvani_RaceUI method into a click handler. The handler holds its own copies of the
    // reference and the method pointer, so it stays valid after this function returns, and it does
    // nothing if the screen is gone by the time of the click.
    auto call = [self](void (Korvani_RaceUI::*action)()) {
        return [self, action] {
            if (self) (self.get()->*action)();
        };
    };

    Object* pause = w.Panel("PausePanel", canvas, {520, 560});
    w.Label("Title", pause, kTopCentre, {0, -24}, {440, 60}, "PAUSED", 48, TextAnchor::MiddleCenter, kSaffron);
    // The order of the entries is the order from top to bottom. A new action needs just another
    // entry here, as long as the panel has room for it.
    const struct {
        const char* name;
        const char* caption;
        void (Korvani_RaceUI::*action)();
        Color color;
    } buttons[] = {{"ResumeButton", "RESUME", &Korvani_RaceUI::PauseResume, kSaffron},
                   {"SettingsButton", "SETTINGS", &Korvani_RaceUI::SettingsClick, kButtonGrey},
                   {"RestartButton", "RESTART", &Korvani_RaceUI::Restart, kButtonGrey},
                   {"LeaveButton", "LEAVE RACE", &Korvani_RaceUI::Exit, kRed}};
    // The tops fall at -110, -218, -326 and -434, with 12 between the 96-high buttons. The last
    // one ends at 530 of the panel's 560, so a fifth would need a taller panel.
    float y = -110;
    for (const auto& b : buttons) {
        w.MakeButton(b.name, pause, kTopCentre, {0, y}, {380, 96}, b.caption, b.color)->onClick.push_back(call(b.action));
        y -= 108;
    }
    ui.pausePanel = pause;

    Object* settings = w.Panel("SettingsPanel", canvas, {620, 380});
    w.Label("Title", settings, kTopCentre, {0, -24}, {540, 60}, "SETTINGS", 48, TextAnchor::MiddleCenter, kSaffron);
    w.Label("VolumeLabel", settings, kTopLeft, {40, -120}, {540, 40}, "Master Volume", 30, TextAnchor::MiddleLeft);
    Object* sliderObject = w.Node("MasterVolume", settings, kTopCentre, {0, -180}, {520, 40}, {0.5f, 1});
    sliderObject->AddComponent<Image>()->color = {1, 1, 1, 0.2f};
    // Fill and handle are children of the slider object and are handed to the Slider below as its
    // moving parts. The fill is created with zero width because its extent comes from the slider's
    // value, not from this size.
    Image* fill = w.Box("Fill", sliderObject, kLeft, {0, 0}, {0, 40}, kSaffron, 10);
    Image* handle = w.Box("Handle", sliderObject, kLeft, {0, 0}, {40, 56}, Color::white(), 12);
    auto* slider = sliderObject->AddComponent<Slider>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    ui.masterVolume = slider;
    w.MakeButton("CloseButton", settings, kBottomCentre, {0, 30}, {300, 96}, "CLOSE", kSaffron)
        ->onClick.push_back(call(&Korvani_RaceUI::SettingsClose));
    ui.settingsPanel = settings;

    Object* help = w.Panel("HelpPanel", canvas, {760, 480});
    w.Label("Title", help, kTopCentre, {0, -24}, {680, 60}, "HOW TO DRIVE", 44, TextAnchor::MiddleCenter, kSaffron);
    Text* tips = w.Label("Tips", help, kTopCentre, {0, -100}, {680, 240},
                         "Steer with the arrows on the left.\nGO to speed up, BR to brake.\nN2O fires the nitro.\n"
                         "Finish first or second to unlock the next level.",
                         28, TextAnchor::UpperCenter);
    // Lets tips wider than the 680 box break onto another line; the line breaks in the text itself
    // only separate the tips.
    tips->wrap = true;
    w.MakeButton("ContinueButton", help, kBottomCentre, {0, 30}, {320, 96}, "CONTINUE", kSaffron)
        ->onClick.push_back(call(&Korvani_RaceUI::HelpContinueClick));
    ui.HelpPanel = help;

    Object* nitro = w.Panel("NitroPopPanel", canvas, {620, 460});
    w.Label("Title", nitro, kTopCentre, {0, -24}, {560, 60}, "FREE NITRO!", 44, TextAnchor::MiddleCenter, kSaffron);
    w.Label("Desc", nitro, kTopCentre, {0, -90}, {560, 80}, "Start the race with a full nitro tank.", 28,
            TextAnchor::MiddleCenter);
    // The ring is filled by angle, starting at the top, and begins empty. It is passed to the
    // WatchVideoPopup on the same panel as its FillImage.
    Image* ring = w.Box("TimerRing", nitro, kCentre, {0, -10}, {120, 120}, kSaffron, 60);
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = Image::kRadialTop;
    ring->fillAmount = 0;
    auto* timer = nitro->AddComponent<WatchVideoPopup>();
    timer->FillImage = ring;
    w.MakeButton("WatchButton", nitro, kBottomCentre, {-130, 30}, {240, 96}, "GET NITRO", kSaffron)
        ->onClick.push_back(call(&Korvani_RaceUI::WatchForNitroClick));
    w.MakeButton("CloseButton", nitro, kBottomCentre, {130, 30}, {200, 96}, "NO THANKS", kButtonGrey)
        ->onClick.push_back(call(&Korvani_RaceUI::CloseNitroPop));
    ui.NitroPopPanel = nitro;

    // Made with Node and not Panel, so it has no background and is not hidden by itself; that is
    // why it is switched off explicitly below.
    Object* replay = w.Node("ReplayPanel", canvas, kBottomCentre, {0, 24}, {700, 80}, {0.5f, 0});
    w.Label("Title", replay, kTopCentre, {0, 0}, {300, 40}, "REPLAY", 32, TextAnchor::MiddleCenter, kSaffron);
    w.Box("ProgressBack", replay, kBottomCentre, {0, 0}, {700, 20}, {0, 0, 0, 0.5f}, 8);
    // Lies exactly over its backing and starts at fill 0, so at first only the dark strip is seen.
    ui.progressBar = w.Box("ProgressBar", replay, kBottomCentre, {0, 0}, {700, 20}, kSaffron, 8);
    ui.progressBar->fillMethod = Image::FillMethod::Horizontal;
    ui.progressBar->fillAmount = 0;
    replay->SetActive(false);
    ui.replayPanel = replay;
}

void BuildEndPages(Widgets& w, Object* canvas, Korvani_RaceUI& ui) {
    const Ref<Korvani_RaceUI> self(&ui);
    auto call = [self](void (Korvani_RaceUI::*action)()) {
        return [self, action] {
            if (self) (self.get()->*action)();
        };
    };
    // Presence flags of the race's end: the pages below hold what the player sees.
    ui.failRacePanel = w.Stretch("FailRacePanel", canvas);
    ui.raceCompletePanel = w.Stretch("RaceCompletePanel", canvas);

    // Level complete: place, coins, best lap and the results table.
    Object* complete = w.Stretch("LevelCompletePage", canvas);
    complete->AddComponent<Image>()->color = {0, 0, 0, 0.45f};
    Object* content = w.Panel("Content", complete, {1000, 640});
    // Panel hides what it creates. Here the page object around it is the switch, so the content
    // has to be on, or opening the page would show nothing but the dimming sheet.
    content->SetActive(true);
    w.Label("Title", content, kTopCentre, {0, -18}, {900, 60}, "LEVEL COMPLETE", 48, TextAnchor::MiddleCenter, kGreen);
    // Right-aligned, with its right edge at 40 + 80 = 120, while PosTypeTxt starts at 124. The gap
    // between the two stays at 4 however many digits the place has.
    ui.PosTxt = w.Label("PosTxt", content, kTopLeft, {40, -90}, {80, 70}, "", 60, TextAnchor::MiddleRight, kSaffron);
    ui.PosTypeTxt = w.Label("PosTypeTxt", content, kTopLeft, {124, -96}, {70, 40}, "", 30, TextAnchor::UpperLeft, kSaffron);
    w.Label("CoinsLabel", content, kTopCentre, {-100, -96}, {160, 40}, "Coins", 28, TextAnchor::MiddleRight);
    ui.RewardTxt = w.Label("RewardTxt", content, kTopCentre, {70, -96}, {160, 40}, "", 34, TextAnchor::MiddleLeft, kSaffron);
    w.Label("BestLapLabel", content, kTopRight, {-190, -96}, {160, 40}, "Best Lap", 28, TextAnchor::MiddleRight);
    ui.BestLapTxt = w.Label("BestLapTxt", content, kTopRight, {-30, -96}, {150, 40}, "", 28, TextAnchor::MiddleRight);

    Object* results = w.Node("RaceResultsPanel", content, kTopCentre, {0, -150}, {920, 300}, {0.5f, 1});
    // Result rows use all columns, unlike those of the starting grid. Each is 40 high at a pitch
    // of 44, and index i again stands for row i.
    for (int i = 0; i < RaceHudBuilder::kStandingsRows; ++i)
        ui.raceResults.push_back(w.Row("ResultRow" + std::to_string(i + 1), results, -44.0f * i, 920, true));
    ui.raceResultsPanel = results;

    // Takes the same area as the results table, so the two are alternatives and only one should be
    // active at a time. The table starts on and this panel off.
    Object* drift = w.Node("DriftResultsPanel", content, kTopCentre, {0, -150}, {920, 300}, {0.5f, 1});
    Korvani_RaceUI::DriftResults& d = ui.driftResults;
    d.totalPoints = w.Label("TotalPoints", drift, kTopLeft, {40, 0}, {600, 44}, "", 32, TextAnchor::MiddleLeft);
    d.driftRaceTime = w.Label("DriftRaceTime", drift, kTopLeft, {40, -50}, {600, 44}, "", 30, TextAnchor::MiddleLeft);
    d.bestDrift = w.Label("BestDrift", drift, kTopLeft, {40, -100}, {600, 44}, "", 30, TextAnchor::MiddleLeft);
    d.longestDrift = w.Label("LongestDrift", drift, kTopLeft, {40, -150}, {600, 44}, "", 30, TextAnchor::MiddleLeft);
    // The three medals lie on one spot. Bronze is created last and covers the other two, so
    // showing gold or silver means hiding the ones above it.
    d.gold = w.Box("Gold", drift, kTopRight, {-60, -40}, {140, 140}, {1, 0.84f, 0}, 70);
    d.silver = w.Box("Silver", drift, kTopRight, {-60, -40}, {140, 140}, {0.8f, 0.8f, 0.85f}, 70);
    d.bronze = w.Box("Bronze", drift, kTopRight, {-60, -40}, {140, 140}, {0.8f, 0.5f, 0.25f}, 70);
    drift->SetActive(false);
    ui.driftResultsPanel = drift;

    Korvani_RaceUI::Rewards& rw = ui.rewardWidgets;
    // Measured from the bottom up: the lines sit at 190, 154 and 118, each 36 high. The buttons
    // below end at 16 + 96 = 112, which leaves 6 clear.
    rw.rewardCurrency = w.Label("RewardCurrency", content, kBottomLeft, {40, 190}, {900, 36}, "", 26, TextAnchor::MiddleLeft);
    rw.rewardVehicle = w.Label("RewardVehicle", content, kBottomLeft, {40, 154}, {900, 36}, "", 26, TextAnchor::MiddleLeft);
    rw.rewardTrack = w.Label("RewardTrack", content, kBottomLeft, {40, 118}, {900, 36}, "", 26, TextAnchor::MiddleLeft);

    // The page's only forward action is home; its restart plays the level again.
    w.MakeButton("RestartButton", content, kBottomCentre, {-170, 16}, {300, 96}, "RESTART", kButtonGrey)
        ->onClick.push_back(call(&Korvani_RaceUI::Restart));
    w.MakeButton("NextButton", content, kBottomCentre, {170, 16}, {300, 96}, "NEXT", kSaffron)
        ->onClick.push_back(call(&Korvani_RaceUI::HomeClick));
    auto* completePage = complete->AddComponent<LvlCompletePageHandler>();
    // The handler gets the inner content, not the page itself, which keeps the full-screen dimming
    // sheet apart from the part it works on.
    completePage->_obj = content;
    complete->SetActive(false);
    ui.LvlComplagePageRef = completePage;

    // Level fail: why, and where the player ended.
    Object* fail = w.Stretch("LevelFailPage", canvas);
    fail->AddComponent<Image>()->color = {0, 0, 0, 0.45f};
    Object* failContent = w.Panel("Content", fail, {820, 520});
    failContent->SetActive(true);
    w.Label("Title", failContent, kTopCentre, {0, -18}, {740, 60}, "LEVEL FAILED", 48, TextAnchor::MiddleCenter, kRed);
    ui.failTitleText = w.Label("FailTitle", failContent, kTopCentre, {0, -96}, {740, 50}, "", 38, TextAnchor::MiddleCenter);
    Text* reason = w.Label("FailReason", failContent, kTopCentre, {0, -154}, {740, 80}, "", 28, TextAnchor::MiddleCenter);
    // The reason may be a whole sentence, so it breaks within the 740 width instead of running
    // past the panel.
    reason->wrap = true;
    ui.failReasonText = reason;
    // Groups the place number and its PosType text under one object, so a single switch shows or
    // hides both. It starts hidden and has to be turned on when there is a place to show.
    Object* position = w.Node("LFPosObj", failContent, kTopCentre, {0, -250}, {300, 90}, {0.5f, 1});
    ui.LFPosTxt = w.Label("LFPosTxt", position, kLeft, {40, 0}, {120, 90}, "", 72, TextAnchor::MiddleRight, kSaffron);
    ui.LFPosTypeTxt = w.Label("LFPosTypeTxt", position, kLeft, {166, 10}, {100, 40}, "", 32, TextAnchor::UpperLeft, kSaffron);
    position->SetActive(false);
    ui.LFPosObj = position;
    w.MakeButton("RestartButton", failContent, kBottomCentre, {-170, 24}, {300, 96}, "RESTART", kSaffron)
        ->onClick.push_back(call(&Korvani_RaceUI::Restart));
    w.MakeButton("HomeButton", failContent, kBottomCentre, {170, 24}, {300, 96}, "HOME", kButtonGrey)
        ->onClick.push_back(call(&Korvani_RaceUI::HomeClick));
    auto* failPage = fail->AddComponent<LevelFailPageHandler>();
    failPage->_obj = failContent;
    // Hidden only after its children and handler are in place. The screen keeps the handler as its
    // reference to the page.
    fail->SetActive(false);
    ui.LvlFailPageRef = failPage;
}
}  // namespace

// Expects a ui that already sits on an object in the scene, since both canvases become its
// children. Rows are appended to the ui's lists, so a second call would add another set behind the
// first, while the single references would move to the new widgets.
RaceHudBuilder::Controls RaceHudBuilder::Build(Scene& scene, Korvani_RaceUI& ui) {
    // Stand-ins a scene may have given the screen before its real widgets exist.
    if (ui.racingUI.countdown) ui.racingUI.countdown->gameObject().SetActive(false);
    // Must happen before canvasObj is overwritten below; afterwards no reference would be left
    // here to switch the old canvas off.
    if (ui.canvasObj) ui.canvasObj->SetActive(false);

    Widgets w(scene);
    Object* root = &ui.gameObject();
    Controls controls;

    Object* canvas = w.CanvasRoot("HudCanvas", root);
    ui.canvasObj = canvas;
    // These four share HudCanvas, so their order is their layering: the starting grid lies over
    // the race display, the pause and settings panels over both, and the end pages on top.
    BuildRaceDisplay(w, canvas, ui, controls);
    BuildStartingGrid(w, canvas, ui);
    BuildPauseAndSettings(w, canvas, ui);
    BuildEndPages(w, canvas, ui);
    // Hangs on root and not on HudCanvas, so switching canvasObj off leaves the countdown, the
    // loading sheet and the screen fade usable.
    BuildOverlay(w, root, ui);
    return controls;
}
