#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/core/Runtime.h"

namespace {
// The current runtime's master gain.
struct ListenerGain {
    float volume = 1.0f;
};
}  // namespace

float AudioListener::volume() { return Runtime::currentState<ListenerGain>().volume; }
void AudioListener::SetVolume(float volume) {
    Runtime::currentState<ListenerGain>().volume = std::clamp(volume, 0.0f, 1.0f);
}
