/*
 * Brings a menu page up through taps or its state, waits for its animation, draws one frame in a
 * real window and reads the pixels back. Each check then counts the pixels of one colour inside a
 * rectangle given in window pixels. Panels and buttons must fill a share of their rectangle, while
 * lettering only has to reach a fixed count. The rectangles follow the pages' layout at this
 * window size, so moving something on a page means moving its rectangle here.
 */
#include <cstdlib>
#include <functional>
#include <memory>

#include "menus/Korvani_MenuManager.h"
#include "platform/app/WindowedBackend.h"
#include "platform/render/ForwardRenderer.h"
#include "platform/render/Screenshot.h"
#include "scenes/MenuSprites.h"
#include "tests/render/XvfbDisplay.h"
#include "tests/scenes/PlayFixture.h"
#include "tests/support/ScreenPicture.h"

// The menu pages drawn by the game's renderer in a 1280×720 window (Mesa's software rasteriser
// under Xvfb) and checked region by region, so a page that does not draw, or draws its pictures
// as missing sprites, fails.
class MenuScreenPicture : public PlayFixture {
protected:
    using Picture = ScreenPicture;
    // Pixels in the rectangle, for limits given as a share of it.
    static int Area(int x0, int y0, int x1, int y1) { return (x1 - x0) * (y1 - y0); }

    // Blended pixels at the edges of letters mostly fall below 0.9, so limits for text sit well
    // under the area the text takes up.
    static bool White(const Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
    // The band for green keeps the neighbours out: (1, 0.6, 0.1) passes, while a yellow of (1,
    // 0.9, 0) and a pure red fail.
    static bool Saffron(const Color& c) { return c.r > 0.85f && c.g > 0.45f && c.g < 0.75f && c.b < 0.3f; }
    // The dark rounded panels and cards.
    static bool Dark(const Color& c) { return c.r < 0.3f && c.g < 0.3f && c.b < 0.35f; }
    // A sprite nobody handed to the renderer draws magenta.
    static bool Magenta(const Color& c) { return c.r > 0.9f && c.g < 0.1f && c.b > 0.9f; }
    // The garage's backdrop: the warm wall and the terracotta floor.
    static bool Backdrop(const Color& c) {
        // Red must lead green by more than 0.1, which keeps greys out. The tests use it negated,
        // to count whatever is drawn over the backdrop.
        return c.r > 0.6f && c.g > 0.35f && c.g < 0.85f && c.b > 0.2f && c.b < 0.65f && c.r > c.g + 0.1f;
    }

    void SetUp() override {
        EnsureDisplay();
        // A fatal failure inside EnsureDisplay only leaves that function, so it has to be looked
        // for here before a window is opened.
        if (HasFatalFailure()) return;
        std::string error;
        window = OpenTestWindow("menu screen test", kWidth, kHeight, error);
        ASSERT_TRUE(window) << error;
        // The regions are in pixels, so a drawable of another size than asked for would put every
        // one of them in the wrong place.
        ASSERT_EQ(window->drawableWidth(), kWidth);
        ASSERT_EQ(window->drawableHeight(), kHeight);
        // Done before any test loads a scene, so the menu's pictures go to the renderer that will
        // draw them.
        MenuSprites::UseOverlay(&window->renderer().ui());
    }

    // Draws the scene as it stands without moving time on, so callers must wait for animations
    // first.
    Picture Draw(const char* name) {
        window->renderer().Render(runtime.scenes(), kWidth, kHeight);
        Picture picture{ReadScreenPixels(kWidth, kHeight)};
        // With RR_MENU_PICTURES set to a directory, each picture is also written there under its
        // name, such as menu_title.png.
        if (const char* dir = std::getenv("RR_MENU_PICTURES"))
            WritePng(std::string(dir) + "/" + name + ".png", kWidth, kHeight, picture.rgba);
        return picture;
    }

    // The garage after its first page has slid in.
    void OpenGarage() {
        ASSERT_TRUE(runtime.scenes().LoadSceneNow("CarMenu"));
        Frame();
        Seconds(1.5);
    }
    Korvani_MenuManager& menu() { return *Korvani_MenuManager::Instance; }

    std::unique_ptr<WindowedBackend> window;
};

TEST_F(MenuScreenPicture, TheTitlePageShowsTheNameAndItsButtonsOverTheShowcaseRace) {
    ASSERT_TRUE(runtime.scenes().LoadSceneNow("MainMenu"));
    Frame();
    Seconds(2);
    const Picture title = Draw("menu_title");
    // The region is 860 by 170, so more than 73100 pixels must be saffron; the lettering takes
    // some of the rest.
    EXPECT_GT(title.Count(210, 56, 1070, 226, Saffron), Area(210, 56, 1070, 226) / 2) << "the title patch";
    EXPECT_GT(title.Count(230, 70, 1050, 160, White), 8000) << "the game's name";
    EXPECT_GT(title.Count(480, 440, 800, 560, Saffron), Area(480, 440, 800, 560) / 2) << "PLAY";
    EXPECT_GT(title.Count(480, 440, 800, 560, White), 1500) << "PLAY's caption";
    // The four buttons along the bottom, each sampled from 10 pixels inside its left edge.
    for (const int x0 : {24, 314, 736, 986})
        EXPECT_GT(title.Count(x0 + 10, 610, x0 + 260, 690, White), 400) << "the caption of the button at " << x0;
    // Neither button colour nor panel colour: 100000 is a little under half of the strip's 217600
    // pixels.
    EXPECT_GT(title.Count(0, 250, 1280, 420, [](const Color& c) { return !Saffron(c) && !Dark(c); }), 100000)
        << "the showcase race shows between the title and the buttons";

    Tap("SettingsBtn");
    Seconds(1.2);  // the pop-up has sprung in
    const Picture settings = Draw("menu_title_settings");
    EXPECT_GT(settings.Count(340, 190, 940, 530, Dark), Area(340, 190, 940, 530) / 2) << "the settings pop-up";
    EXPECT_GT(settings.Count(370, 360, 910, 410, Saffron), 3000) << "the volume slider's fill";
    // The region is 96 by 96, or 9216 pixels, and the red must cover a good part of it.
    EXPECT_GT(settings.Count(920, 130, 1016, 226, [](const Color& c) { return c.r > 0.7f && c.g < 0.3f; }), 4000)
        << "the close button on the pop-up's corner";
}

TEST_F(MenuScreenPicture, TheGameModePageShowsThreeModesWithTheClosedOnesLocked) {
    OpenGarage();
    ASSERT_EQ(menu().state, Korvani_MenuManager::State::GameMode);
    const Picture modes = Draw("menu_game_mode");
    // Green is measured against the other two channels, so lighter and darker shades of the card
    // both count.
    auto green = [](const Color& c) { return c.g > c.r + 0.2f && c.g > c.b + 0.1f; };
    EXPECT_GT(modes.Count(70, 155, 430, 585, green), Area(70, 155, 430, 585) / 2) << "the open Circuit card";
    EXPECT_GT(modes.Count(100, 400, 400, 520, White), 2000) << "Circuit's title and text";
    // The two closed cards get the same checks. The padlock is looked for in the middle third of
    // the card's width, and the hint below the card's lower edge at 585.
    for (const int x0 : {460, 850}) {
        EXPECT_GT(modes.Count(x0, 155, x0 + 360, 585, Dark), Area(x0, 155, x0 + 360, 585) / 2) << "a lock cover at " << x0;
        EXPECT_GT(modes.Count(x0 + 120, 300, x0 + 240, 400, Saffron), 3000) << "its padlock";
        EXPECT_GT(modes.Count(x0, 600, x0 + 360, 640, Saffron), 1500) << "its hint";
    }
    // Nearly all of the 9216 pixels must differ from the backdrop.
    EXPECT_GT(modes.Count(24, 24, 120, 120, [](const Color& c) { return !Backdrop(c); }), 8000) << "back button";
}

TEST_F(MenuScreenPicture, TheVehiclePageShowsTheStatsAndTheModelOnItsTurntable) {
    OpenGarage();
    Tap("CircuitMode");
    Seconds(1.5);
    ASSERT_EQ(menu().state, Korvani_MenuManager::State::VehicleSelect);
    const Picture page = Draw("menu_vehicle");
    EXPECT_GT(page.Count(24, 136, 444, 536, Dark), Area(24, 136, 444, 536) / 2) << "the stats panel";
    EXPECT_GT(page.Count(52, 160, 420, 210, Saffron), 1500) << "the vehicle's name";
    EXPECT_GT(page.Count(52, 226, 420, 500, White), 2000) << "the stat labels and values";
    // This needs the wait above, as the bars grow after the page opens.
    EXPECT_GT(page.Count(52, 250, 420, 520, Saffron), 2000) << "the stat bars have filled";
    // The first rickshaw's livery: green body with a yellow band.
    auto livery = [](const Color& c) {
        return (c.g > c.r + 0.15f && c.g > c.b + 0.1f) || (c.r > 0.7f && c.g > 0.6f && c.b < 0.3f);
    };
    // About 5% of the region is enough, since the backdrop shows round the model.
    EXPECT_GT(page.Count(560, 150, 1180, 600, livery), 15000) << "the model";
    EXPECT_GT(page.Count(980, 590, 1256, 696, Saffron), Area(980, 590, 1256, 696) / 2) << "CHOOSE";
    EXPECT_GT(page.Count(24, 600, 510, 696, [](const Color& c) { return !Backdrop(c); }), 30000)
        << "PAINT and the video button";
}

TEST_F(MenuScreenPicture, TheCustomizePageShowsEveryPaintAndRimWithItsPrice) {
    OpenGarage();
    Tap("CircuitMode");
    Seconds(1.5);
    Tap("PaintButton");
    Seconds(0.5);
    ASSERT_EQ(menu().state, Korvani_MenuManager::State::Customize);
    Tap("Paint1");  // Ocean: previewed on the model, its price in the cart
    Seconds(0.2);
    const Picture page = Draw("menu_customize");
    // A third, not half, because the swatches and prices cover much of the panel.
    EXPECT_GT(page.Count(24, 132, 540, 692, Dark), Area(24, 132, 540, 692) / 3) << "the offers panel";
    auto ocean = [](const Color& c) { return c.b > 0.6f && c.r < 0.25f && c.g < 0.5f; };
    EXPECT_GT(page.Count(42, 180, 540, 420, ocean), 1000) << "the Ocean swatch";
    // Nothing has been bought yet, so this colour can only come from the preview.
    EXPECT_GT(page.Count(560, 150, 1180, 600, ocean), 5000) << "the model wears the previewed paint";
    EXPECT_GT(page.Count(42, 230, 540, 692, Saffron), 1500) << "prices under the offers";
    EXPECT_GT(page.Count(940, 528, 1256, 584, Saffron), 400) << "the cart total";
    EXPECT_GT(page.Count(980, 590, 1256, 696, Saffron), Area(980, 590, 1256, 696) / 2) << "BUY";
}

TEST_F(MenuScreenPicture, TheLevelPageShowsTheFirstLevelsCardWithItsTrackPicture) {
    OpenGarage();
    Tap("CircuitMode");
    Seconds(1.5);
    Tap("SelectVehicleButton");
    Seconds(1.5);
    ASSERT_EQ(menu().state, Korvani_MenuManager::State::TrackSelect);
    const Picture page = Draw("menu_level");
    // The card sits in the middle, its picture across its top.
    const int x0 = 640 - 276, y0 = 360 + 20 - 215 + 14, x1 = 640 + 276, y1 = y0 + 250;
    // The region runs from 364 to 916 across and from 179 to 429 down. Not one magenta pixel is
    // allowed.
    EXPECT_EQ(page.Count(x0, y0, x1, y1, Magenta), 0) << "the picture reached the renderer";
    // A blank white box would fill all 138000 pixels; the picture must keep white below 69000.
    EXPECT_LT(page.Count(x0, y0, x1, y1, White), Area(x0, y0, x1, y1) / 2) << "the picture is drawn";
    // The level's name is drawn over the picture's top left corner.
    EXPECT_GT(page.Count(x0 + 10, y0 + 10, x0 + 180, y0 + 70, White), 600) << "Level 1";
    EXPECT_GT(page.Count(x0, y1, x1, y1 + 150, White), 2000) << "laps, best time and prize";
    EXPECT_GT(page.Count(780, 520, 920, 620, Saffron), Area(780, 520, 920, 620) / 3) << "RACE";
    EXPECT_GT(page.Count(140, 660, 1140, 712, White), 1000) << "the strip of levels";
}

TEST_F(MenuScreenPicture, TheLoadingPageCoversTheGarageWithAPictureTextAndBar) {
    OpenGarage();
    Tap("CircuitMode");
    Seconds(1.5);
    Tap("SelectVehicleButton");
    Seconds(1.5);
    menu().state = Korvani_MenuManager::State::Loading;  // the page without starting the race's load
    menu().UpdateUI();
    Seconds(0.3);
    const Picture page = Draw("menu_loading");
    // Loose enough for a warm sky: (0.9, 0.6, 0.55) passes, as its blue is above 0.5 and less than
    // 0.4 below red.
    auto sky = [](const Color& c) { return c.b > 0.5f && c.b > c.r - 0.4f; };
    EXPECT_GT(page.Count(0, 0, 1280, 300, sky), 1280 * 300 / 2) << "the picture's sky";
    EXPECT_EQ(page.Count(0, 0, 1280, 570, Magenta), 0) << "the picture reached the renderer";
    EXPECT_GT(page.Count(40, 590, 460, 660, Saffron), 1000) << "the loading text";
    // No load is running, so the bar stays dark: more than half of its 26400 pixels.
    EXPECT_GT(page.Count(40, 674, 1240, 696, [](const Color& c) { return c.r < 0.2f; }), 1200 * 22 / 2)
        << "the empty progress bar";
}

TEST_F(MenuScreenPicture, EachVehicleOfTheGarageLooksDifferentOnTheTurntable) {
    OpenGarage();
    Tap("CircuitMode");
    Seconds(1.5);
    std::vector<Picture> models;
    for (int v = 0; v < static_cast<int>(menu().menuVehicles.size()); ++v) {
        // The first vehicle is on show already; each later one takes one tap.
        if (v > 0) {
            Tap("UpgradeNextBtn");
            Seconds(1);  // the carousel has swapped the models
        }
        // Stops here if a tap had no effect, before the same vehicle is drawn twice and compared
        // with itself.
        ASSERT_EQ(menu().vehicleIndex, v);
        models.push_back(Draw(("menu_vehicle_" + std::to_string(v)).c_str()));
    }
    ASSERT_GE(models.size(), 5u);
    // Each pair is compared once: five vehicles make ten pairs.
    for (size_t a = 0; a < models.size(); ++a)
        for (size_t b = a + 1; b < models.size(); ++b) {
            // Every second pixel is sampled both ways, 310 by 225 or 69750 in all, and over 3000
            // of them, some 4%, must differ. Differences within 0.08 count as equal, so slight
            // changes of shade do not add up to a different vehicle.
            int differ = 0;
            for (int y = 150; y < 600; y += 2)
                for (int x = 560; x < 1180; x += 2)
                    differ += Color::Approximately(models[a].At(x, y), models[b].At(x, y), 0.08f) ? 0 : 1;
            EXPECT_GT(differ, 3000) << "vehicles " << a << " and " << b;
        }
}

TEST_F(MenuScreenPicture, TheConfirmationPromptAndTheSettingsPanelCoverThePage) {
    OpenGarage();
    Tap("CircuitMode");
    Seconds(1.5);
    Tap("PaintButton");
    Tap("Paint5");  // Pearl, the dearest paint
    Tap("BuyButton");
    Seconds(0.3);
    const Picture prompt = Draw("menu_prompt");
    EXPECT_GT(prompt.Count(300, 180, 980, 540, Dark), Area(300, 180, 980, 540) / 2) << "the prompt";
    EXPECT_GT(prompt.Count(330, 210, 950, 270, Saffron), 2000) << "its title";
    EXPECT_GT(prompt.Count(330, 280, 950, 400, White), 2000) << "its text";
    // The prompt covers the page, so it is answered before the settings button is tapped.
    Tap("AcceptButton");
    Tap("SettingsButton");
    Seconds(0.3);
    ASSERT_EQ(menu().state, Korvani_MenuManager::State::Settings);
    const Picture settings = Draw("menu_settings");
    // A third is enough, as the white name field and the other controls lie on the panel.
    EXPECT_GT(settings.Count(210, 160, 1070, 680, Dark), Area(210, 160, 1070, 680) / 3) << "the settings panel";
    EXPECT_GT(settings.Count(510, 180, 1030, 250, White), Area(510, 180, 1030, 250) / 2) << "the name field";
    EXPECT_GT(settings.Count(510, 270, 1030, 330, Saffron), 2000) << "the volume slider's fill";
}
