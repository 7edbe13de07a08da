#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Instrument.h"

// Music written as data: parts (an instrument each, with a level and a place in the stereo field)
// and the notes, chords and drum hits they play, in beats at a tempo. Render plays every note into
// a stereo clip. A looping render wraps the ring of the last notes round to the start, so the
// piece can repeat without a seam.
//
// The text forms take one symbol per step, separated by spaces ("|" bar lines are skipped):
//   Melody: a note name ("C4", "F#5", "Bb3"; A4 = 440 Hz), "-" holds the note before, "." rests.
//   Rhythm: one character per step, no spaces needed: 'x' a hit, 'o' a soft one, '.' nothing.
class NoteSequencer {
public:
    explicit NoteSequencer(double beatsPerMinute) : beatsPerMinute_(beatsPerMinute) {}

    int AddPart(std::shared_ptr<const Instrument> instrument, float gain = 1, float pan = 0);
    void Note(int part, double beat, double beats, int midiNote, float velocity = 1);
    void Chord(int part, double beat, double beats, std::initializer_list<int> midiNotes, float velocity = 1);
    // An unpitched hit (a drum): the instrument's own frequency, a short hold.
    void Hit(int part, double beat, float velocity = 1);
    void Melody(int part, double beat, double stepBeats, std::string_view notes, float velocity = 1);
    void Rhythm(int part, double beat, double stepBeats, std::string_view steps, float velocity = 1);

    // The piece's length; without it, the end of the last note.
    void SetLength(double beats) { lengthBeats_ = beats; }
    double lengthBeats() const;
    double secondsPerBeat() const { return 60.0 / beatsPerMinute_; }
    double seconds() const { return lengthBeats() * secondsPerBeat(); }

    // The piece as a stereo clip at its loudness (RMS), peaks limited.
    std::shared_ptr<AudioClip> Render(std::string name, int sampleRate, bool loop, float loudness = 0.18f) const;

    // "A4" → 69 (MIDI numbering, C4 = 60); -1 when the text is not a note.
    static int NoteNumber(std::string_view name);
    static float Frequency(int midiNote);

private:
    struct Part {
        std::shared_ptr<const Instrument> instrument;
        float gain, pan;
    };
    struct Event {
        int part;
        double beat, beats;
        int note;  // -1: a hit
        float velocity;
    };
    double beatsPerMinute_;
    double lengthBeats_ = -1;
    std::vector<Part> parts_;
    std::vector<Event> events_;
};
