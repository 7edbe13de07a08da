// Track01 drawn by the real renderer under Xvfb while a player drives it with keys: the views the
// view key flips through, and the speedometer needle turning. RR_CAMERA_PICTURES=dir keeps the
// pictures (docs/ holds the README's copies).
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/MathUtil.h"
#include "platform/input/KeyCode.h"
#include "platform/render/Screen.h"
#include "race_ui/Korvani_RaceUI.h"
#include "tests/render/RenderFixture.h"
#include "tests/scenes/PlayFixture.h"

namespace {

class RaceViewsPicture : public PlayFixture {
protected:
    void SetUp() override {
        EnsureDisplay();
        if (HasFatalFailure()) return;
        std::string error;
        window = OpenTestWindow("race views", kWidth, kHeight, error);
        ASSERT_TRUE(window) << error;
        Screen::SetSize(kWidth, kHeight);
    }
    void Key(KeyCode key) {
        input.feed().KeyDown(key);
        Frame();
        input.feed().KeyUp(key);
        Frame();
    }
    Picture Draw(const std::string& name) {
        window->renderer().Render(runtime.scenes(), kWidth, kHeight);
        Picture picture{kWidth, kHeight, ReadScreenPixels(kWidth, kHeight)};
        if (const char* dir = std::getenv("RR_CAMERA_PICTURES"))
            WritePng(std::string(dir) + "/" + name + ".png", kWidth, kHeight, picture.rgba);
        return picture;
    }
    static int Changed(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Color::Approximately(a.At(x, y), b.At(x, y), 0.05f) ? 0 : 1;
        return n;
    }
    std::unique_ptr<WindowedBackend> window;
};

TEST_F(RaceViewsPicture, TheViewKeyAndTheCamButtonFlipThroughEveryViewAndBack) {
    StartRacing();
    const int views = static_cast<int>(VehicleCamera::instance->cameraSwitchView.size());
    ASSERT_GE(views, 2) << "the rickshaw offers views besides the chase";
    std::vector<Picture> seen{Draw("view_chase")};
    for (int v = 1; v <= views; ++v) {
        Key(KeyCode::C);
        Seconds(1);  // the view eases to its mount
        seen.push_back(Draw("view_" + std::to_string(v)));
    }
    // The 3D view above the pedals: each view frames the road differently.
    const int area = kWidth * 360;
    for (size_t a = 0; a < seen.size(); ++a)
        for (size_t b = a + 1; b < seen.size(); ++b)
            EXPECT_GT(Changed(seen[a], seen[b], 0, 120, kWidth, 480), area / 4) << "views " << a << " and " << b;
    Key(KeyCode::C);
    EXPECT_EQ(VehicleCamera::instance->Switch, 0) << "one more press: the chase view again";

    Tap("CameraButton");
    EXPECT_EQ(VehicleCamera::instance->Switch, 1) << "the CAM button flips the view too";
}

TEST_F(RaceViewsPicture, TheDialsNeedleTurnsAsTheRickshawGathersSpeed) {
    StartRacing();
    const Object& needle = *ui().vehicleUI.needle;
    // Along the needle's own angle (z about the screen, counter-clockwise from straight up) from
    // the dial's centre its red shows (where the dial's texts leave it uncovered), and not
    // straight up, where an unturned needle would stand.
    auto needleDrawnAtItsAngle = [&](const Picture& p) {
        const Vector2 centre = ScreenCentre(needle.transform().parent()->gameObject().name());
        const auto redAt = [&](float degrees, int d) {
            const float z = degrees * MathUtil::Deg2Rad, r = static_cast<float>(d);
            const Color c = p.At(static_cast<int>(centre.x - std::sin(z) * r), static_cast<int>(centre.y - std::cos(z) * r));
            return c.r > 0.6f && c.g < 0.4f && c.b < 0.4f;
        };
        const float angle = needle.transform().localEulerAngles().z;
        int along = 0, upright = 0;
        for (int d = 20; d <= 90; d += 5) {
            along += redAt(angle, d) ? 1 : 0;
            upright += redAt(0, d) ? 1 : 0;
        }
        return along >= 4 && upright == 0;
    };
    // The rickshaw's dial reads the engine: the follow camera turns its needle by the rpm.
    const Picture rest = Draw("needle_rest");
    const float restAngle = needle.transform().localEulerAngles().z;
    EXPECT_TRUE(needleDrawnAtItsAngle(rest)) << "at rest the needle leans to " << restAngle << " degrees";

    input.feed().KeyDown(KeyCode::UpArrow);
    Seconds(4);
    ASSERT_GT(rickshaw().speed, 20);
    const Picture moving = Draw("needle_moving");
    input.feed().KeyUp(KeyCode::UpArrow);
    EXPECT_GT(std::abs(MathUtil::DeltaAngle(restAngle, needle.transform().localEulerAngles().z)), 20);
    EXPECT_TRUE(needleDrawnAtItsAngle(moving)) << "the drawn needle follows its angle";
}

}  // namespace
