#pragma once
#include "platform/ui/Button.h"
#include "services/MenuAdPage.h"
#include "services/WelcomeGiftPage.h"
#include "tests/scenes/PlayFixture.h"

// The game from its first launch, as a new player meets it.
class PlaythroughFixture : public PlayFixture {
protected:
    // A first launch from the boot scene: the welcome gift claimed, then the title page, its menu
    // advert closed when its picture came before the menu did.
    void FirstLaunchToTitle() {
        ASSERT_TRUE(runtime.scenes().LoadSceneNow("Boot"));
        Frame();
        ASSERT_TRUE(WelcomeGiftPage::instance && WelcomeGiftPage::instance->gameObject().activeSelf());
        WelcomeGiftPage::instance->ClaimBtn->Click();
        WaitForScene("MainMenu");
        Seconds(4);
        if (MenuAdPage::instance && MenuAdPage::instance->Page->activeSelf()) MenuAdPage::instance->CloseBtn->Click();
    }
};
