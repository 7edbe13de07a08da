/*
 * Drives the garage's vehicle and customize pages through their buttons, then checks page state,
 * widgets, materials and the stored profile together. Vehicles are paid from the StoreManager
 * coins, while paints, rims and tracks are paid from PlayerData::currency, so a test has to fill
 * the balance that its purchase draws on. Picking a paint or rim first shows it on the vehicle's
 * shared material as a preview; applying or paying keeps it, while cancel or back restores the
 * earlier texture. The last group feeds pointer input to the model itself, because a drag there
 * holds back the choose button.
 */
#include <gtest/gtest.h>

#include "menus/Korvani_MenuManager.h"
#include "platform/core/MathUtil.h"
#include "profile/PlayerData.h"
#include "profile/ProfileKeys.h"
#include "profile/StoreManager.h"
#include "tests/menus/MenuFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class Garage : public MenuFixture {};

TEST_F(Garage, TheFirstVehicleIsOwnedOnAFreshProfileAndTheOthersAreNot) {
    ToVehiclePage();
    // Ownership keys count vehicles from 1 but menuVehicles counts from 0, so CarsUnlocked(1)
    // belongs to menuVehicles[0] and CarsUnlocked(2) to menuVehicles[1].
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::CarsUnlocked(1)), 1);
    EXPECT_TRUE(menu().menuVehicles[0].unlocked);
    EXPECT_FALSE(menu().menuVehicles[1].unlocked);
    EXPECT_TRUE(Shown(menu().selectVehicleButton));
    EXPECT_FALSE(Shown(menu().buyVehicleButton));
    EXPECT_FALSE(Shown(menu().locked));
    // An owned vehicle leaves the price text empty rather than showing its price of 0.
    EXPECT_EQ(TextOf(menu().itemPrice), "");
    EXPECT_EQ(TextOf(menu().menuState), "VEHICLE SELECT");
    EXPECT_TRUE(Shown(menu().UpgradeNextBtn));
    EXPECT_FALSE(Shown(menu().UpgradePrevBtn));
}

TEST_F(Garage, BrowsingStopsAtTheEndsAndShowsPriceAndLock) {
    ToVehiclePage();
    Click(menu().UpgradeNextBtn);
    EXPECT_EQ(menu().vehicleIndex, 1);
    EXPECT_EQ(TextOf(menu().vehicleName), "Tuk");
    EXPECT_EQ(TextOf(menu().itemPrice), "25,000");
    EXPECT_TRUE(Shown(menu().locked));
    EXPECT_TRUE(Shown(menu().buyVehicleButton));
    EXPECT_FALSE(Shown(menu().selectVehicleButton));
    // The page handler keeps its own index for the carousel, which has to move in step with the
    // controller's vehicleIndex.
    EXPECT_EQ(Korvani_UpgradePageHandler::Instance->SelectedCarIndex, 1);

    // This arrow hangs on the menu root, not on the vehicle panel, yet it steps through the same
    // list: here from index 1 to 2, the last of three vehicles.
    Click(menu().upgradeNextArrow);
    EXPECT_EQ(menu().vehicleIndex, 2);
    EXPECT_FALSE(Shown(menu().UpgradeNextBtn));
    // Called directly because the next button is hidden by now and Click would fail the test on a
    // hidden button.
    menu().NextArrow();  // on the last vehicle nothing moves
    EXPECT_EQ(menu().vehicleIndex, 2);
    // The refused step must not touch the previous index either: it still names the vehicle left
    // by the last real move, 1 to 2.
    EXPECT_EQ(menu().prevVehicleIndex, 1);

    Click(menu().UpgradePrevBtn);
    EXPECT_EQ(menu().vehicleIndex, 1);
    EXPECT_TRUE(Shown(menu().UpgradePrevBtn));
}

TEST_F(Garage, TheCarouselSinksTheOldVehicleAndRaisesTheNewOne) {
    ToVehiclePage();
    Click(menu().UpgradeNextBtn);
    // 36 frames at 60 per second, enough for the slide to reach its end heights.
    Seconds(0.6);
    const auto& cars = Korvani_UpgradePageHandler::Instance->AllCars;
    // A sunk display object rests at y = -5.64 and the raised one at y = 0.2. The way back has to
    // end at the same two heights, so repeated browsing does not let them drift.
    EXPECT_NEAR(cars[0]->transform().localPosition().y, -5.64f, 1e-4f);
    EXPECT_NEAR(cars[1]->transform().localPosition().y, 0.2f, 1e-4f);
    EXPECT_NEAR(cars[1]->transform().localPosition().x, 4.42f, 1e-4f);
    Click(menu().UpgradePrevBtn);
    Seconds(0.6);
    EXPECT_NEAR(cars[1]->transform().localPosition().y, -5.64f, 1e-4f);
    EXPECT_NEAR(cars[0]->transform().localPosition().y, 0.2f, 1e-4f);
}

TEST_F(Garage, BuyingAVehicleWithExactlyItsPriceLeavesNoCoins) {
    // The second vehicle costs 25000, so this tests one coin below the price, and the single coin
    // added later tests the exact price.
    StoreManager::AddCoins(24999);
    ToVehiclePage();
    Click(menu().UpgradeNextBtn);
    Click(menu().buyVehicleButton);  // one coin short: nothing happens
    EXPECT_EQ(StoreManager::GetCoins(), 24999);
    // A refused purchase leaves the key absent, which is stricter than finding a 0 in it.
    EXPECT_FALSE(Prefs::HasKey(ProfileKeys::CarsUnlocked(2)));
    EXPECT_TRUE(Shown(menu().buyVehicleButton));

    StoreManager::AddCoins(1);
    Click(menu().buyVehicleButton);
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::CarsUnlocked(2)), 1);
    EXPECT_TRUE(menu().menuVehicles[1].unlocked);
    EXPECT_FALSE(Shown(menu().buyVehicleButton));
    EXPECT_TRUE(Shown(menu().selectVehicleButton));
    EXPECT_FALSE(Shown(menu().locked));
    // The balance is shown in three places, on the controller and on two page handlers, and the
    // purchase has to refresh them together without a page change.
    EXPECT_EQ(TextOf(menu().playerCurrency), "0");
    EXPECT_EQ(TextOf(Korvani_UpgradePageHandler::Instance->coinsTxt), "0");
    EXPECT_EQ(TextOf(Korvani_LvlSelectionHandler::Instance->coinsTxt), "0");
    EXPECT_EQ(menu().state, State::VehicleSelect);
}

TEST_F(Garage, ChoosingRemembersTheVehicleRunsTheAdvertsAndOpensTheLevels) {
    // Writing the ownership key before the garage opens makes the second vehicle selectable
    // without a purchase.
    Prefs::SetInt(ProfileKeys::CarsUnlocked(2), 1);
    ToVehiclePage();
    Click(menu().UpgradeNextBtn);
    Click(menu().selectVehicleButton);
    // The stored selection is the list index, counted from 0: the vehicle whose ownership key is
    // CarsUnlocked(2) is remembered as 1.
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::SelectedVehicle), 1);
    EXPECT_EQ(ads->lastPage, AdManager::PageType::LvlSelection);
    EXPECT_EQ(menu().state, State::TrackSelect);
    EXPECT_TRUE(Shown(menu().trackSelectPanel));
}

// A drag over the model holds back choose until the next press begins.
TEST_F(Garage, ADragHoldsBackChooseUntilTheNextPress) {
    ToVehiclePage();
    menu().IsCarRotatedWithDrag = true;  // as ObjectRotate leaves it after a drag
    Click(menu().selectVehicleButton);
    // The click was delivered, since Click would fail on a hidden button, but the flag made the
    // controller ignore it.
    EXPECT_EQ(menu().state, State::VehicleSelect);

    // Click calls the button directly and feeds no mouse event, so a real press has to pass
    // through the input to clear the flag. Press and release get a frame each so that both are
    // seen.
    engine.input().feed().MouseButton(0, true);
    Frame();
    engine.input().feed().MouseButton(0, false);
    Frame();
    EXPECT_FALSE(menu().IsCarRotatedWithDrag);
    Click(menu().selectVehicleButton);
    EXPECT_EQ(menu().state, State::TrackSelect);
}

TEST_F(Garage, StatValuesDropTheirFractionAndTheBarsEaseTowardsTheirTargets) {
    ToVehiclePage();  // Auto: speed 0.5, acceleration 0.4, handling 0.85, braking 0.3
    // The texts scale the 0 to 1 stats differently: speed by 500, acceleration and braking by 100,
    // handling by 10. Handling 0.85 gives 8.5 and shows "8", cut rather than rounded.
    EXPECT_EQ(TextOf(menu().speedValue), "250");
    EXPECT_EQ(TextOf(menu().accelValue), "40");
    EXPECT_EQ(TextOf(menu().handlingValue), "8");
    EXPECT_EQ(TextOf(menu().brakingValue), "30");
    Click(menu().UpgradeNextBtn);  // Tuk: speed 0.62
    // Read after the click but before a frame, so the bar still has its old fill while its target
    // is already the new vehicle's.
    const float before = menu().speed->fillAmount;
    Frame();
    EXPECT_EQ(TextOf(menu().speedValue), "310");
    // One frame closes 3/60, or 5 %, of the remaining gap. From a fill of 0 towards 0.62 that
    // would be a step of 0.031.
    EXPECT_NEAR(menu().speed->fillAmount, before + (0.62f - before) * 3.0f / 60.0f, 1e-4f);
    // After 300 frames 0.95 to the power of 300 of the gap is left, about 2e-7 of it, far inside
    // the tolerance.
    Seconds(5);
    EXPECT_NEAR(menu().speed->fillAmount, 0.62f, 1e-3f);
    EXPECT_NEAR(menu().handling->fillAmount, 0.6f, 1e-3f);
}

// ---------------------------------------------------------------------------------------------
// Paint and rims

TEST_F(Garage, AnOwnedPaintCostsNothingAndApplyingItReturnsToTheVehiclePage) {
    PlayerData::LoadCurrency();
    // Ownership is keyed by offer ID and vehicle name, so this marks paint B, ID 8, as owned for
    // Auto alone.
    Prefs::SetInt(ProfileKeys::BodyColor(kPaintB, "Auto"), 1);
    ToCustomize();
    EXPECT_FALSE(Shown(menu().cart)) << "nothing picked yet: no cart";
    EXPECT_EQ(TextOf(menu().itemPrice), "") << "and no price";
    EXPECT_EQ(TextOf(menu().menuState), "CUSTOMIZE");
    EXPECT_EQ(TextOf(menu().bodyColors[1].priceText), "Owned");
    EXPECT_EQ(TextOf(menu().bodyColors[0].priceText), "3,000");
    EXPECT_FALSE(Shown(menu().apply));  // nothing selected yet

    Click(paintButtons[1]);
    EXPECT_TRUE(Shown(menu().cart));
    EXPECT_EQ(menu().incartCr, 0);
    EXPECT_TRUE(Shown(menu().apply));
    EXPECT_FALSE(Shown(menu().buy));
    // Looks are stored as offer * 3 + vehicle: entry 3 is the second paint on the first vehicle.
    EXPECT_EQ(bodies[0]->mainTexture, paintLooks[1 * 3 + 0]);

    const int currency = PlayerData::currency;
    Click(menu().apply);
    EXPECT_EQ(menu().state, State::VehicleSelect);
    // The paint in use is stored as its list position, 1, not as its offer ID, 8.
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::CurrentBodyColor("Auto")), 1);
    EXPECT_EQ(bodies[0]->mainTexture, paintLooks[1 * 3 + 0]);  // kept, not reverted
    EXPECT_EQ(PlayerData::currency, currency);
}

TEST_F(Garage, ConfirmingTheCartPaysItsTotalAndOwnsBothForTheShownVehicleOnly) {
    PlayerData::LoadCurrency();  // 100000
    ToCustomize();
    Click(paintButtons[0]);
    Click(rimButton);
    // Paint A at 3000 and the rim at 1500 share one cart, which gives 4500.
    EXPECT_EQ(menu().incartCr, 4500);
    EXPECT_EQ(TextOf(menu().itemPrice), "4,500");
    EXPECT_TRUE(Shown(menu().buy));
    EXPECT_FALSE(Shown(menu().apply));

    Click(cartBuyButton);
    EXPECT_TRUE(Shown(menu().promptPanel));
    Click(menu().accept);
    // 100000 - 4500 = 95500. The static balance and the stored key are checked separately because
    // they are two copies of one value.
    EXPECT_EQ(PlayerData::currency, 95500);
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::Currency), 95500);
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::BodyColor(kPaintA, "Auto")), 1);
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::VehicleRim(kRim, "Auto")), 1);
    // Ownership of a paint does not carry over to another vehicle.
    EXPECT_FALSE(Prefs::HasKey(ProfileKeys::BodyColor(kPaintA, "Tuk")));
    // The rim in use is list position 0, while its ownership key above uses ID 3.
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::CurrentRim("Auto")), 0);
    EXPECT_EQ(bodies[0]->mainTexture, paintLooks[0]);
    EXPECT_EQ(rimMaterials[0]->mainTexture, rimLooks[0]);
    EXPECT_EQ(menu().state, State::VehicleSelect);
    EXPECT_FALSE(Shown(menu().promptPanel));
    // The cart is emptied after paying, so the same items are not charged again by a later
    // purchase.
    EXPECT_EQ(menu().incartCr, 0);
}

TEST_F(Garage, CancellingThePreviewRestoresTheTexturesFromBeforeTheFirstPreview) {
    PlayerData::LoadCurrency();
    ToCustomize();
    // Taken before the first pick. A revert has to return to exactly these textures, even though
    // the second pick starts from a material that already shows the first preview.
    const auto factoryBody = bodies[0]->mainTexture;
    const auto factoryRim = rimMaterials[0]->mainTexture;
    Click(paintButtons[0]);
    Click(paintButtons[1]);  // a second preview still reverts to the factory paint
    Click(rimButton);
    EXPECT_EQ(bodies[0]->mainTexture, paintLooks[1 * 3 + 0]);
    Click(cartBuyButton);
    Click(menu().cancel);
    EXPECT_EQ(bodies[0]->mainTexture, factoryBody);
    EXPECT_EQ(rimMaterials[0]->mainTexture, factoryRim);
    EXPECT_EQ(menu().state, State::Customize);
    EXPECT_EQ(menu().incartCr, 0);
    // -1 means that no paint is selected; 0 would be the first paint in the list.
    EXPECT_EQ(menu().selectedColorID, -1);
    EXPECT_FALSE(Shown(menu().promptPanel));
    // A preview writes nothing to the profile, neither ownership nor the paint in use.
    EXPECT_FALSE(Prefs::HasKey(ProfileKeys::BodyColor(kPaintA, "Auto")));
    EXPECT_FALSE(Prefs::HasKey(ProfileKeys::CurrentBodyColor("Auto")));
}

TEST_F(Garage, BackFromCustomizeRevertsThePreview) {
    ToCustomize();
    const auto factoryBody = bodies[0]->mainTexture;
    Click(paintButtons[0]);
    // The back key leaves customize without passing through the prompt, so the revert is needed on
    // this path too.
    BackKey();
    EXPECT_EQ(menu().state, State::VehicleSelect);
    EXPECT_EQ(bodies[0]->mainTexture, factoryBody);
}

// Which prompt a buy shows, and what its accept does.
TEST_F(Garage, ThePromptFollowsTheTableOfPurchases) {
    struct Case {
        const char* name;
        bool customize;  // else the track panel
        int currency;
        const char* title;
        const char* text;
        bool cancelShown;
        int currencyAfterAccept;
    };
    // Rows come in pairs around a boundary: 4000 against a cart of 4500 and then exactly 4500, 999
    // against a track at 1000 and then exactly 1000. The refused cart stands before the paid one
    // because the materials outlive a scene load, and the paid row leaves its paint on them.
    const Case cases[] = {
        {"cart too dear", true, 4000, "NOT ENOUGH CURRENCY", "You do not have enough currency to make this purchase",
         false, 4000},
        {"cart affordable", true, 4500, "CONFIRM ACTION", "Do you really want to make this purchase?", true, 0},
        {"track too dear", false, 999, "NOT ENOUGH CURRENCY", "You do not have enough currency to buy this track", false,
         999},
        {"track affordable", false, 1000, "CONFIRM ACTION", "Do you really want to purchase this track?", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new profile per row keeps paints and tracks bought by an earlier row from counting as
        // owned in this one.
        FreshProfile();
        Prefs::SetInt(ProfileKeys::Currency, c.currency);
        // PlayerData::currency is a static copy, so it has to be reloaded after the stored key was
        // changed.
        PlayerData::LoadCurrency();
        if (c.customize) {
            ToCustomize();
            Click(paintButtons[0]);
            Click(rimButton);
            Click(cartBuyButton);
        } else {
            ToLevelPage();  // level 1, priced 1000
            menu().Buy();
        }
        EXPECT_TRUE(Shown(menu().promptPanel));
        EXPECT_EQ(TextOf(menu().promptTitle), c.title);
        EXPECT_EQ(TextOf(menu().promptText), c.text);
        EXPECT_EQ(Shown(menu().cancel), c.cancelShown);
        // Taken while the prompt is open, so the comparison below proves that closing a refusal
        // leaves the page where it was.
        const State before = menu().state;
        Click(menu().accept);
        EXPECT_FALSE(Shown(menu().promptPanel));
        EXPECT_EQ(PlayerData::currency, c.currencyAfterAccept);
        // A hidden cancel marks the refusals: there accept merely closes the prompt and the
        // balance stays untouched.
        if (!c.cancelShown) {
            EXPECT_EQ(menu().state, before);  // the page stays
            if (c.customize) {
                EXPECT_EQ(bodies[0]->mainTexture->name, "factory body 0");  // the preview is gone
            }
        } else if (!c.customize) {
            // Track ownership is stored under the track's own name, here "Track 1".
            EXPECT_EQ(Prefs::GetInt(menu().menuTracks[0].name), 1);  // PlayerData::Unlock
        }
    }
}

TEST_F(Garage, TheStoredPaintAndRimAreOnTheMaterialsWhenTheGarageOpens) {
    // The stored values are list positions kept per vehicle name, so each vehicle can wear
    // something different.
    Prefs::SetInt(ProfileKeys::CurrentBodyColor("Tuk"), 1);
    Prefs::SetInt(ProfileKeys::CurrentRim("Chhakda"), 0);
    OpenGarage();
    EXPECT_EQ(bodies[1]->mainTexture, paintLooks[1 * 3 + 1]);
    // There is a single rim offer, so the index into rimLooks is just the vehicle: 0 * 3 + 2.
    EXPECT_EQ(rimMaterials[2]->mainTexture, rimLooks[2]);
    // A vehicle with no stored paint keeps the texture its material already had.
    EXPECT_EQ(bodies[0]->mainTexture->name, "factory body 0");
}

TEST_F(Garage, AStoredPaintTheCatalogueNoLongerOffersIsLoggedAndSkipped) {
    // The two values miss the list on either side: 9 lies past the two paints, -1 lies below the
    // first rim.
    Prefs::SetInt(ProfileKeys::CurrentBodyColor("Auto"), 9);
    Prefs::SetInt(ProfileKeys::CurrentRim("Auto"), -1);
    // Has to exist before the garage opens, because the stored looks are applied during opening
    // and the errors are logged then.
    LogCapture log;
    OpenGarage();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "You haven't properly configured color customizations for this vehicle! "
                                              "Ensure you have assigned a material for your vehicle and the index [9] "
                                              "of this customization exists or isn't null."));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "You haven't properly configured rim customizations for this vehicle! "
                                              "Ensure you have assigned a material for your vehicle and the index [-1] "
                                              "of this customization exists or isn't null."));
    EXPECT_EQ(bodies[0]->mainTexture->name, "factory body 0");
    // A bad stored value does not stop the opening: the garage still arrives on its first page.
    EXPECT_EQ(menu().state, State::GameMode);
}

TEST_F(Garage, APaintWithoutALookForTheVehicleIsLoggedAndTheMaterialKeepsItsTexture) {
    ToCustomize();
    // Cleared after the page is reached, since building the scene fills this list anew.
    menu().bodyColors[0].visualUpgrade.clear();
    LogCapture log;
    Click(paintButtons[0]);
    EXPECT_TRUE(log.Contains("You haven't properly configured color customizations for this vehicle! Ensure you have "
                             "assigned a material for your vehicle and the index [0] of this customization exists or "
                             "isn't null."));
    EXPECT_EQ(bodies[0]->mainTexture->name, "factory body 0");
    // The pick itself is still recorded, as list position 0, although no texture could be shown
    // for it.
    EXPECT_EQ(menu().selectedColorID, 0);
}

TEST_F(Garage, AVehicleWithoutMaterialsOnlyPlaysTheButtonSound) {
    ToCustomize();
    // Without a material the pick stops before it is recorded, unlike a paint that merely lacks a
    // look, so the IDs below stay at -1.
    menu().menuVehicles[0].vehicleBody = nullptr;
    menu().menuVehicles[0].VehicleRims = nullptr;
    Click(paintButtons[0]);
    Click(rimButton);
    EXPECT_EQ(menu().selectedColorID, -1);
    EXPECT_EQ(menu().selectedRimID, -1);
    EXPECT_TRUE(ButtonSounded(*sound));
}

}  // namespace

namespace {

// These tests feed pointer events through the engine, so the camera, the model's box collider and
// its position on the screen matter here, which Click bypasses.
class GarageModel : public MenuFixture {};

TEST_F(GarageModel, TheModelTurnsByItselfUntilPressedAndReleasingSetsTheTurnDirection) {
    ToVehiclePage();
    Object& model = *menu().menuVehicles[0].vehicle;
    const float before = model.transform().eulerAngles().y;
    Seconds(1);
    // DeltaAngle gives the signed shortest turn, so a step across 360 degrees still counts as
    // about 5.
    EXPECT_NEAR(MathUtil::DeltaAngle(before, model.transform().eulerAngles().y), 5, 0.2f);  // rotateSpeed × 1 s

    struct Case {
        float releaseX;  // pixels from the left of a 1280-wide screen
        float dir;
    };
    // The direction depends on the half of the screen in which the pointer is released. 639 and
    // 641 enclose the middle at 640: left of it gives 1, right of it gives -1.
    for (const Case c : {Case{100, 1}, Case{1200, -1}, Case{639, 1}, Case{641, -1}}) {
        SCOPED_TRACE(c.releaseX);
        // Each row starts over the middle of the screen, where the first model stands, so the
        // press hits it wherever the previous row let go.
        engine.input().feed().MouseMove(640, 360);
        Frame();
        engine.input().feed().MouseButton(0, true);
        Frame();
        EXPECT_TRUE(menu().raycastTarget);
        EXPECT_FALSE(menu().autoRotateVehicles);
        // Move and release are fed before the same frame, so the release is handled at releaseX.
        engine.input().feed().MouseMove(c.releaseX, 360);
        engine.input().feed().MouseButton(0, false);
        Frame();
        EXPECT_EQ(menu().rotateDir, c.dir);
        EXPECT_TRUE(menu().autoRotateVehicles);
        EXPECT_FALSE(menu().raycastTarget);
    }
}

TEST_F(GarageModel, APressBesideTheModelLeavesTheTurnDirection) {
    ToVehiclePage();
    menu().rotateDir = -1;
    // The release lies in the left half, which would set the direction to 1 if the press had hit
    // the model. It stays -1, so a press that misses does not count.
    Drag({1270, 700}, {10, 700});  // nothing under the pointer there
    EXPECT_EQ(menu().rotateDir, -1);
    EXPECT_FALSE(menu().IsCarRotatedWithDrag);
}

TEST_F(GarageModel, DraggingTheModelTurnsItAndHoldsBackChoose) {
    ToVehiclePage();
    // With both switches off, the turn measured below comes from the pointer alone.
    menu().autoRotateVehicles = menu()._autoRotate = false;  // only the drag turns it
    Object& model = *menu().menuVehicles[0].vehicle;
    const float before = model.transform().eulerAngles().y;
    engine.input().feed().MouseMove(640, 360);
    Frame();
    engine.input().feed().MouseButton(0, true);
    Frame();
    // Four steps of 30 pixels carry the pointer from 640 to 760 with the button held.
    for (int i = 1; i <= 4; ++i) {
        engine.input().feed().MouseMove(640.0f + 30.0f * static_cast<float>(i), 360);
        Frame();
    }
    EXPECT_TRUE(menu().IsCarRotatedWithDrag);
    EXPECT_LT(MathUtil::DeltaAngle(before, model.transform().eulerAngles().y), -1);  // a drag right turns it left
    engine.input().feed().MouseButton(0, false);
    Frame();
    // Click feeds no new mouse press, so the flag left by the drag is still set when choose runs.
    Click(menu().selectVehicleButton);  // the release over choose is not a choice
    EXPECT_EQ(menu().state, State::VehicleSelect);
}

}  // namespace
