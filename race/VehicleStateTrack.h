#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "race/VehicleState.h"

// A growing list of VehicleState samples, packed to 36 bytes each and held in fixed blocks.
//
// A whole race is recorded for every racer, so a sample keeps only what playback needs at the
// precision it shows: the position exactly (floats), the rotation to about 0.003 degrees, the
// velocities to 0.01 m/s and 0.001 rad/s (within ±327 m/s and ±32 rad/s) and each input to 1/127.
// Blocks of kBlockSamples are filled one after another, so the memory held is at most one block
// more than the samples need (a doubling list would hold up to twice as much).
class VehicleStateTrack {
public:
    static constexpr std::size_t kBlockSamples = 256;  // about 5 s at 50 steps per second

    void push_back(const VehicleState& state);
    VehicleState operator[](std::size_t index) const;
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear();
    // What the list holds in memory, unused capacity included.
    std::size_t capacityBytes() const;

private:
    struct Packed {
        float position[3];
        std::int16_t rotation[4];         // quaternion components × 32767
        std::int16_t velocity[3];         // m/s × 100
        std::int16_t angularVelocity[3];  // rad/s × 1000
        std::int8_t inputs[4];            // throttle, brake, handbrake, steer × 127
    };
    static_assert(sizeof(Packed) == 36);

    std::vector<std::vector<Packed>> blocks_;
    std::size_t size_ = 0;
};
