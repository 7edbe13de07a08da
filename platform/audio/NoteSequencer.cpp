/*
 * Collects musical events in beats and mixes them down to a clip. Note, Chord, Hit, Melody and
 * Rhythm all end as entries in events_, which need not be in time order because Render places each
 * at its own beat. An event refers to its part by the index AddPart returned, so parts are added
 * first. Render turns beats into seconds, lets the instrument play into a scratch buffer and adds
 * that to a MixBuffer.
 */
#include "platform/audio/NoteSequencer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/MixBuffer.h"

int NoteSequencer::AddPart(std::shared_ptr<const Instrument> instrument, float gain, float pan) {
    parts_.push_back({std::move(instrument), gain, pan});
    return static_cast<int>(parts_.size()) - 1;
}

void NoteSequencer::Note(int part, double beat, double beats, int midiNote, float velocity) {
    events_.push_back({part, beat, beats, midiNote, velocity});
}

void NoteSequencer::Chord(int part, double beat, double beats, std::initializer_list<int> midiNotes, float velocity) {
    for (int n : midiNotes) Note(part, beat, beats, n, velocity);
}

void NoteSequencer::Hit(int part, double beat, float velocity) { events_.push_back({part, beat, 0.05, -1, velocity}); }

void NoteSequencer::Melody(int part, double beat, double stepBeats, std::string_view notes, float velocity) {
    double at = beat;
    // Starting past the end keeps a leading "-" from stretching an event that an earlier call
    // added; it then just takes up a step, like a rest.
    std::size_t open = events_.size() + 1;  // the note a "-" lengthens (none when past the end)
    std::size_t i = 0;
    while (i < notes.size()) {
        while (i < notes.size() && notes[i] == ' ') ++i;
        std::size_t end = i;
        while (end < notes.size() && notes[end] != ' ') ++end;
        const std::string_view symbol = notes.substr(i, end - i);
        i = end;
        if (symbol.empty() || symbol == "|") continue;
        // With stepBeats 0.5 from beat 0, "C4 - . E4" gives C4 a length of 1 beat, leaves a rest
        // at 1.0 and starts E4 at 1.5.
        if (symbol == "-") {
            if (open < events_.size()) events_[open].beats += stepBeats;
        } else if (const int n = NoteNumber(symbol); n >= 0) {
            events_.push_back({part, at, stepBeats, n, velocity});
            open = events_.size() - 1;
        } else {
            open = events_.size() + 1;  // a rest, or anything else
        }
        at += stepBeats;
    }
}

void NoteSequencer::Rhythm(int part, double beat, double stepBeats, std::string_view steps, float velocity) {
    double at = beat;
    for (char c : steps) {
        if (c == ' ' || c == '|') continue;
        if (c == 'x') Hit(part, at, velocity);
        if (c == 'o') Hit(part, at, velocity * 0.5f);
        at += stepBeats;
    }
}

double NoteSequencer::lengthBeats() const {
    // A negative value means no length was set, so an explicit 0 counts as a length.
    if (lengthBeats_ >= 0) return lengthBeats_;
    double end = 0;
    for (const Event& e : events_) end = std::max(end, e.beat + e.beats);
    return end;
}

std::shared_ptr<AudioClip> NoteSequencer::Render(std::string name, int sampleRate, bool loop, float loudness) const {
    const double spb = secondsPerBeat();
    double tail = 0;
    for (const Part& p : parts_) tail = std::max(tail, double(p.instrument->tail()));
    // A one-shot gets room for the longest tail of its parts. A loop must keep its exact musical
    // length, so its tails wrap instead.
    MixBuffer mix(sampleRate, seconds() + (loop ? 0 : tail), 2, loop);
    std::vector<float> voice;
    for (const Event& e : events_) {
        const Part& part = parts_[static_cast<std::size_t>(e.part)];
        const double hold = e.beats * spb;
        // Cleared for each event because instruments add to what is in the buffer; the extra frame
        // makes up for the fraction cut off by the cast.
        voice.assign(static_cast<std::size_t>((hold + part.instrument->tail()) * sampleRate) + 1, 0.0f);
        // A hit passes frequency 0: PatchInstrument then uses its patch's own frequency, while
        // PluckInstrument stays silent.
        part.instrument->Play(e.note >= 0 ? Frequency(e.note) : 0, static_cast<float>(hold), e.velocity, sampleRate, voice);
        mix.Add(voice, mix.FrameAt(e.beat * spb), part.gain, part.pan);
    }
    return mix.ToClip(std::move(name), loudness);
}

int NoteSequencer::NoteNumber(std::string_view name) {
    if (name.size() < 2) return -1;
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return -1;
    int n = kSemitone[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') n += 1, ++i;
    else if (name[i] == 'b') n -= 1, ++i;
    if (i >= name.size()) return -1;
    int octave = 0;
    bool negative = false;
    if (name[i] == '-') negative = true, ++i;
    if (i >= name.size()) return -1;
    for (; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        octave = octave * 10 + (name[i] - '0');
    }
    if (negative) octave = -octave;
    // Octave -1 starts at 0, hence the + 1. "Bb3" is 11 - 1 = 10 within its octave, so (3 + 1) *
    // 12 + 10 = 58.
    return (octave + 1) * 12 + n;
}

float NoteSequencer::Frequency(int midiNote) { return 440.0f * std::exp2(float(midiNote - 69) / 12.0f); }
