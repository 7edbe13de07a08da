/*
 * Resamples a closed loop of control points into evenly spaced samples and answers queries about
 * them. The constructor does all the building: it measures the loop, places the samples, derives
 * heading and curvature from their neighbours, and files each index in a grid bucket. Afterwards
 * the queries only read. At and Path interpolate between samples, DistanceTo searches the buckets,
 * and Bends and Straights hand Runs a curvature test by which it groups neighbouring samples.
 */
#include "scenes/TrackCentreLine.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kCurvatureWindow = 3;  // samples each side over which the heading change is measured
}

TrackCentreLine::TrackCentreLine(const std::vector<Vector3>& controlPoints, float spacing) : spacing_(spacing) {
    const size_t n = controlPoints.size();
    // With fewer than two points there are no samples and the length stays 0, so At tests for that
    // before dividing.
    if (n < 2) return;
    std::vector<float> cumulative(n + 1, 0);
    for (size_t k = 0; k < n; ++k)
        cumulative[k + 1] = cumulative[k] + Vector3::Distance(controlPoints[k], controlPoints[(k + 1) % n]);
    const float total = cumulative[n];
    // The spacing is adjusted so that a whole number of gaps closes the loop: 101 m at 2 m rounds
    // to 51 gaps of about 1.98 m.
    const int count = std::max(3, static_cast<int>(std::lround(total / spacing)));
    spacing_ = total / static_cast<float>(count);
    length_ = total;

    size_t segment = 0;
    for (int i = 0; i < count; ++i) {
        const float d = spacing_ * static_cast<float>(i);
        while (segment + 1 < n && cumulative[segment + 1] < d) ++segment;
        const float span = cumulative[segment + 1] - cumulative[segment];
        const float t = span > 0 ? (d - cumulative[segment]) / span : 0;
        Sample s;
        s.position = Vector3::LerpUnclamped(controlPoints[segment], controlPoints[(segment + 1) % n], t);
        s.distance = d;
        samples_.push_back(s);
    }
    const int m = static_cast<int>(samples_.size());
    auto at = [&](int i) -> const Vector3& { return samples_[static_cast<size_t>(((i % m) + m) % m)].position; };
    // A second pass, because the neighbours on both sides, wrapped round the lap, must already
    // have their positions.
    for (int i = 0; i < m; ++i) {
        Sample& s = samples_[static_cast<size_t>(i)];
        s.forward = (at(i + 1) - at(i - 1)).normalized();
        s.right = Vector3::Cross(Vector3::up(), s.forward).normalized();
        const Vector3 before = (at(i) - at(i - kCurvatureWindow)).normalized();
        const Vector3 after = (at(i + kCurvatureWindow) - at(i)).normalized();
        // The signed angle between the chords before and after the sample. On a 50 m circle at 2 m
        // spacing each chord spans 6 m of arc, so the turn is 0.12 rad, and 0.12 / 6 gives 0.02,
        // or 1/50.
        const float turn = std::atan2(Vector3::Cross(before, after).y, Vector3::Dot(before, after));
        s.curvature = turn / (spacing_ * kCurvatureWindow);
        cells_[CellKey(static_cast<int>(std::floor(s.position.x / kCell)), static_cast<int>(std::floor(s.position.z / kCell)))]
            .push_back(i);
    }
}

TrackCentreLine::Sample TrackCentreLine::At(float distance) const {
    if (samples_.empty()) return {};
    const float d = distance - std::floor(distance / length_) * length_;
    const auto m = samples_.size();
    // Rounding could push the quotient up to the sample count, so the index is held to the last
    // sample, which blends into the first.
    const auto i = std::min(m - 1, static_cast<size_t>(d / spacing_));
    const Sample& a = samples_[i];
    const Sample& b = samples_[(i + 1) % m];
    const float t = (d - a.distance) / spacing_;
    Sample s = a;
    s.position = Vector3::LerpUnclamped(a.position, b.position, t);
    s.forward = Vector3::LerpUnclamped(a.forward, b.forward, t).normalized();
    s.right = Vector3::Cross(Vector3::up(), s.forward).normalized();
    s.distance = d;
    return s;
}

std::vector<Vector3> TrackCentreLine::Path(float from, float to) const {
    std::vector<Vector3> out;
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / spacing_)));
    for (int k = 0; k <= steps; ++k) out.push_back(At(from + (to - from) * static_cast<float>(k) / static_cast<float>(steps)).position);
    return out;
}

float TrackCentreLine::DistanceTo(const Vector3& p, float maxRange) const {
    float best = maxRange;
    // A range of 40 m gives a reach of 3, so a 7 by 7 block of buckets covers the circle wherever
    // p lies in its own.
    const int reach = static_cast<int>(std::ceil(maxRange / kCell));
    const int cx = static_cast<int>(std::floor(p.x / kCell)), cz = static_cast<int>(std::floor(p.z / kCell));
    for (int x = cx - reach; x <= cx + reach; ++x)
        for (int z = cz - reach; z <= cz + reach; ++z) {
            const auto cell = cells_.find(CellKey(x, z));
            if (cell == cells_.end()) continue;
            for (int i : cell->second) {
                const Vector3 d = samples_[static_cast<size_t>(i)].position - p;
                best = std::min(best, std::sqrt(d.x * d.x + d.z * d.z));
            }
        }
    return best;
}

std::vector<TrackCentreLine::Stretch> TrackCentreLine::Runs(bool (*inside)(float, float), float limit) const {
    std::vector<Stretch> runs;
    const int m = static_cast<int>(samples_.size());
    // Start the walk outside a run so no run is cut in two at the first sample.
    int first = 0;
    while (first < m && inside(samples_[static_cast<size_t>(first)].curvature, limit)) ++first;
    if (first == m) {  // the whole lap is one run
        Stretch all{0, length_, 1e6f};
        for (const Sample& s : samples_) all.minRadius = std::min(all.minRadius, 1 / std::max(std::fabs(s.curvature), 1e-6f));
        return {all};
    }
    bool open = false;
    for (int k = 0; k <= m; ++k) {
        const int i = (first + k) % m;
        const Sample& s = samples_[static_cast<size_t>(i)];
        // Distances keep growing past the first sample, so end never falls below start: on a 1000
        // m lap, a run from 980 m round to 20 m ends at 1020.
        const float d = s.distance + (first + k >= m ? length_ : 0);
        const bool in = k < m && inside(s.curvature, limit);
        const float radius = std::fabs(s.curvature) > 1e-6f ? 1 / std::fabs(s.curvature) : 1e6f;
        if (in && !open) runs.push_back({d, d, radius});
        if (in) {
            runs.back().end = d;
            runs.back().minRadius = std::min(runs.back().minRadius, radius);
        }
        open = in;
    }
    return runs;
}

std::vector<TrackCentreLine::Stretch> TrackCentreLine::Bends(float maxRadius, float mergeGap) const {
    std::vector<Stretch> bends;
    // Multiplying avoids dividing by a zero curvature. With a limit of 100 m, a curvature of 0.02
    // gives 2, so that sample is in a bend.
    for (const Stretch& run : Runs([](float k, float r) { return std::fabs(k) * r > 1; }, maxRadius)) {
        if (!bends.empty() && run.start - bends.back().end < mergeGap) {
            bends.back().end = run.end;
            bends.back().minRadius = std::min(bends.back().minRadius, run.minRadius);
        } else {
            bends.push_back(run);
        }
    }
    return bends;
}

std::vector<TrackCentreLine::Stretch> TrackCentreLine::Straights(float minRadius, float minLength) const {
    std::vector<Stretch> straights;
    // The reverse of the test in Bends; a run's length is taken between its first and last samples
    // inside.
    for (const Stretch& run : Runs([](float k, float r) { return std::fabs(k) * r < 1; }, minRadius))
        if (run.end - run.start >= minLength) straights.push_back(run);
    return straights;
}
