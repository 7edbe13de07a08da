// The window a desktop player gets on the first launch: the 1280×720 window, full screen on F11.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Screen.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "tests/scenes/PlayFixture.h"

namespace {

class TitlePageWindowTest : public PlayFixture {};

TEST_F(TitlePageWindowTest, TheFirstLaunchOnTheDesktopKeepsTheWindow) {
    std::vector<bool> wishes;
    Screen::SetFullScreenHandler([&](bool on) { wishes.push_back(on); });
    ASSERT_TRUE(runtime.scenes().LoadSceneNow("MainMenu"));
    Seconds(2);
    EXPECT_EQ(wishes, std::vector<bool>{}) << "the window is neither left nor made full screen";
    EXPECT_FALSE(Prefs::HasKey(ProfileKeys::EnableFullScreen));
    Screen::SetFullScreenHandler({});
}

}  // namespace
