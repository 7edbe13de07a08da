#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Random.h"
#include "platform/render/Screen.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "race/Korvani_RaceManager.h"
#include "race_ui/CameraManager.h"
#include "race_ui/StartingCamera.h"
#include "scenes/GameScenes.h"
#include "scenes/RaceCameraRig.h"
#include "tests/render/RenderFixture.h"

// The first track as the player sees it, drawn by the real renderer under Xvfb: the race runs
// frame by frame without drawing, and the frame under test is drawn once and read back.
class CameraScreenPicture : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280, kHeight = 720;
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        EnsureDisplay();
        if (HasFatalFailure()) return;
        std::string error;
        window = OpenTestWindow("camera picture", kWidth, kHeight, error);
        ASSERT_TRUE(window) << error;
        Screen::SetSize(kWidth, kHeight);
        Prefs::Use(store.get());
        Random::InitState(7);
        GameScenes::Register(runtime.scenes(), runtime.resources());
        ASSERT_TRUE(runtime.scenes().LoadSceneNow("Track01"));
        Frame();
    }
    void TearDown() override { Prefs::Use(nullptr); }

    void Frame() { runtime.Tick(kFrame); }
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(s / kFrame + 0.5); i < n; ++i) Frame();
    }
    // The countdown with the starting camera's tour, as the race screen starts them.
    void StartCountdown() {
        CameraManager::instance->ActivateStartingGridCamera();
        StartingCamera::instance->FindCamPos();
        Korvani_RaceManager::instance->Countdown(0);
    }
    Picture Draw(const char* name) {
        window->renderer().Render(runtime.scenes(), kWidth, kHeight);
        Picture picture{kWidth, kHeight, ReadScreenPixels(kWidth, kHeight)};
        if (const char* dir = std::getenv("RR_CAMERA_PICTURES"))
            WritePng(std::string(dir) + "/" + name + ".png", kWidth, kHeight, picture.rgba);
        return picture;
    }

    std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
    Runtime runtime;
    std::unique_ptr<WindowedBackend> window;
};

namespace {
int Changed(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += Color::Approximately(a.At(x, y), b.At(x, y), 0.05f) ? 0 : 1;
    return n;
}
bool RoadGrey(const Color& c) {
    return c.r > 0.18f && c.r < 0.45f && std::abs(c.r - c.g) < 0.03f && std::abs(c.b - c.r) < 0.06f;
}
bool MinimapGround(const Color& c) { return c.g > c.r + 0.1f && c.g > c.b + 0.15f; }
}  // namespace

TEST_F(CameraScreenPicture, TheMinimapInItsCornerShowsTheRouteInRoadColour) {
    StartCountdown();
    Seconds(8.5);
    ASSERT_EQ(Korvani_RaceManager::instance->_raceState, Korvani_RaceManager::RaceState::Racing);
    const Camera& minimap = *CameraManager::instance->minimapCamera;
    ASSERT_TRUE(minimap.enabled());
    const Picture picture = Draw("race");

    // Where the route's nodes fall on the minimap, the road colour shows.
    const Object& path = *runtime.scenes().activeScene().Find("Path");
    int nodes = 0, onRoad = 0;
    for (const Transform* node : path.transform().children()) {
        const Vector3 p = minimap.WorldToScreenPoint(node->position());
        const int x = static_cast<int>(p.x), y = kHeight - 1 - static_cast<int>(p.y);  // picture rows from the top
        const Camera::PixelRect r = minimap.pixelRect();
        ASSERT_GE(p.x, r.x);
        ASSERT_LT(p.x, r.x + r.width);
        ++nodes;
        onRoad += RoadGrey(picture.At(x, y)) ? 1 : 0;
    }
    ASSERT_GT(nodes, 20);
    EXPECT_GE(onRoad, nodes * 9 / 10) << onRoad << " of " << nodes << " route nodes";

    // The rest of its rectangle is the minimap's ground, not the 3D view below it.
    const Camera::PixelRect r = minimap.pixelRect();
    int ground = 0;
    for (int y = kHeight - r.y - r.height; y < kHeight - r.y; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) ground += MinimapGround(picture.At(x, y)) ? 1 : 0;
    EXPECT_GT(ground, r.width * r.height / 2);
    EXPECT_EQ(r.width, static_cast<int>(std::lround(RaceCameraRig::kMinimapWidth * kWidth)));
}

TEST_F(CameraScreenPicture, TheCountdownToursTheGridFromThreeViewpoints) {
    Seconds(2);
    Draw("nitro_offer");  // the dummy camera circling the player
    StartCountdown();
    Seconds(1);
    const Picture first = Draw("tour1");
    Seconds(2.5);
    const Picture second = Draw("tour2");
    Seconds(2.5);
    const Picture third = Draw("tour3");
    // Each viewpoint frames the grid differently: most of the view changes between them.
    const int area = 1280 * 360;  // the upper middle, clear of the panels
    EXPECT_GT(Changed(first, second, 0, 180, 1280, 540), area / 3);
    EXPECT_GT(Changed(second, third, 0, 180, 1280, 540), area / 3);
}
