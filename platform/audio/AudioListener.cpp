/*
 * Keeps the master gain and pause per runtime, and a list of enabled listeners shared by the
 * process. The newest enabled one is active; when it is disabled or destroyed, the one enabled
 * before it takes over.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "platform/core/Runtime.h"

namespace {
// The current runtime's master gain and pause: they belong to all sound at once.
struct ListenerState {
    float volume = 1.0f;
    bool paused = false;
};
ListenerState& State() { return Runtime::currentState<ListenerState>(); }
// Enabled listeners, oldest first.
std::vector<AudioListener*>& Enabled() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}
void Forget(AudioListener* listener) { std::erase(Enabled(), listener); }
}  // namespace

float AudioListener::volume() { return State().volume; }
// Values outside the range are pulled in: 1.5 is stored as 1.
void AudioListener::SetVolume(float volume) { State().volume = std::clamp(volume, 0.0f, 1.0f); }
bool AudioListener::pause() { return State().paused; }
void AudioListener::SetPause(bool paused) { State().paused = paused; }

AudioListener* AudioListener::active() { return Enabled().empty() ? nullptr : Enabled().back(); }

void AudioListener::OnEnable() {
    // Removing first avoids a duplicate and moves a listener enabled again to the end.
    Forget(this);
    Enabled().push_back(this);
}
void AudioListener::OnDisable() { Forget(this); }
AudioListener::~AudioListener() { Forget(this); }
