/*
 * Checks the static Input functions: the back key, the answers they give when no InputSystem
 * exists, and which system they read when two are alive.
 */
#include "platform/input/Input.h"

#include "tests/input/InputFixture.h"

namespace {
using InputFacade = InputTest;

TEST_F(InputFacade, TheBackKeyIsEscapePressedThisFrame) {
    feed().KeyDown(KeyCode::Escape);
    Frame();
    EXPECT_TRUE(Input::backKeyPressed());
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    Frame();
    EXPECT_FALSE(Input::backKeyPressed()) << "held, but pressed in the frame before";
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    feed().KeyUp(KeyCode::Escape);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::backKeyPressed());
}

// A plain TEST without the fixture, because a living InputSystem would answer these calls. The
// ASSERT ends the test at once if one is still current.
TEST(InputWithoutASystem, ReadsAsNothingPressedAndAFlatPhone) {
    ASSERT_EQ(InputSystem::current(), nullptr);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::anyKey());
    EXPECT_FALSE(Input::backKeyPressed());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_TRUE(Input::GetJoystickNames().empty());
    EXPECT_EQ(Input::acceleration(), Vector3(0, 0, -1));
}

// Systems nest: destroying the inner one makes the outer current again. Q was fed to the inner
// system, so it no longer reads as held afterwards.
TEST(InputSystems, TheNewestIsCurrentUntilItGoes) {
    InputSystem outer;
    {
        InputSystem inner;
        EXPECT_EQ(InputSystem::current(), &inner);
        inner.feed().KeyDown(KeyCode::Q);
        inner.BeginFrame(0.02);
        EXPECT_TRUE(Input::GetKey(KeyCode::Q));
    }
    EXPECT_EQ(InputSystem::current(), &outer);
    EXPECT_FALSE(Input::GetKey(KeyCode::Q));
}
}  // namespace
