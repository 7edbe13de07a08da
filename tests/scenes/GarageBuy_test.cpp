// Buying in the garage through its buttons: a purchase always changes a balance on the screen.
#include <gtest/gtest.h>

#include <string>

#include "menus/Korvani_MenuManager.h"
#include "platform/ui/Text.h"
#include "profile/PlayerData.h"
#include "profile/StoreManager.h"
#include "tests/scenes/PlayFixture.h"

namespace {

class GarageBuyTest : public PlayFixture {
protected:
    using State = Korvani_MenuManager::State;
    Korvani_MenuManager& menu() { return *Korvani_MenuManager::Instance; }
    void OpenGarage() {
        ASSERT_TRUE(runtime.scenes().LoadSceneNow("CarMenu"));
        Seconds(1);
    }
    // Call it after OpenGarage: the mode card leads to the vehicle page, and the arrow then moves
    // one vehicle on. The index counts from 0, so 1 is the second vehicle.
    void ToSecondVehicle() {
        Tap("CircuitMode");
        Seconds(1);
        Tap("UpgradeNextBtn");
        Seconds(1);
        ASSERT_EQ(menu().vehicleIndex, 1);
    }
    // The texts on the screen that read the number.
    int Showing(int number) {
        // The whole text must equal the number: a label with a sign or a word beside the digits is
        // not counted, nor is one on a hidden page.
        int n = 0;
        for (const Text* t : scene().FindObjectsOfType<Text>())
            n += t->isActiveAndEnabled() && t->text == std::to_string(number) ? 1 : 0;
        return n;
    }
    // A name that is not found counts as not shown.
    bool Shown(const char* name) {
        const Object* o = scene().Find(name);
        return o && o->activeInHierarchy();
    }
};

TEST_F(GarageBuyTest, BuyWithTooFewCoinsPromptsAndWithEnoughBuysTheVehicle) {
    OpenGarage();
    ToSecondVehicle();
    const int price = menu().menuVehicles[1].price;
    // Spending the whole balance first makes the next line leave exactly price - 1, whatever the
    // profile started with.
    StoreManager::ReduceCoins(StoreManager::GetCoins());
    StoreManager::AddCoins(price - 1);
    menu().UpdateUI();  // the coins on the page; the page slides in again
    Seconds(1);
    ASSERT_TRUE(Shown("BuyVehicleButton"));
    Tap("BuyVehicleButton");
    EXPECT_TRUE(menu().promptPanel->activeInHierarchy()) << "too few coins: the player is told";
    EXPECT_EQ(menu().promptTitle->text, "NOT ENOUGH CURRENCY");
    EXPECT_EQ(StoreManager::GetCoins(), price - 1);
    Tap("AcceptButton");
    EXPECT_FALSE(menu().promptPanel->activeInHierarchy());
    EXPECT_EQ(menu().state, State::VehicleSelect);

    // One more coin brings the balance to exactly the price, the smallest sum that buys, so the
    // purchase must leave 0.
    StoreManager::AddCoins(1);
    menu().UpdateUI();  // the coins on the page; the page slides in again
    Seconds(1);
    Tap("BuyVehicleButton");
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    EXPECT_GE(Showing(0), 1) << "the coin balance on the screen reads 0";
    EXPECT_TRUE(Shown("SelectVehicleButton"));
    EXPECT_FALSE(Shown("BuyVehicleButton"));
}

TEST_F(GarageBuyTest, TheCustomisePageShowsTheCurrencyItsPricesArePaidFrom) {
    OpenGarage();
    Tap("CircuitMode");
    Seconds(1);
    Tap("PaintButton");
    Seconds(1);
    ASSERT_EQ(menu().state, State::Customize);
    // At least one, since another text on the page may happen to read the same number.
    EXPECT_GE(Showing(PlayerData::currency), 1) << "currency " << PlayerData::currency << " is on the page";
}

}  // namespace
