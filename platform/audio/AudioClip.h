#pragma once
#include <string>
#include <vector>

// A sound: mono samples at a sample rate, made by the game's synthesis or loaded.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};
