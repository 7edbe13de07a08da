#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <vector>

namespace {
float g_volume = 1.0f;
bool g_paused = false;
// Enabled listeners, oldest first.
std::vector<AudioListener*>& Enabled() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}
void Forget(AudioListener* listener) { std::erase(Enabled(), listener); }
}  // namespace

float AudioListener::volume() { return g_volume; }
void AudioListener::SetVolume(float volume) { g_volume = std::clamp(volume, 0.0f, 1.0f); }
bool AudioListener::pause() { return g_paused; }
void AudioListener::SetPause(bool paused) { g_paused = paused; }

AudioListener* AudioListener::active() { return Enabled().empty() ? nullptr : Enabled().back(); }

void AudioListener::OnEnable() {
    Forget(this);
    Enabled().push_back(this);
}
void AudioListener::OnDisable() { Forget(this); }
AudioListener::~AudioListener() { Forget(this); }
