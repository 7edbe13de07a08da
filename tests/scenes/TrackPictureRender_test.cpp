/*
 * Checks the track pictures that a real window's renderer produces, both drawn directly and loaded
 * as a resource. Each test opens its own window on a test display. Comparing pixels with the
 * software drawing of the same track shows which of the two paths made a picture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/TrackPicture.h"
#include "platform/app/WindowedBackend.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/render/ForwardRenderer.h"
#include "platform/render/Texture.h"
#include "scenes/TrackPictures.h"
#include "tests/render/XvfbDisplay.h"

namespace {
class TrackPictureRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureDisplay();
        // A fatal failure inside EnsureDisplay ends only that function, so SetUp has to ask before
        // it opens a window.
        if (HasFatalFailure()) return;
        std::string error;
        window = OpenTestWindow("Rickshaw Rally", 640, 360, error);
        ASSERT_TRUE(window) << error;
    }

    std::unique_ptr<WindowedBackend> window;
};

// Share of the picture's pixels for which the test holds.
template <class Test>
float Share(const Texture& t, Test test) {
    // The test's true or false is added as 1 or 0; dividing by the pixel count gives a share from
    // 0 to 1.
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) n += test(t.GetPixel(x, y));
    return static_cast<float>(n) / static_cast<float>(t.width() * t.height());
}
}  // namespace

TEST_F(TrackPictureRenderTest, TheRendererDrawsTheTrackOnItsGroundSeenFromAbove) {
    const TrackLayout track = TrackData::Track(3);
    const std::shared_ptr<Texture> picture = TrackPictures::Render(window->renderer(), track);
    ASSERT_EQ(picture->width(), TrackPictures::kWidth);
    ASSERT_EQ(picture->height(), TrackPictures::kHeight);
    // Mostly the ground's ochre and green, with the grey road across it and no gaps to the sky.
    const float ground = Share(*picture, [](const Color& c) { return c.g > c.b + 0.05f; });
    // Grey means nearly equal channels, and the cap on red keeps out light greys: (0.3, 0.3, 0.32)
    // counts as road, (0.6, 0.6, 0.6) does not.
    const float road = Share(*picture, [](const Color& c) {
        return std::fabs(c.r - c.g) < 0.06f && std::fabs(c.g - c.b) < 0.08f && c.r < 0.45f;
    });
    EXPECT_GT(ground, 0.6f);
    EXPECT_GT(road, 0.01f);
    EXPECT_LT(road, 0.25f);
    // Not the software map: the renderer drew it.
    EXPECT_NE(picture->pixels(), TrackPictures::Draw(track)->pixels());
}

TEST_F(TrackPictureRenderTest, WithTheWindowsRendererTheResourcesAreRendered) {
    Runtime runtime;
    TrackPictures::Register(runtime.resources());
    // Has to come before LoadTemplate, since the picture is made during loading.
    TrackPictures::UseRenderer(&window->renderer());
    Object* resource = runtime.resources().LoadTemplate(TrackPictures::ResourceName(2));
    ASSERT_NE(resource, nullptr);
    const std::shared_ptr<Texture> picture = resource->GetComponent<TrackPicture>()->picture;
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->pixels(), TrackPictures::Draw(TrackData::Track(2))->pixels());
    EXPECT_EQ(picture->pixels(), TrackPictures::Render(window->renderer(), TrackData::Track(2))->pixels());
}
