/*
 * Loads a track in a real window, runs the race until it is under way, then holds the player's
 * vehicle 12 units behind a nitro pickup and counts the blue pixels around it. The fixture ticks
 * the runtime at 60 frames a second, and Draw renders the scene and reads the pixels back. The
 * pickup's place in the picture is projected through the player camera, so the count needs no
 * fixed coordinates.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Screen.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "race/Korvani_RaceManager.h"
#include "race_ui/CameraManager.h"
#include "race_ui/StartingCamera.h"
#include "scenes/GameScenes.h"
#include "tests/render/RenderFixture.h"
#include "vehicles/NitroItemController.h"

// A nitro pickup as the player sees it from behind the rickshaw, drawn by the real renderer under
// Xvfb. RR_CAMERA_PICTURES=dir writes the picture to dir/nitro_pickup.png.
class NitroPickupPicture : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280, kHeight = 720;
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        EnsureDisplay();
        if (HasFatalFailure()) return;
        std::string error;
        window = OpenTestWindow("pickup picture", kWidth, kHeight, error);
        ASSERT_TRUE(window) << error;
        Screen::SetSize(kWidth, kHeight);
        Prefs::Use(store.get());
        Random::InitState(7);
        GameScenes::Register(runtime.scenes(), runtime.resources());
        ASSERT_TRUE(runtime.scenes().LoadSceneNow("Track01"));
        Seconds(kFrame);
    }
    // Prefs was handed a raw pointer to the store, so it is cleared here, before the fixture's
    // members are destroyed.
    void TearDown() override { Prefs::Use(nullptr); }

    void Seconds(double s) {
        for (int i = 0, n = std::max(1, static_cast<int>(s / kFrame + 0.5)); i < n; ++i) runtime.Tick(kFrame);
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
// Blue must be bright and also lead red and green: (0.2, 0.5, 0.9) passes, while the paler (0.7,
// 0.8, 0.95) fails because red plus 0.3 is above blue.
bool NitroBlue(const Color& c) { return c.b > 0.55f && c.b > c.r + 0.3f && c.b > c.g + 0.1f; }
}  // namespace

TEST_F(NitroPickupPicture, ABlueCanStandsOnTheRoadAheadOfTheRickshaw) {
    CameraManager::instance->ActivateStartingGridCamera();
    StartingCamera::instance->FindCamPos();
    Korvani_RaceManager::instance->Countdown(0);
    Seconds(8.5);
    ASSERT_EQ(Korvani_RaceManager::instance->_raceState, Korvani_RaceManager::RaceState::Racing);

    // The rickshaw stopped 12 m short of the first pickup, facing it; the camera settles behind.
    Scene& scene = runtime.scenes().activeScene();
    const NitroItemController& pickup = *scene.FindObjectsOfType<NitroItemController>().front();
    Object& player = *scene.FindWithTag("Player");
    const Vector3 forward = pickup.transform().forward();
    // The vehicle is placed again before each of the 90 ticks, 1.5 s in all, so that it cannot
    // drift off while the camera catches up.
    for (int i = 0; i < 90; ++i) {
        player.transform().SetPositionAndRotation(pickup.transform().position() - forward * 12 + Vector3{0, 0.3f, 0},
                                                  pickup.transform().rotation());
        if (auto* body = player.GetComponent<Rigidbody>()) body->SetVelocity(Vector3::zero());
        Seconds(kFrame);
    }
    const Picture picture = Draw("nitro_pickup");

    const Camera& view = *CameraManager::instance->playerCamera;
    const Vector3 at = view.WorldToScreenPoint(pickup.NitroItem->transform().position());
    ASSERT_GT(at.z, 0) << "the pickup is in front of the camera";
    // Screen points count y up from the bottom and picture rows count down from the top, so a y of
    // 0 becomes row 719.
    const int x = static_cast<int>(at.x), y = kHeight - 1 - static_cast<int>(at.y);
    int blue = 0;
    for (int dy = -40; dy <= 40; ++dy)
        for (int dx = -40; dx <= 40; ++dx) {
            // Clamping keeps the 81 by 81 square inside the picture; near a border the edge pixels
            // are counted more than once. Of its 6,561 samples, more than 150 have to be blue.
            const int px = std::clamp(x + dx, 0, kWidth - 1), py = std::clamp(y + dy, 0, kHeight - 1);
            blue += NitroBlue(picture.At(px, py)) ? 1 : 0;
        }
    EXPECT_GT(blue, 150) << "blue pixels round the pickup at " << x << ", " << y;
}
