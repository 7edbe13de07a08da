#include "platform/render/UIOverlayPass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/app/WindowedBackend.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ForwardRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISoftwareRaster.h"
#include "tests/render/XvfbDisplay.h"
#include "tests/store/TempDirectory.h"
#include "tests/support/LogCapture.h"

#include <stb/stb_image.h>  // its implementation is compiled in WindowedBackend_test.cpp

namespace {
constexpr int kWidth = 640, kHeight = 360;  // half the canvas's 1280 × 720 reference
constexpr Color kBackground{0.2f, 0.4f, 0.8f};

struct Rgb {
    int r, g, b;
};

// A frame as the player sees it: the engine runs one frame through the window and its screenshot.
class UIOverlayPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureDisplay();
        if (HasFatalFailure()) return;
        std::string error;
        std::unique_ptr<WindowedBackend> opened = OpenTestWindow("interface test", kWidth, kHeight, error);
        ASSERT_TRUE(opened) << error;
        window = opened.get();
        engine = std::make_unique<Engine>(std::move(opened), KeyValueStore::InMemory());
        Camera* camera = scene().CreateObject("Camera")->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = kBackground;
        canvas = scene().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }

    Scene& scene() { return engine->runtime().scenes().activeScene(); }

    // A widget whose lower-left corner is at (x, y) of its parent, in reference pixels.
    Object* Widget(const std::string& name, Object* parent, float x, float y, float w, float h) {
        Object* o = scene().CreateObject(name, &parent->transform());
        auto* rect = o->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->sizeDelta = {w, h};
        rect->SetAnchoredPosition({x, y});
        return o;
    }

    Image* Panel(const std::string& name, Object* parent, float x, float y, float w, float h, const Color& color) {
        Image* image = Widget(name, parent, x, y, w, h)->AddComponent<Image>();
        image->color = color;
        return image;
    }

    // Runs one frame and reads its picture back (rows from the top).
    void Frame() {
        const std::string path = (folder.path() / "frame.png").string();
        window->RequestScreenshot(path);
        ASSERT_TRUE(engine->Step());
        ASSERT_TRUE(window->screenshotSaved());
        int w = 0, h = 0, channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
        ASSERT_NE(data, nullptr);
        ASSERT_EQ(w, kWidth);
        ASSERT_EQ(h, kHeight);
        pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        stbi_image_free(data);
    }

    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    // How many pixels of a widget's screen rectangle (shrunk by inset pixels, against edge
    // smoothing) pass the test.
    template <class Pred>
    int Count(const RectTransform& widget, Pred test, int inset = 0) const {
        const UIRect r = widget.screenRect();
        int n = 0;
        for (int y = static_cast<int>(std::ceil(r.yMin)) + inset; y < static_cast<int>(r.yMax) - inset; ++y)
            for (int x = static_cast<int>(std::ceil(r.xMin)) + inset; x < static_cast<int>(r.xMax) - inset; ++x)
                n += test(At(x, y)) ? 1 : 0;
        return n;
    }
    static int Area(const RectTransform& widget, int inset = 0) {
        const UIRect r = widget.screenRect();
        return (static_cast<int>(r.xMax) - inset - static_cast<int>(std::ceil(r.xMin)) - inset) *
               (static_cast<int>(r.yMax) - inset - static_cast<int>(std::ceil(r.yMin)) - inset);
    }

    static bool Near(Rgb c, int r, int g, int b) { return std::abs(c.r - r) <= 3 && std::abs(c.g - g) <= 3 && std::abs(c.b - b) <= 3; }
    static bool IsBackground(Rgb c) { return Near(c, 51, 102, 204); }

    TempDirectory folder;
    WindowedBackend* window = nullptr;
    std::unique_ptr<Engine> engine;
    Object* canvas = nullptr;
    std::vector<std::uint8_t> pixels;
};
}  // namespace

TEST_F(UIOverlayPassTest, APanelAndALabelDrawOverTheCamerasPicture) {
    Image* panel = Panel("Panel", canvas, 100, 100, 400, 300, Color::red());
    Object* label = Widget("Label", canvas, 700, 400, 500, 160);
    Text* text = label->AddComponent<Text>();
    text->text = "HIM";
    text->fontSize = 140;
    text->color = Color::white();

    Frame();
    ASSERT_FALSE(HasFatalFailure());
    const RectTransform& panelRect = *panel->GetComponent<RectTransform>();
    const RectTransform& labelRect = *label->GetComponent<RectTransform>();
    // Reference pixels are half pixels on this screen, and y runs down: the panel covers
    // x 50..250, y 160..310.
    EXPECT_EQ(panelRect.screenRect(), (UIRect{50, 160, 250, 310}));
    EXPECT_EQ(Count(panelRect, [](Rgb c) { return Near(c, 255, 0, 0); }), Area(panelRect));

    // The glyphs are white on the camera's background, with edges blended between the two.
    const int white = Count(labelRect, [](Rgb c) { return c.r > 220 && c.g > 220 && c.b > 220; });
    const int background = Count(labelRect, IsBackground);
    EXPECT_GT(white, Area(labelRect) / 20) << "white pixels in the label";
    EXPECT_GT(background, Area(labelRect) / 4) << "background between the letters";
    EXPECT_EQ(Count(labelRect, [](Rgb c) { return c.r > 200 && c.b < 150; }), 0) << "no other colour";

    // Elsewhere the camera's picture shows through.
    EXPECT_TRUE(IsBackground(At(5, 5)));
    EXPECT_TRUE(IsBackground(At(320, 100)));
    EXPECT_TRUE(IsBackground(At(kWidth - 5, kHeight - 5)));
    EXPECT_GT(window->renderer().ui().drawCalls(), 0);
}

TEST_F(UIOverlayPassTest, SpritesDrawTheirRegisteredTexturesAndMasksClip) {
    // A texture in two halves: the sprite's region picks its upper, green half (v grows upwards).
    auto texture = std::make_shared<Texture>(2, 2, "Halves");
    texture->filterMode = Texture::Filter::Point;
    texture->mipmaps = false;
    texture->SetPixels({Color::black(), Color::black(), Color::green(), Color::green()});
    texture->Apply();
    window->renderer().ui().SetSprite(2, texture);
    LogCapture log;
    window->renderer().ui().SetSprite(1, texture);  // the font's id
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UI sprite id 1 refused: 0 and 1 are the interface's own, sprites start at 2"));

    Image* sprite = Panel("Sprite", canvas, 40, 40, 200, 200, Color::white());
    sprite->sprite = {2, {0, 0.5f}, {1, 1}};
    Image* unknown = Panel("Unknown", canvas, 300, 40, 200, 200, Color::white());
    unknown->sprite.texture = 9;
    // A mask over the right half of the screen; its child reaches across the middle.
    Object* mask = Widget("Mask", canvas, 640, 0, 640, 720);
    mask->AddComponent<RectMask>();
    Image* clipped = Panel("Clipped", mask, -200, 400, 400, 200, {1, 1, 0, 1});
    // Half transparent white over the background: blended, not replaced.
    Image* glass = Panel("Glass", canvas, 40, 500, 200, 200, {1, 1, 1, 0.5f});

    Frame();
    ASSERT_FALSE(HasFatalFailure());
    const auto& spriteRect = *sprite->GetComponent<RectTransform>();
    EXPECT_EQ(Count(spriteRect, [](Rgb c) { return Near(c, 0, 255, 0); }), Area(spriteRect));
    const auto& unknownRect = *unknown->GetComponent<RectTransform>();
    EXPECT_EQ(Count(unknownRect, [](Rgb c) { return Near(c, 255, 0, 255); }), Area(unknownRect));

    const UIRect c = clipped->GetComponent<RectTransform>()->screenRect();  // x 220..420
    const int y = static_cast<int>(c.center().y);
    EXPECT_TRUE(IsBackground(At(static_cast<int>(c.xMin) + 10, y)));  // left of the mask
    EXPECT_TRUE(IsBackground(At(kWidth / 2 - 1, y)));
    EXPECT_TRUE(Near(At(kWidth / 2, y), 255, 255, 0));
    EXPECT_TRUE(Near(At(static_cast<int>(c.xMax) - 10, y), 255, 255, 0));

    const auto& glassRect = *glass->GetComponent<RectTransform>();
    EXPECT_EQ(Count(glassRect, [](Rgb c) { return Near(c, 153, 178, 229); }, 1), Area(glassRect, 1));

    // A texture the game repaints shows its new pixels once applied.
    texture->SetPixels({Color::black(), Color::black(), Color{0, 0, 1, 1}, Color{0, 0, 1, 1}});
    texture->Apply();
    Frame();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Count(spriteRect, [](Rgb c) { return Near(c, 0, 0, 255); }), Area(spriteRect));
}
