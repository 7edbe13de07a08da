#include "content/TrackPickups.h"

namespace {
// Track n is row n - 1. Six pickups a lap at five places, away from the grid and spread round
// the lap; at one place a pair side by side lets two racers abreast both take one.
// clang-format off
const std::vector<NitroPickupSpot> kPickups[TrackData::kTrackCount] = {
    {{0.33f, -2}, {0.52f, 2}, {0.71f, 0}, {0.86f, -2.5f}, {0.86f, 2.5f}, {0.93f, 0}},
    {{0.10f, 0}, {0.28f, 2}, {0.47f, -2}, {0.66f, 0}, {0.85f, -2.5f}, {0.85f, 2.5f}},
    {{0.14f, -2}, {0.31f, 0}, {0.50f, 2}, {0.69f, -2}, {0.86f, -2.5f}, {0.86f, 2.5f}},
    {{0.09f, -2.5f}, {0.09f, 2.5f}, {0.30f, 0}, {0.51f, -2}, {0.70f, 2}, {0.88f, 0}},
    {{0.13f, 0}, {0.32f, -1.5f}, {0.50f, 1.5f}, {0.68f, 0}, {0.86f, -2}, {0.86f, 2}},
    {{0.11f, 0}, {0.29f, 2}, {0.48f, -2}, {0.67f, 0}, {0.86f, -2.5f}, {0.86f, 2.5f}},
    {{0.12f, -2}, {0.30f, 0}, {0.49f, 2}, {0.68f, 0}, {0.87f, -2.5f}, {0.87f, 2.5f}},
    {{0.10f, -2.5f}, {0.10f, 2.5f}, {0.31f, 0}, {0.50f, 2}, {0.69f, -2}, {0.87f, 0}},
    {{0.11f, 0}, {0.29f, -2}, {0.47f, 2}, {0.65f, 0}, {0.84f, -2.5f}, {0.84f, 2.5f}},
    {{0.30f, 0}, {0.48f, -2}, {0.66f, 0}, {0.85f, -2.5f}, {0.85f, 2.5f}, {0.93f, 2}},
};
// clang-format on
}  // namespace

std::vector<NitroPickupSpot> TrackPickups::Spots(int number) {
    if (number < 1 || number > TrackData::kTrackCount) number = 1;
    return kPickups[number - 1];
}
