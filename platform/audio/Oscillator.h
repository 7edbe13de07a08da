#pragma once
enum class Waveform { Sine, Saw, Square, Triangle };

// A tone generator. Saw and square are band-limited with polynomial steps at their jumps
// (PolyBLEP), which removes most aliasing for almost no cost; the triangle's harmonics fall off
// fast enough to need none.
class Oscillator {
public:
    Oscillator(Waveform waveform, int sampleRate, double frequency = 440, double phase = 0)
        : waveform_(waveform), sampleRate_(sampleRate), phase_(phase) {
        SetFrequency(frequency);
    }
    void SetFrequency(double hz) { step_ = hz / sampleRate_; }
    // The next sample, -1..1.
    float Next();

private:
    Waveform waveform_;
    int sampleRate_;
    double phase_;  // 0..1
    double step_ = 0;
};
