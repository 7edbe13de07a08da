/*
 * Builds the title page's widgets in code and hands them to the page's handlers, which do the work
 * when a button is pressed. The page handler is created first, because each widget is stored in
 * one of its fields as it is made; the click callbacks are attached last, when those fields are
 * filled. Two canvases are used: one of order 20 for the page and its settings pop-up, and one of
 * order 30 for the loading cover. Offsets are measured from the named anchor, with y growing
 * upwards.
 */
#include "scenes/TitlePageBuilder.h"

#include "menus/FullScreenController.h"
#include "menus/Korvani_MenuPageHandler.h"
#include "menus/Korvani_settingsPageHandler.h"
#include "menus/PingPongAnim.h"
#include "platform/app/Application.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "common/ScreenLayout.h"
#include "services/AdManager.h"

namespace {
using L = ScreenLayout;

// The settings pop-up: a shade over the page and a panel with the volume and a close button.
void BuildSettingsPopup(ScreenLayout& w, Object* canvas, Korvani_MenuPageHandler& page) {
    Object* popup = w.Stretch("SettingsPopup", canvas);
    popup->AddComponent<Image>()->color = L::kShade;  // takes the presses meant for the page behind
    Image* panel = w.Panel("PopUp", popup, L::kCentre, {0, 0}, {640, 380});
    Object* body = &panel->gameObject();
    Text* title = w.Label("Title", body, L::kTopCentre, {0, -28}, {560, 60}, "SETTINGS", 44, TextAnchor::MiddleCenter,
                          L::kSaffron);
    w.Label("VolumeLabel", body, L::kTopLeft, {48, -130}, {540, 40}, "Master volume", 30, TextAnchor::MiddleLeft);
    page.masterVolume = w.MakeSlider("MasterVolume", body, L::kTopCentre, {0, -190}, {540, 56});
    // The positive offsets push the button 40 units out past the panel's top right corner, so it
    // straddles the edge and stays clear of the title.
    Button* close =
        w.MakeButton("CloseBtn", body, L::kTopRight, {40, 40}, {L::kTouch, L::kTouch}, "X", L::kRed, 40);
    Button* done = w.MakeButton("DoneBtn", body, L::kBottomCentre, {0, 32}, {260, L::kTouch}, "DONE", L::kSaffron, 34);

    auto* handler = popup->AddComponent<Korvani_settingsPageHandler>();
    handler->Title = &title->gameObject();
    handler->CloseBtn = close;
    // The handler sits on the full-screen shade but is given the panel as its PopUp, so the panel
    // can be treated apart from the shade behind it.
    handler->PopUp = body;
    Ref<Korvani_settingsPageHandler> ref = handler;
    // Both buttons run the same Close. The callbacks hold a Ref and test it at the press, so a
    // press does nothing once the handler is gone.
    for (Button* b : {close, done})
        b->onClick.push_back([ref] {
            if (ref) ref->Close();
        });
}
}  // namespace

void TitlePageBuilder::Build(Scene& scene) {
    ScreenLayout w(scene);
    // Over the showcase race and its screens.
    Object* canvas = w.CanvasRoot("TitleCanvas", 20);
    // Must exist before the widgets below, which are assigned straight into its fields, and before
    // BuildSettingsPopup, which fills in masterVolume.
    auto* page = canvas->AddComponent<Korvani_MenuPageHandler>();
    // A phone's first launch goes full screen once; the desktop keeps its window (F11 switches).
    if (Application::isMobilePlatform()) canvas->AddComponent<FullScreenController>();

    // A warm haze over the race, deepest at the bottom where the buttons sit.
    Image* haze = w.Stretch("MenuBG", canvas)->AddComponent<Image>();
    haze->color = {0.12f, 0.06f, 0.02f, 0.28f};
    // The haze covers the whole canvas, so it must not take part in hit tests or it could catch
    // presses itself.
    haze->raycastTarget = false;
    page->MenuBG = &haze->gameObject();

    Object* body = w.Stretch("TitleBody", canvas);
    // The title and the main buttons hang under this one object, while the haze and the settings
    // pop-up are its siblings. Switching it off therefore leaves those two as they are.
    page->_obj = body;

    Image* patch = w.Panel("TitlePatch", body, L::kTopCentre, {0, -56}, {860, 170}, L::kSaffron);
    // A horizontal fill from the left lets the patch be revealed sideways by changing its fill
    // amount alone.
    patch->fillMethod = Image::FillMethod::Horizontal;
    patch->fillOrigin = Image::kOriginLeft;
    patch->raycastTarget = false;
    page->TitlePatch = patch;
    // The title has the patch's anchor, offset and size but is not its child, so moving or scaling
    // one leaves the other alone.
    Object* title = w.Node("Title", body, L::kTopCentre, {0, -56}, {860, 170});
    Text* name = w.Label("Name", title, L::kTopCentre, {0, -14}, {860, 100}, "RICKSHAW RALLY", 84,
                         TextAnchor::MiddleCenter);
    name->outlineWidth = 4;
    w.Label("Tagline", title, L::kBottomCentre, {0, 14}, {860, 40}, "Three wheels. One town. No brakes.", 28,
            TextAnchor::MiddleCenter, {0.2f, 0.1f, 0.02f})->outlineWidth = 0;
    page->Title = title;

    Button* play = w.MakeButton("StartBtn", body, L::kBottomCentre, {0, 160}, {340, 124}, "PLAY", L::kSaffron, 60);
    page->StartBtn = play;
    // The bottom buttons are spaced by hand: this one spans 24 to 294 from the left edge and the
    // next starts at 314, a gap of 20. The right side mirrors this, so changing a width means
    // moving its neighbour.
    page->LBBtn = w.MakeButton("LBBtn", body, L::kBottomLeft, {24, 24}, {270, L::kTouch}, "LEADERBOARD",
                               L::kButtonGrey, 26);
    page->AchBtn = w.MakeButton("AchBtn", body, L::kBottomLeft, {314, 24}, {270, L::kTouch}, "ACHIEVEMENTS",
                                L::kButtonGrey, 26);
    page->SettingsBtn =
        w.MakeButton("SettingsBtn", body, L::kBottomRight, {-314, 24}, {230, L::kTouch}, "SETTINGS", L::kButtonGrey, 26);
    // Its own caption is empty because a coin picture and a separate, narrower label share the
    // button's face.
    Button* video =
        w.MakeButton("WatchVideoBtn", body, L::kBottomRight, {-24, 24}, {270, L::kTouch}, "", L::kGreen);
    w.Coin("Coin", &video->gameObject(), L::kLeft, {20, 0}, 52);
    w.Label("Label", &video->gameObject(), L::kRight, {-16, 0}, {186, L::kTouch}, "+200 FREE", 24,
            TextAnchor::MiddleCenter);
    page->WatchVideoBtn = video;

    BuildSettingsPopup(w, canvas, *page);

    // The cover while the garage scene loads, over everything.
    Object* cover = w.CanvasRoot("LoadingCanvas", 30);
    // The handler gets this child and not the canvas, so showing or hiding the cover leaves the
    // canvas itself alone.
    Object* loading = w.Stretch("LoadingObj", cover);
    loading->AddComponent<Image>()->color = {0.06f, 0.05f, 0.08f, 0.94f};
    Text* text = w.Label("Text", loading, L::kCentre, {0, 0}, {600, 90}, "Loading...", 56, TextAnchor::MiddleCenter,
                         L::kSaffron);
    text->gameObject().AddComponent<PingPongAnim>()->AnimSpeed = 0.3f;
    page->LoadingObj = loading;

    // One Ref is copied into the three callbacks below, each of which checks it before calling the
    // handler.
    Ref<Korvani_MenuPageHandler> ref = page;
    play->onClick.push_back([ref] {
        if (ref) ref->PlayClick();
    });
    page->SettingsBtn->onClick.push_back([ref] {
        if (ref) ref->SettingsClick();
    });
    video->onClick.push_back([ref] {
        if (ref) ref->WatchVideoBtnClick();
    });
    // The game services' pages, over this one; a signed-out player is asked to sign in instead.
    page->LBBtn->onClick.push_back([] {
        // The manager is looked up at each press and not while building, so it may appear or go
        // away later; without one the press does nothing.
        if (AdManager* ads = AdManager::instance.get()) ads->ShowLeaderBoards();
    });
    page->AchBtn->onClick.push_back([] {
        if (AdManager* ads = AdManager::instance.get()) ads->ShowAchievements();
    });
}
