/*
 * Runs the engine in a real window, pushes made-up SDL events into SDL's queue and checks what the
 * game and its widgets then see. Nothing arrives until the next engine Step, so each test follows
 * the same rhythm: push events, step, look. Events pushed before one Step are handled in that
 * Step, and edges such as key down last for one step only. Window coordinates have y growing
 * downwards, while the game and the canvas have it growing upwards.
 */
#include "platform/app/SdlInputBridge.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/app/Engine.h"
#include "platform/app/WindowedBackend.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "tests/render/XvfbDisplay.h"

namespace {
constexpr int kWidth = 640, kHeight = 360;  // half the canvas's 1280 × 720 reference

// The game with its window and the bridge, as the executable runs it, and a button at window
// (100..200, 50..100): canvas (200..400, 520..620) in reference pixels.
class SdlInputBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureDisplay();
        // A fatal failure inside EnsureDisplay only returns from that function, so it has to be
        // looked for here before a window is opened.
        if (HasFatalFailure()) return;
        std::string error;
        std::unique_ptr<WindowedBackend> opened = OpenTestWindow("input test", kWidth, kHeight, error);
        ASSERT_TRUE(opened) << error;
        // The pointer is taken before ownership moves into the engine, and is good for as long as
        // the engine lives.
        window = opened.get();
        engine = std::make_unique<Engine>(std::move(opened), KeyValueStore::InMemory());
        // Built from the window, the input feed and the scenes, all of which belong to the engine
        // by now, so the engine must come first.
        bridge = std::make_unique<SdlInputBridge>(*window, engine->input().feed(), engine->runtime().scenes());
        // Whatever the X server says about the new window (mapping, focus) may take a while on a
        // busy machine; a late focus change would release what a test has just pressed. Wait for
        // the focus (a few dozen frames at most: a server may never give it).
        for (int i = 0; i < 40 && (i < 3 || !(SDL_GetWindowFlags(window->window()) & SDL_WINDOW_INPUT_FOCUS)); ++i) {
            // At least three steps run even if focus is there at once. After that the loop ends as
            // soon as focus arrives, or after 40 steps, having waited about 185 ms in all.
            ASSERT_TRUE(engine->Step());
            SDL_Delay(i < 3 ? 0 : 5);
        }

        canvas = scene().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        // Canvas y 520 to 620 is halved to 260 to 310 from the bottom of a 360 pixel window, which
        // is 50 to 100 from its top.
        button = Widget("Button", canvas, 200, 520, 200, 100)->AddComponent<Button>();
        button->gameObject().AddComponent<Image>();
        button->onClick.push_back([this] { ++clicks; });
    }

    void TearDown() override {
        // The bridge goes before the engine whose parts it was given. If SetUp stopped early both
        // are empty and the resets do nothing.
        bridge.reset();
        engine.reset();
    }

    Scene& scene() { return engine->runtime().scenes().activeScene(); }

    // Anchors and pivot all sit at the lower left, so x and y place the widget's lower left corner
    // relative to its parent's, in reference pixels.
    Object* Widget(const std::string& name, Object* parent, float x, float y, float w, float h) {
        Object* o = scene().CreateObject(name, &parent->transform());
        auto* rect = o->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->sizeDelta = {w, h};
        rect->SetAnchoredPosition({x, y});
        return o;
    }

    SDL_Event Blank(Uint32 type) const {
        SDL_Event e;
        // Clears the whole union, so fields the helpers below leave alone read as zero and not as
        // leftover stack bytes.
        std::memset(&e, 0, sizeof e);
        e.type = type;
        e.common.timestamp = SDL_GetTicks();
        return e;
    }
    void Key(Uint32 type, SDL_Scancode code, bool repeat = false) {
        SDL_Event e = Blank(type);
        e.key.windowID = SDL_GetWindowID(window->window());
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.scancode = code;
        // Events carry both the physical key and the symbol that the current layout gives it, and
        // SDL fills in both for real keys.
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        // SDL copies the event into its queue, so a local one is enough.
        SDL_PushEvent(&e);
    }
    // Takes window pixels with y from the top. A type other than motion is sent as a left button
    // event, pressed or released by its type.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e = Blank(type);
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(window->window());
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(window->window());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e = Blank(type);
        // One touch device for all fingers, so only fingerId tells them apart.
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x / kWidth;  // SDL reports fingers in 0..1 of the window
        e.tfinger.y = y / kHeight;
        e.tfinger.pressure = 1;
        SDL_PushEvent(&e);
    }
    // Only queues the event. The real window keeps whatever focus it has.
    void Window(Uint8 what) {
        SDL_Event e = Blank(SDL_WINDOWEVENT);
        e.window.windowID = SDL_GetWindowID(window->window());
        e.window.event = what;
        SDL_PushEvent(&e);
    }

    WindowedBackend* window = nullptr;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SdlInputBridge> bridge;
    Object* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};
}  // namespace

TEST_F(SdlInputBridgeTest, KeysAndAMouseClickReachTheGameAndTheButton) {
    Key(SDL_KEYDOWN, SDL_SCANCODE_A);
    Key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK);  // the phone's back key
    ASSERT_TRUE(engine->Step());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::backKeyPressed());
    // A, held since this step, pulls the axis to its left end.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);

    // A held key repeats, but the game sees one press.
    Key(SDL_KEYDOWN, SDL_SCANCODE_A, true);
    Key(SDL_KEYUP, SDL_SCANCODE_AC_BACK);
    ASSERT_TRUE(engine->Step());
    // The repeat must not raise a second key down, though the key still counts as held.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));

    Mouse(SDL_MOUSEMOTION, 150, 75);
    Mouse(SDL_MOUSEBUTTONDOWN, 150, 75);
    ASSERT_TRUE(engine->Step());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // 360 - 75 = 285 from the bottom.
    EXPECT_EQ(Input::mousePosition(), (Vector2{150, kHeight - 75}));  // y up for the game
    EXPECT_TRUE(button->isPressed());
    // Pressing only arms the button. The click comes with the release.
    EXPECT_EQ(clicks, 0);

    // The pointer has drifted by a few pixels but is still inside the button, so this counts as a
    // click.
    Mouse(SDL_MOUSEBUTTONUP, 160, 80);
    ASSERT_TRUE(engine->Step());
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(clicks, 1);

    // A press beside the button clicks nothing.
    Mouse(SDL_MOUSEBUTTONDOWN, 250, 75);
    // x 250 is past the button's right edge at 200. Press and release also share one step here.
    Mouse(SDL_MOUSEBUTTONUP, 250, 75);
    ASSERT_TRUE(engine->Step());
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlInputBridgeTest, FingersGetSmallIdsAndTapButtons) {
    Finger(SDL_FINGERDOWN, 90001, 150, 75);
    Finger(SDL_FINGERDOWN, 90002, 400, 300);
    ASSERT_TRUE(engine->Step());
    ASSERT_EQ(Input::touchCount(), 2);
    // SDL's large finger ids are replaced by the lowest free numbers, counted from 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{150, kHeight - 75}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_TRUE(button->isPressed());

    Finger(SDL_FINGERUP, 90001, 152, 77);
    Finger(SDL_FINGERMOTION, 90002, 410, 300);
    ASSERT_TRUE(engine->Step());
    EXPECT_EQ(clicks, 1);
    // A lifted finger stays in the list for the step in which it ended, so the other one is still
    // at index 1.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Movement within this step: 400 to 410 in x, none in y.
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vector2{10, 0}));

    // The freed id goes to the next finger.
    Finger(SDL_FINGERDOWN, 90003, 500, 300);
    ASSERT_TRUE(engine->Step());
    ASSERT_EQ(Input::touchCount(), 2);
    // The ended finger has now left the list. The older finger moves to index 0 but keeps id 1,
    // and the newcomer at index 1 takes id 0, so an index must not be used as an id.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

TEST_F(SdlInputBridgeTest, LosingFocusReleasesEverythingWithoutAClick) {
    Key(SDL_KEYDOWN, SDL_SCANCODE_W);
    Mouse(SDL_MOUSEBUTTONDOWN, 150, 75);
    Finger(SDL_FINGERDOWN, 5, 400, 300);
    ASSERT_TRUE(engine->Step());
    // Without a held button to begin with, the checks after the focus loss would prove nothing.
    ASSERT_TRUE(button->isPressed());

    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(engine->Step());
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Canceled and not Ended, so a game can tell an interrupted touch from a finished one.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(bridge->ui().pressCount(), 0);

    // The releases that do come later change nothing.
    Mouse(SDL_MOUSEBUTTONUP, 150, 75);
    Finger(SDL_FINGERUP, 5, 400, 300);
    ASSERT_TRUE(engine->Step());
    // The late mouse release lands on the button, and would have clicked it had the press outlived
    // the focus loss.
    EXPECT_EQ(clicks, 0);
}

TEST_F(SdlInputBridgeTest, TypedTextGoesToTheFocusedField) {
    Object* box = Widget("Field", canvas, 200, 320, 400, 100);  // window y 150..200
    box->AddComponent<Image>();
    InputField* field = box->AddComponent<InputField>();
    // The field covers window x 100 to 300 and y 150 to 200, so this press falls inside it.
    Mouse(SDL_MOUSEBUTTONDOWN, 150, 175);
    Mouse(SDL_MOUSEBUTTONUP, 150, 175);
    ASSERT_TRUE(engine->Step());
    ASSERT_TRUE(field->isFocused());

    SDL_Event text = Blank(SDL_TEXTINPUT);
    std::strcpy(text.text.text, "Ra\xC3\xA7");  // "Raç"
    SDL_PushEvent(&text);
    // The last letter takes two bytes in UTF-8. This press must remove both, and the repeat below
    // then removes the "a", leaving "R".
    Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
    Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, true);  // held: deletes again
    ASSERT_TRUE(engine->Step());
    EXPECT_EQ(field->text(), "R");

    // Return ends the editing and gives up the focus.
    Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    ASSERT_TRUE(engine->Step());
    EXPECT_FALSE(field->isFocused());
}

TEST_F(SdlInputBridgeTest, AGameControllerDrivesTheButtonsAndAxesOfTheLayout) {
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    // A negative value means the device could not be attached. Otherwise it is the device index
    // that SDL_JoystickOpen takes.
    ASSERT_GE(device, 0) << SDL_GetError();
    ASSERT_TRUE(engine->Step());  // the bridge opens it
    ASSERT_EQ(Input::GetJoystickNames().size(), 1u);

    // A virtual controller's buttons and axes are numbered as SDL's controller layout.
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr);
    // Values set on a virtual stick take effect when SDL next updates its joysticks, so they are
    // checked only after a Step.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed fully up
    // About half of the axis range. The tolerance below allows for dividing by either 32767 or
    // 32768.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, 16384);
    ASSERT_TRUE(engine->Step());
    EXPECT_TRUE(Input::GetKeyDown(JoystickButtonKey(GamepadButton::A)));
    EXPECT_TRUE(Input::GetKeyDown(JoystickButtonKey(GamepadButton::Start)));
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    const InputState& state = engine->input().state();
    // SDL counts up as negative and the game as positive, so the sign is turned. The full -32768
    // must give exactly 1.
    EXPECT_FLOAT_EQ(state.gamepadAxis(GamepadAxis::LeftStickY), 1);
    EXPECT_NEAR(state.gamepadAxis(GamepadAxis::RightStickX), 0.5f, 0.001f);
    // The D-pad arrives as four buttons but is also offered as two axes, with up and right
    // positive.
    EXPECT_FLOAT_EQ(state.gamepadAxis(GamepadAxis::DPadY), 1);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_UP, 0);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    ASSERT_TRUE(engine->Step());
    EXPECT_TRUE(Input::GetKeyUp(JoystickButtonKey(GamepadButton::A)));
    EXPECT_FLOAT_EQ(state.gamepadAxis(GamepadAxis::DPadY), 0);
    EXPECT_FLOAT_EQ(state.gamepadAxis(GamepadAxis::DPadX), -1);

    // SDL counts the opens of a device, so this gives back only the test's own hold on the stick.
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    // The bridge learns of the removal during this step, and only then does the name disappear.
    ASSERT_TRUE(engine->Step());
    EXPECT_TRUE(Input::GetJoystickNames().empty());
}
