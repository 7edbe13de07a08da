#include "platform/sdk/AdNetworks.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/sdk/AdvertPage.h"
#include "platform/sdk/WidgetAdPresenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/net/NetFixture.h"

namespace {
class Ads : public NetTest {
protected:
    // The result is dereferenced without a check, so the code must belong to a network the engine
    // has. The tests use codes from 1 up to AdNetworks::kCount.
    StandInAdNetwork& network(int code) { return *engine.ads().StandIn(code); }

    // Loads one advert and runs frames until the network answers.
    bool LoadNow(int code, AdFormat format) {
        // The optional keeps "no answer yet" apart from "answered, but not filled". A load that
        // gets no answer within the limit is also returned as false.
        std::optional<bool> loaded;
        network(code).Load(format, [&](bool l) { loaded = l; });
        RunUntil([&] { return loaded.has_value(); }, 5);
        return loaded.value_or(false);
    }

    Object* Page() { return engine.runtime().scenes().persistentScene().Find(WidgetAdPresenter::kPageName); }
    Button* PageButton(const char* name) {
        Object* page = Page();
        if (!page) return nullptr;
        // The argument true takes in inactive objects as well. Without it the Close button could
        // not be found while it is still hidden during the countdown.
        for (Button* b : page->GetComponentsInChildren<Button>(true))
            if (b->gameObject().name() == name) return b;
        return nullptr;
    }
    // Without a page this returns a fixed text, so a comparison fails with a readable message
    // instead of following a null pointer.
    std::string Countdown() {
        Object* page = Page();
        return page ? page->GetComponent<AdvertPage>()->countdown->text : "(no page)";
    }
};
}  // namespace

TEST_F(Ads, TheFillRateDecidesWhetherALoadGetsAnAdvert) {
    // Rates of 0 and 1 make both results certain, so this part does not depend on chance.
    network(1).SetFillRate(0);
    network(2).SetFillRate(1);
    EXPECT_FALSE(LoadNow(1, AdFormat::Interstitial));
    EXPECT_FALSE(network(1).IsReady(AdFormat::Interstitial));
    EXPECT_TRUE(LoadNow(2, AdFormat::RewardedVideo));
    EXPECT_TRUE(network(2).IsReady(AdFormat::RewardedVideo));
    EXPECT_FALSE(network(2).IsReady(AdFormat::Interstitial));  // each format loads on its own

    network(3).SetFillRate(0.25);
    // With no loading time a single frame is enough for each answer, which keeps the 400 rounds
    // short.
    network(3).loadSeconds = 0;
    network(3).SetShowFailureRate(1);  // a show uses the advert up without a page
    int filled = 0;
    for (int i = 0; i < 400; ++i) {
        std::optional<bool> loaded;
        network(3).Load(AdFormat::Interstitial, [&](bool l) { loaded = l; });
        RunFrames(1);
        ASSERT_TRUE(loaded.has_value());
        if (*loaded) {
            ++filled;
            // The advert has to be used up before the next round. A load while one is ready
            // succeeds without a new draw, so leaving it would push the counted rate towards 1.
            ASSERT_TRUE(network(3).Show(AdFormat::Interstitial, {}));
            RunFrames(1);
        }
    }
    // About 100 of 400 loads should be filled. The tolerance accepts 72 to 128, a little over
    // three standard deviations either way, so an unlucky run rarely fails.
    EXPECT_NEAR(filled / 400.0, 0.25, 0.07);
    network(3).SetFillRate(7);
    EXPECT_EQ(network(3).fillRate(), 1);  // clamped
}

TEST_F(Ads, ALoadIsAnsweredFromALaterFrameAndAGoneOwnerHearsNothing) {
    Object* owner = engine.runtime().scenes().activeScene().CreateObject("AdController");
    int answers = 0, ownerAnswers = 0;
    network(1).Load(AdFormat::RewardedVideo, [&](bool) { ++answers; });
    network(1).Load(AdFormat::RewardedVideo, [&](bool) { ++ownerAnswers; }, owner);
    EXPECT_EQ(answers, 0);
    // Destroyed before any frame has run, so both loads are still unanswered. The load without an
    // owner shows that an answer does arrive, while the owned one stays silent.
    Object::Destroy(owner);
    RunUntil([&] { return answers > 0; }, 5);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(ownerAnswers, 0);
    // A load while one is ready is answered at once, from the next frame.
    network(1).Load(AdFormat::RewardedVideo, [&](bool loaded) { answers += loaded ? 10 : 100; });
    EXPECT_EQ(answers, 1);
    RunFrames(1);
    EXPECT_EQ(answers, 11);
}

TEST_F(Ads, AnInterstitialCanBeClosedAfterItsDelayEvenWhileTheGameIsPaused) {
    ASSERT_TRUE(LoadNow(2, AdFormat::Interstitial));
    std::optional<AdOutcome> outcome;
    // Stops scaled game time, so the countdown can only advance on time that ignores the scale.
    // The scale is set through a static call and is put back to 1 at the end for later tests.
    Time::SetTimeScale(0);
    ASSERT_TRUE(network(2).Show(AdFormat::Interstitial, [&](AdOutcome o) { outcome = o; }));
    EXPECT_TRUE(network(2).showing());
    EXPECT_FALSE(network(2).IsReady(AdFormat::Interstitial));  // used up
    EXPECT_FALSE(network(2).Show(AdFormat::Interstitial, [&](AdOutcome) { FAIL() << "nothing was ready"; }));
    RunFrames(1);
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(Countdown(), "Close in 3");
    // The Close button exists from the start but is inactive until the delay is over. An
    // interstitial has no Skip button at all.
    ASSERT_NE(PageButton("Close"), nullptr);
    EXPECT_FALSE(PageButton("Close")->gameObject().activeSelf());
    EXPECT_EQ(PageButton("Skip"), nullptr);
    // Three seconds of frames plus one, so the page has a frame in which to swap the countdown for
    // the button.
    RunFrames(3 * 60 + 1);
    EXPECT_TRUE(PageButton("Close")->gameObject().activeSelf());
    EXPECT_EQ(Countdown(), "");
    EXPECT_FALSE(outcome);
    PageButton("Close")->Click();
    RunFrames(2);
    // Closing an interstitial counts as finished; skipped is kept for a rewarded video that is
    // left early.
    EXPECT_EQ(outcome, AdOutcome::Finished);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_FALSE(network(2).showing());
    Time::SetTimeScale(1);
}

TEST_F(Ads, ARewardedVideoFinishesAfterItsCountdownOrIsSkippedForNothing) {
    for (const bool skip : {false, true}) {
        ASSERT_TRUE(LoadNow(3, AdFormat::RewardedVideo));
        std::optional<AdOutcome> outcome;
        ASSERT_TRUE(network(3).Show(AdFormat::RewardedVideo, [&](AdOutcome o) { outcome = o; }));
        RunFrames(1);
        EXPECT_EQ(Countdown(), "Reward in 10");
        EXPECT_EQ(PageButton("Close"), nullptr);
        RunFrames(5 * 60);
        EXPECT_EQ(Countdown(), "Reward in 5");
        EXPECT_FALSE(outcome);
        if (skip) PageButton("Skip")->Click();
        // A skip needs just two frames to be reported and cleared away. Otherwise the other five
        // seconds have to run out: 1 + 300 + 302 is 603 frames, just past the 600 of the
        // countdown.
        RunFrames(skip ? 2 : 5 * 60 + 2);
        EXPECT_EQ(outcome, skip ? AdOutcome::Skipped : AdOutcome::Finished);
        EXPECT_EQ(Page(), nullptr);
    }
}

TEST_F(Ads, AnAdvertThatCannotPlayFailsWithoutAPage) {
    network(1).SetShowFailureRate(1);
    ASSERT_TRUE(LoadNow(1, AdFormat::RewardedVideo));
    std::optional<AdOutcome> outcome;
    // Returns true although playing will fail: the return value says that an advert was ready, and
    // the failure comes later as the outcome.
    ASSERT_TRUE(network(1).Show(AdFormat::RewardedVideo, [&](AdOutcome o) { outcome = o; }));
    EXPECT_FALSE(outcome);  // from a later frame
    RunFrames(1);
    EXPECT_EQ(outcome, AdOutcome::Failed);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_FALSE(network(1).showing());
}

TEST_F(Ads, AdvertsNeverDrawFromTheGamesSharedRandom) {
    // Notes the first two draws of a seed, then sets the same seed again. If an advert took even
    // one number from the shared generator, the draws at the end would be shifted and differ. The
    // wide range makes a chance match unlikely.
    Random::InitState(42);
    const int first = Random::Range(0, 1 << 30);
    const float second = Random::value();
    Random::InitState(42);
    for (int code = 1; code <= AdNetworks::kCount; ++code) {
        // Rates between 0 and 1 leave each load and show to chance, so the networks really need
        // random numbers here.
        network(code).SetFillRate(0.5);
        network(code).SetShowFailureRate(0.5);
        for (int i = 0; i < 5; ++i) {
            if (LoadNow(code, AdFormat::RewardedVideo)) {
                network(code).Show(AdFormat::RewardedVideo, {});
                if (PageButton("Skip")) PageButton("Skip")->Click();
                RunUntil([&] { return !network(code).showing(); }, 5);
            }
        }
    }
    EXPECT_EQ(Random::Range(0, 1 << 30), first);
    EXPECT_EQ(Random::value(), second);
}

TEST_F(Ads, TheGameCanDecorateTheDefaultPageOrReplaceThePresenter) {
    auto presenter = std::dynamic_pointer_cast<WidgetAdPresenter>(engine.ads().presenter());
    ASSERT_TRUE(presenter);
    // Runs for each page the default presenter builds. The added object is a child of the page and
    // carries the network's code in its name, so the test can look for "GameArt 2".
    presenter->decorate = [](Object& page, const AdPage& advert) {
        page.scene()->CreateObject("GameArt " + std::to_string(advert.networkCode), &page.transform());
    };
    ASSERT_TRUE(LoadNow(2, AdFormat::RewardedVideo));
    network(2).Show(AdFormat::RewardedVideo, {});
    RunFrames(1);
    EXPECT_NE(engine.runtime().scenes().persistentScene().Find("GameArt 2"), nullptr);
    PageButton("Skip")->Click();
    RunFrames(2);

    // Keeps a copy of each page it is given and answers from inside Present, the earliest moment a
    // presenter can.
    struct Recorder : AdPresenter {
        std::vector<AdPage> pages;
        void Present(const AdPage& page, Done done) override {
            pages.push_back(page);
            done(AdOutcome::Skipped);
        }
    };
    auto recorder = std::make_shared<Recorder>();
    engine.ads().SetPresenter(recorder);
    // Set on the network before the show, to check that the value is carried into the page the
    // presenter receives.
    network(1).closableAfter = 5;
    ASSERT_TRUE(LoadNow(1, AdFormat::Interstitial));
    std::optional<AdOutcome> outcome;
    network(1).Show(AdFormat::Interstitial, [&](AdOutcome o) { outcome = o; });
    EXPECT_FALSE(outcome);  // even a presenter that answers at once is heard from a later frame
    RunFrames(1);
    EXPECT_EQ(outcome, AdOutcome::Skipped);
    ASSERT_EQ(recorder->pages.size(), 1u);
    EXPECT_EQ(recorder->pages[0].networkCode, 1);
    EXPECT_EQ(recorder->pages[0].format, AdFormat::Interstitial);
    EXPECT_EQ(recorder->pages[0].closableAfter, 5);
    EXPECT_EQ(Page(), nullptr);
}
