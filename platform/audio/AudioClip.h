#pragma once
#include <string>
#include <vector>

// A sound: samples at a sample rate, made by the game's synthesis or loaded. Stereo clips hold
// interleaved left/right pairs; they are heard as recorded (music), never placed in the world.
// The samples are handed to the sound device once, on the clip's first play, so they must not
// change after that.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // -1..1; interleaved when channels is 2
    int channels = 1;            // 1 or 2

    // Sample frames (one sample per channel).
    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    // Seconds.
    float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f; }
};
