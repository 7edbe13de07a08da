/*
 * Checks when the tag above a racer is visible and what it says. Visibility depends on the race
 * state, on whether the racer is in front of the player, on the distance, and, unless the tag is
 * set to display always, on the gap in rank. A test fixes positions and ranks by hand, stops the
 * components that would recompute the ranks, and then runs one frame for the tag to update. Each
 * change therefore needs a frame before it can be seen.
 */
#include "race/RacerName.h"

#include "platform/core/Scene.h"
#include "race/RankManager.h"
#include "tests/race/RaceFixture.h"

class RacerNameTag : public RaceFixture {
protected:
    // A tag over the racer, with its three texts as children, placed the way the manager does.
    RacerName* TagOver(Statistics* racer) {
        Scene& scene = runtime.scenes().activeScene();
        Object* tagObject = scene.CreateObject("Tag");
        auto* tag = tagObject->AddComponent<RacerName>();
        tag->racerPosition = scene.CreateObject("Position", &tagObject->transform())->AddComponent<Text>();
        tag->racerName = scene.CreateObject("Name", &tagObject->transform())->AddComponent<Text>();
        tag->racerDistance = scene.CreateObject("Distance", &tagObject->transform())->AddComponent<Text>();
        // The target and the three texts are in place before Initialize, so the tag is complete
        // when it is called.
        tag->target = &racer->gameObject();
        tag->Initialize();
        return tag;
    }
    // The player at the origin facing +Z; the racer straight ahead at `ahead` units, one place in front.
    void Place(Statistics* you, Statistics* ai, Vector3 at) {
        you->transform().SetPositionAndRotation({0, 0, 0}, Quaternion::identity());
        ai->transform().SetPositionAndRotation(at, Quaternion::identity());
        you->rank = 2;
        ai->rank = 1;
    }
    // Looks at the tag's children, not at the tag itself, and a single hidden child makes the
    // whole tag count as hidden.
    static bool Shown(RacerName& tag) {
        for (Transform* child : tag.transform().children())
            if (!child->gameObject().activeSelf()) return false;
        return true;
    }
};

TEST_F(RacerNameTag, ShowsPlaceNameAndDistanceOnlyForTheRacerJustAheadAndNear) {
    StartRace([](Korvani_RaceManager& m) {
        m.totalRacers = 2;
        m.showRacerNames = false;
        // Set directly, which skips the countdown; the tag asks for the Racing state, not for a
        // started race.
        m._raceState = Korvani_RaceManager::RaceState::Racing;
    });
    Statistics* you = player();
    Statistics* ai = opponents().at(0);
    for (Statistics* r : racers()) r->SetEnabled(false);  // keep the ranks as set here
    RankManager::instance->SetEnabled(false);
    Place(you, ai, {0, 0, 31});
    RacerName* tag = TagOver(ai);
    Frame();
    EXPECT_FALSE(Shown(*tag));  // 31 units away (the tag sits 0.5 further)

    // With the tag's 0.5 offset this is about 29.1 units, inside the limit and shown as the whole
    // number 29.
    Place(you, ai, {0, 0, 28.6f});
    Frame();
    EXPECT_TRUE(Shown(*tag));
    EXPECT_EQ(tag->racerPosition->text, "1");
    EXPECT_EQ(tag->racerName->text, ai->racerDetails.racerName);
    EXPECT_EQ(tag->racerDistance->text, "29M");

    // The distance stays the same, so only the rank gap of two can hide the tag. AlwaysDisplay
    // then drops that condition and shows it again.
    ai->rank = 2;
    you->rank = 4;  // two places ahead: not the racer directly in front
    Frame();
    EXPECT_FALSE(Shown(*tag));
    tag->displayMode = RacerName::DisplayMode::AlwaysDisplay;
    Frame();
    EXPECT_TRUE(Shown(*tag));
}

TEST_F(RacerNameTag, ARacerBesideButSlightlyBehindThePlayerShowsNoTag) {
    StartRace([](Korvani_RaceManager& m) {
        m.totalRacers = 2;
        m.showRacerNames = false;
        m._raceState = Korvani_RaceManager::RaceState::Racing;
    });
    for (Statistics* r : racers()) r->SetEnabled(false);
    RankManager::instance->SetEnabled(false);
    // The player faces +Z, so z = -0.1 is just behind although the racer is only 3 units away.
    Place(player(), opponents().at(0), {3, 0, -0.1f});
    RacerName* tag = TagOver(opponents().at(0));
    // Takes the rank condition out, so being behind is what hides the tag. This mode does not
    // override that.
    tag->displayMode = RacerName::DisplayMode::AlwaysDisplay;
    Frame();
    EXPECT_FALSE(Shown(*tag));
}

TEST_F(RacerNameTag, TagsHideOutsideTheRacingState) {
    StartRace([](Korvani_RaceManager& m) {
        m.totalRacers = 2;
        m.showRacerNames = false;
    });
    for (Statistics* r : racers()) r->SetEnabled(false);
    RankManager::instance->SetEnabled(false);
    // Ten units straight ahead and one place in front meets the other conditions, so the race
    // state alone decides.
    Place(player(), opponents().at(0), {0, 0, 10});
    RacerName* tag = TagOver(opponents().at(0));
    Frame();
    EXPECT_FALSE(Shown(*tag));  // still on the nitro offer / help pages
    manager().SwitchRaceState(Korvani_RaceManager::RaceState::Racing);
    Frame();
    EXPECT_TRUE(Shown(*tag));
}
