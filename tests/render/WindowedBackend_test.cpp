/*
 * Runs the window backend on the test display: a frame drawn through an engine and read back from
 * its PNG, the frame clock and the quit event, and the full-screen switch, with the PNG writer
 * tested apart from any window. The fixture opens a fresh 160 × 120 window before each of its
 * tests. A test then either gives that window to an Engine and steps it, or keeps it and calls
 * BeginFrame itself.
 */
#include "platform/app/WindowedBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/store/KeyValueStore.h"
#include "tests/render/XvfbDisplay.h"
#include "tests/store/TempDirectory.h"
#include "tests/support/LogCapture.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {
class WindowedBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureDisplay();
        // A failed assertion in EnsureDisplay returns only from that function, so SetUp has to
        // stop here itself or it would go on to open a window without a display.
        if (HasFatalFailure()) return;
        std::string error;
        window = OpenTestWindow("Rickshaw Rally", 160, 120, error);
        ASSERT_TRUE(window) << error;
    }
    std::unique_ptr<WindowedBackend> window;
};
}  // namespace

TEST_F(WindowedBackendTest, TheEngineDrawsAWindowedFrameAndSavesItAsAPng) {
    // Taken before the move, which leaves the fixture's window null. The engine owns the backend
    // from then on, so this pointer is good only while the engine lives.
    WindowedBackend* backend = window.get();
    Engine engine(std::move(window), KeyValueStore::InMemory());
    EXPECT_FALSE(Application::isHeadless());
    Scene& scene = engine.runtime().scenes().activeScene();
    RenderSettings& air = RenderSettings::Of(scene);
    // Sky and horizon share one colour, so there is no gradient and a corner pixel can be compared
    // exactly: 0.2, 0.4 and 0.8 of 255 are 51, 102 and 204.
    air.skyColor = air.skyHorizonColor = {0.2f, 0.4f, 0.8f};
    scene.CreateObject("Camera")->AddComponent<Camera>()->transform().SetPosition({0, 0, -5});
    Object* box = scene.CreateObject("Box");
    box->AddComponent<MeshFilter>()->mesh = ProceduralMesh::Box({1, 1, 1});
    box->AddComponent<Renderer>()->sharedMaterials = {std::make_shared<Material>(Material{"Red", "Unlit/Color", Color::red()})};

    TempDirectory folder;
    const std::string path = (folder.path() / "frame.png").string();
    // The request comes before Step because the picture is saved in the course of that frame.
    backend->RequestScreenshot(path);
    ASSERT_TRUE(engine.Step());
    ASSERT_TRUE(backend->screenshotSaved());

    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 160);
    EXPECT_EQ(height, 120);
    const auto at = [&](int x, int y) {
        // stbi_load was asked for 4 channels, so a pixel takes 4 bytes whatever the file stores;
        // (80, 60) starts at byte (60 * 160 + 80) * 4 = 38720.
        const unsigned char* p = pixels + (y * width + x) * 4;
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(0, 0), (std::array<int, 4>{51, 102, 204, 255}));
    EXPECT_EQ(at(80, 60), (std::array<int, 4>{255, 0, 0, 255}));
    stbi_image_free(pixels);

    // Only the requested frame is written.
    std::filesystem::remove(path);
    ASSERT_TRUE(engine.Step());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(WindowedBackendTest, ClosingTheWindowQuitsAndFramesRunOnTheRealClock) {
    double delta = 0;
    ASSERT_TRUE(window->BeginFrame(delta));
    EXPECT_GT(delta, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ASSERT_TRUE(window->BeginFrame(delta));
    EXPECT_GE(delta, 0.029);

    int seen = 0;
    // Counts quit events alone, so other events the window has queued do not disturb the expected
    // total of 1.
    window->SetEventHandler([&](const SDL_Event& e) { seen += e.type == SDL_QUIT; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->BeginFrame(delta));
    EXPECT_EQ(seen, 1);
}

TEST_F(WindowedBackendTest, TheScreensFullScreenSwitchDrivesTheWindow) {
    EXPECT_EQ(Screen::width(), 160);
    EXPECT_FALSE(Screen::fullScreen());
    Screen::SetFullScreen(true);
    EXPECT_TRUE(window->fullScreen());
    EXPECT_TRUE(Screen::fullScreen());
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    double delta;
    // The full-screen flags are checked straight after the switch, but the new size only once
    // another frame has begun.
    window->BeginFrame(delta);
    EXPECT_EQ(Screen::width(), desktop.w);
    EXPECT_EQ(Screen::height(), desktop.h);
    Screen::SetFullScreen(false);
    EXPECT_FALSE(window->fullScreen());
    EXPECT_FALSE(Screen::fullScreen());
}

TEST(Screenshot, RefusesPicturesItCannotWrite) {
    LogCapture log;
    EXPECT_FALSE(WritePng("/nonexistent-folder/shot.png", 2, 2, std::vector<std::uint8_t>(16, 255)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Screenshot: could not write /nonexistent-folder/shot.png"));
    TempDirectory folder;
    // A 2 × 2 picture needs 2 * 2 * 4 = 16 bytes; 15 is one short and is refused although the
    // folder can be written.
    EXPECT_FALSE(WritePng((folder.path() / "short.png").string(), 2, 2, std::vector<std::uint8_t>(15, 255)));
    EXPECT_TRUE(WritePng((folder.path() / "ok.png").string(), 2, 2, std::vector<std::uint8_t>(16, 255)));
}
