/*
 * Moves the level one step per call and changes stage when a limit is reached; a note left on
 * rests in Sustain until NoteOff.
 */
#include "platform/audio/Envelope.h"

float Envelope::Next() {
    switch (stage_) {
        case Stage::Idle: return 0;
        case Stage::Attack:
            // The added 1 keeps the divisor from being zero: an attack of 0 reaches full level in
            // one step.
            level_ += 1 / (shape_.attack * rate_ + 1);
            if (level_ >= 1) {
                level_ = 1;
                stage_ = Stage::Decay;
            }
            break;
        case Stage::Decay:
            level_ -= (1 - shape_.sustain) / (shape_.decay * rate_ + 1);
            if (level_ <= shape_.sustain) {
                level_ = shape_.sustain;
                stage_ = Stage::Sustain;
            }
            break;
        case Stage::Sustain: break;
        case Stage::Release:
            level_ -= releaseStep_;
            if (level_ <= 0) {
                level_ = 0;
                stage_ = Stage::Idle;
            }
            break;
    }
    return level_;
}
