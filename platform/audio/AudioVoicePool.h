#pragma once
#include <cstdint>
#include <vector>

// A bounded set of OpenAL sources ("voices") shared by every audio source and one-shot, so a scene
// full of sound components cannot exhaust the device. Sources are made on first need, up to the
// capacity (or fewer when the device has fewer), and reused. Needs the device's context current.
class AudioVoicePool {
public:
    explicit AudioVoicePool(int capacity) : capacity_(capacity) {}
    ~AudioVoicePool();
    AudioVoicePool(const AudioVoicePool&) = delete;
    AudioVoicePool& operator=(const AudioVoicePool&) = delete;

    // A silent, stopped voice with no buffer; 0 when all are in use.
    std::uint32_t Acquire();
    // Stops the voice, detaches its buffer and returns it to the pool.
    void Release(std::uint32_t voice);
    int inUse() const { return static_cast<int>(all_.size() - free_.size()); }
    int capacity() const { return capacity_; }

private:
    int capacity_;
    std::vector<std::uint32_t> all_;
    std::vector<std::uint32_t> free_;
};
