/*
 * Covers the track pictures drawn without a window. The first test classifies pixels by colour to
 * see that the road is present, thin and away from the top and bottom edges; the second checks
 * that the resources are registered by name and hold the same pixels as a direct drawing.
 */
#include "scenes/TrackPictures.h"

#include <gtest/gtest.h>

#include "content/TrackPicture.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/render/Texture.h"
#include "scenes/TrackCentreLine.h"

namespace {
bool IsAsphalt(const Color& c, const Color& tint) {
    // The expected colour follows the track's tint: with a tint of 1, red must lie within 0.21 to
    // 0.27 and blue within 0.23 to 0.29. Green is not compared.
    return std::fabs(c.r - 0.24f * tint.r) < 0.03f && std::fabs(c.b - 0.26f * tint.b) < 0.03f;
}
}  // namespace

TEST(TrackPictures, TheSoftwarePictureShowsTheWholeRoadOnTheGround) {
    const TrackLayout track = TrackData::Track(5);
    const std::shared_ptr<Texture> picture = TrackPictures::Draw(track);
    ASSERT_EQ(picture->width(), TrackPictures::kWidth);
    ASSERT_EQ(picture->height(), TrackPictures::kHeight);

    int road = 0;
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x) road += IsAsphalt(picture->GetPixel(x, y), track.timeOfDayTint);
    const float share = static_cast<float>(road) / static_cast<float>(picture->width() * picture->height());
    EXPECT_GT(share, 0.01f);
    // An upper bound as well, so a picture filled with the road colour fails too.
    EXPECT_LT(share, 0.2f);
    // The margin round the track is ground: the picture's edges show no road.
    for (int x = 0; x < picture->width(); ++x) {
        EXPECT_FALSE(IsAsphalt(picture->GetPixel(x, 0), track.timeOfDayTint));
        EXPECT_FALSE(IsAsphalt(picture->GetPixel(x, picture->height() - 1), track.timeOfDayTint));
    }
    // Another track gives another picture.
    EXPECT_NE(TrackPictures::Draw(TrackData::Track(6))->pixels(), picture->pixels());
}

TEST(TrackPictures, AreResourcesDrawnWhenFirstLoaded) {
    Runtime runtime;
    TrackPictures::Register(runtime.resources());
    for (int n = 1; n <= TrackData::kTrackCount; ++n) EXPECT_TRUE(runtime.resources().Has(TrackPictures::ResourceName(n)));
    EXPECT_EQ(TrackPictures::ResourceName(7), "TrackPictures/Track07");

    Object* resource = runtime.resources().LoadTemplate("TrackPictures/Track03");
    ASSERT_NE(resource, nullptr);
    const auto* picture = resource->GetComponent<TrackPicture>();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->picture, nullptr);
    // Equal pixels require the drawing to be repeatable: the same layout must give the same
    // picture each time.
    EXPECT_EQ(picture->picture->pixels(), TrackPictures::Draw(TrackData::Track(3))->pixels()) << "no window: drawn in software";
}
