#pragma once
#include <unordered_map>
#include <vector>

#include "platform/core/Vector3.h"

// A track's closed centre line resampled at even spacing, with the heading and the bend at every
// sample, and a quick nearest-distance query for placing things beside the road.
class TrackCentreLine {
public:
    struct Sample {
        Vector3 position;
        Vector3 forward;       // unit, along the direction of travel
        Vector3 right;         // unit, horizontal
        float distance = 0;    // metres from the first point
        float curvature = 0;   // 1 / radius in 1/m; positive bends right
    };
    // A stretch of the line between two distances (end > start; end may pass the length).
    struct Stretch {
        float start = 0, end = 0;  // metres
        float minRadius = 0;       // the tightest radius inside, metres (bends only)
    };

    // controlPoints: the closed line in driving order; spacing in metres.
    explicit TrackCentreLine(const std::vector<Vector3>& controlPoints, float spacing = 2);

    float length() const { return length_; }
    const std::vector<Sample>& samples() const { return samples_; }
    // The line at a distance from the first point (wrapped onto the lap).
    Sample At(float distance) const;
    // Points every spacing metres from `from` to `to` (an open path; to > from).
    std::vector<Vector3> Path(float from, float to) const;
    // Horizontal distance from p to the line, or maxRange when it lies farther than that.
    float DistanceTo(const Vector3& p, float maxRange) const;

    // Where the line bends tighter than maxRadius; bends less than mergeGap apart count as one.
    std::vector<Stretch> Bends(float maxRadius, float mergeGap) const;
    // Where it runs straighter than minRadius for at least minLength.
    std::vector<Stretch> Straights(float minRadius, float minLength) const;

private:
    std::vector<Stretch> Runs(bool (*inside)(float curvature, float limit), float limit) const;
    static long long CellKey(int x, int z) { return (static_cast<long long>(x) << 32) ^ static_cast<unsigned>(z); }

    float spacing_;
    float length_ = 0;
    std::vector<Sample> samples_;
    static constexpr float kCell = 16;                   // metres, side of a nearest-distance bucket
    std::unordered_map<long long, std::vector<int>> cells_;  // sample indices by bucket
};
