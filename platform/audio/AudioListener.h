#pragma once

// The one listener of the game's sound. volume is the master gain, 0..1, applied to every source;
// it belongs to the current runtime and starts at 1.
class AudioListener {
public:
    static float volume();
    static void SetVolume(float volume);
};
