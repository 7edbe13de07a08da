#pragma once

// An attack-decay-sustain-release envelope, 0..1, one value per sample. NoteOn starts the attack
// from the present level (so a retriggered note does not click), NoteOff the release.
class Envelope {
public:
    struct Shape {
        float attack = 0.005f;  // seconds to full
        float decay = 0.1f;     // seconds from full to sustain
        float sustain = 0.7f;   // level held while the note is on, 0..1
        float release = 0.2f;   // seconds from the present level to silence
    };
    Envelope(Shape shape, int sampleRate) : shape_(shape), rate_(static_cast<float>(sampleRate)) {}

    void NoteOn() { stage_ = Stage::Attack; }
    void NoteOff() {
        if (stage_ != Stage::Idle) {
            stage_ = Stage::Release;
            releaseStep_ = level_ / (shape_.release * rate_ + 1);
        }
    }
    float Next();
    // Released and silent.
    bool done() const { return stage_ == Stage::Idle; }
    float level() const { return level_; }

private:
    enum class Stage { Idle, Attack, Decay, Sustain, Release };
    Shape shape_;
    float rate_;
    Stage stage_ = Stage::Idle;
    float level_ = 0;
    float releaseStep_ = 0;
};
