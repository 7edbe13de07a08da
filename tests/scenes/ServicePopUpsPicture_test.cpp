/*
 * Draws the engagement pop-ups in a real window while the game itself runs in the fixture's
 * headless engine. SetUp brings the game to a settled title page, the tests open a page and wait
 * out its animation, and Draw renders the engine's scenes and reads the pixels back. Two kinds of
 * check follow: counts of a colour inside a rectangle, and Overflowing, which measures the texts
 * against their boxes. Each pop-up is closed before the next opens, so that no picture shows two.
 */
#include <cmath>
#include <cstdlib>
#include <string>

#include "content/ReminderContent.h"
#include "platform/core/Transform.h"
#include "platform/render/ForwardRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/MenuSprites.h"
#include "services/CoinsAddedPopUp.h"
#include "services/MenuAdPage.h"
#include "services/RatePage.h"
#include "services/SharePage.h"
#include "services/WebViewController.h"
#include "tests/render/XvfbDisplay.h"
#include "tests/scenes/ServicePopUpsFixture.h"
#include "tests/support/ScreenPicture.h"

// The pop-ups as the game draws them over the title page and the level-complete page, each text
// inside its box. RR_MENU_PICTURES=DIR keeps the pictures.
class ServicePopUpsPicture : public ServicePopUpsFixture {
protected:
    static constexpr int kWidth = 1280, kHeight = 720;
    static bool Saffron(const Color& c) { return c.r > 0.85f && c.g > 0.45f && c.g < 0.75f && c.b < 0.3f; }
    static bool Green(const Color& c) { return c.g > 0.6f && c.r < 0.35f && c.b < 0.45f; }
    static bool Red(const Color& c) { return c.r > 0.75f && c.g < 0.3f && c.b < 0.3f; }

    void SetUp() override {
        EnsureDisplay();
        if (HasFatalFailure()) return;
        std::string error;
        window = OpenTestWindow("service pop-ups test", kWidth, kHeight, error);
        ASSERT_TRUE(window) << error;
        // Set before the boot, so that the scenes loaded by BootToTitle already find the overlay.
        MenuSprites::UseOverlay(&window->renderer().ui());
        ASSERT_NO_FATAL_FAILURE(BootToTitle());
        Seconds(2);  // the title page has slid in
    }
    // The overlay belongs to the window's renderer, and the window is destroyed only after
    // TearDown, so the pointer is cleared while it is still valid. It runs after a failed SetUp as
    // well.
    void TearDown() override { MenuSprites::UseOverlay(nullptr); }

    ScreenPicture Draw(const char* name) {
        window->renderer().Render(engine.runtime().scenes(), kWidth, kHeight);
        ScreenPicture picture{ReadScreenPixels(kWidth, kHeight)};
        if (const char* dir = std::getenv("RR_MENU_PICTURES"))
            WritePng(std::string(dir) + "/" + name + ".png", kWidth, kHeight, picture.rgba);
        return picture;
    }
    // Texts under root that do not fit their boxes (a button's own label keeps 12 px at each end).
    static std::string Overflowing(Object& root) {
        // Returns one sentence for each text that is too large, with its object's name and its
        // words, so comparing with "" prints the culprits. Inactive and empty texts are skipped,
        // as are those without a RectTransform.
        const Font& font = *Font::Default();
        std::string faults;
        for (Text* text : root.GetComponentsInChildren<Text>()) {
            const auto* rect = text->gameObject().GetComponent<RectTransform>();
            if (!text->isActiveAndEnabled() || text->text.empty() || !rect) continue;
            const UIRect box = rect->screenRect();
            // The measured size is brought to screen scale, since screenRect is what it is
            // compared with. The vertical scale serves for both directions.
            const Vector2 need = text->Measure(font) * rect->placement().scale.y;
            const Transform* up = text->transform().parent();
            // Only an unwrapped text directly under a Button gets the margin, and only across. In
            // a button 200 wide its label may measure 200 - 24 + 0.5 = 176.5; the half pixel
            // absorbs rounding.
            const float margin = up && up->gameObject().GetComponent<Button>() && !text->wrap ? 12.0f : 0.0f;
            if (need.x > box.width() - 2 * margin + 0.5f || need.y > box.height() + 0.5f)
                faults += text->gameObject().name() + " \"" + text->text + "\" does not fit its box; ";
        }
        return faults;
    }

    std::unique_ptr<WindowedBackend> window;
};

TEST_F(ServicePopUpsPicture, EachPopUpOverTheTitlePageShowsItsPanelAndButtons) {
    MenuAdPage::instance->Open();
    // The close button pops in about two and a half seconds into the advert, so an earlier picture
    // would have no red to count.
    Seconds(ads().menuAdDelay + 3.2);
    const ScreenPicture advert = Draw("popup-menu-advert");
    EXPECT_GT(advert.Count(1060, 80, 1140, 160, Red), 2500) << "the close button";
    EXPECT_EQ(Overflowing(*MenuAdPage::instance->Page), "");
    MenuAdPage::instance->Close();

    ads().ShowRatePopUp();
    Seconds(1);
    RatePage::instance->StarClick(4);
    const ScreenPicture rate = Draw("popup-rate");
    EXPECT_GT(rate.Count(340, 340, 940, 450, Saffron), 2500) << "four lit stars";
    // The five stars share 600 pixels, 120 each, so the fifth starts at 340 + 4 * 120 = 820.
    // Without this check five lit stars would pass the count above.
    EXPECT_LT(rate.Count(820, 340, 940, 450, Saffron), 50) << "and the fifth dark";
    EXPECT_GT(rate.Count(490, 500, 790, 580, Green), 15000) << "RATE";
    EXPECT_EQ(Overflowing(RatePage::instance->gameObject()), "");
    RatePage::instance->Close();

    ads().ShowSharePopUp();
    Seconds(3.2);
    const ScreenPicture share = Draw("popup-share");
    EXPECT_GT(share.Count(360, 440, 620, 530, Saffron), 9000) << "SHARE";
    EXPECT_EQ(Overflowing(SharePage::instance->gameObject()), "");
    SharePage::instance->Close();

    CoinsAddedPopUp::instance->Open(300, AdManager::RewardDescType::Rating);
    Seconds(3.2);
    const ScreenPicture coins = Draw("popup-coins-added");
    EXPECT_GT(coins.Count(340, 330, 940, 400, Green), 2000) << "Your reward 300 Coins";
    EXPECT_EQ(Overflowing(CoinsAddedPopUp::instance->gameObject()), "");
    CoinsAddedPopUp::instance->Close();

    // The toast, with the reminder that carries a gift: the title page shows it on delivery.
    WebViewController::ShowToastMessage(ReminderContent::Reminders()[0].text);
    Seconds(0.5);
    // The picture is only kept for viewing; the toast is judged by its state and its text's size.
    Draw("toast-reminder");
    EXPECT_TRUE(Shown("Toast"));
    EXPECT_EQ(Overflowing(*Find("Toast")), "");
    // Added to the half second above, this outlasts the toast, which keeps it out of the exit
    // picture.
    Seconds(WebViewController::kToastSeconds);

    // With the other pop-ups closed, the back key reaches the title page and raises the quit
    // question.
    BackKey();
    Seconds(1.2);
    const ScreenPicture exit = Draw("popup-exit");
    EXPECT_GT(exit.Count(400, 410, 620, 500, Red), 10000) << "YES";
    EXPECT_GT(exit.Count(660, 410, 880, 500, Green), 10000) << "NO";
    EXPECT_EQ(Overflowing(*Find("ExitPopUp")), "");
}

TEST_F(ServicePopUpsPicture, TheLevelCompletePageShowsAMoreGamesPictureAndTheSocialButton) {
    ads().AdInPages[3] = 0;  // no interstitial over the page
    WinLevel(1);
    Seconds(1.5);
    const ScreenPicture page = Draw("level-complete-more-games-and-social");
    EXPECT_EQ(Overflowing(*Find("LCMoreGames")), "");
    EXPECT_EQ(Overflowing(*Find("SocialBtns")), "");
    // The picture counts rows from the top, so the top edge becomes kHeight - yMax: a box from y
    // 100 to 196 is read from row 720 - 196 + 5 = 529 to 720 - 100 - 5 = 615. The 5 pixels keep
    // the border out.
    const UIRect r = Find("MGBtn1")->GetComponent<RectTransform>()->rect();  // y up
    EXPECT_GE(r.width(), 96);
    // The picture is drawn (not the button's plain card colour).
    int coloured = page.Count(static_cast<int>(r.xMin) + 5, kHeight - static_cast<int>(r.yMax) + 5, static_cast<int>(r.xMax) - 5,
                              kHeight - static_cast<int>(r.yMin) - 5,
                              [](const Color& c) { return std::abs(c.r - c.g) > 0.15f || std::abs(c.g - c.b) > 0.15f; });
    // A pixel counts when neighbouring channels differ by more than 0.15, which leaves out greys,
    // black and white.
    EXPECT_GT(coloured, 3000);
    EXPECT_TRUE(Shown("FacebookBtn"));
}
