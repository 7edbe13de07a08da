/*
 * Composes four pieces of music from note data and renders them to clips. Race1, Race2, Race3 and
 * Menu each fill a Track with a tempo, chords, one-bar rhythm strings, two-bar phrases and an
 * ordered list of sections. Render walks those sections bar by bar, places the notes on a
 * NoteSequencer and returns the finished clip. The functions ahead of them build the instruments
 * it plays. Make picks a track by name and composes it afresh on each call, so keeping the result
 * is up to the caller.
 */
#include "content/MusicTracks.h"

#include <algorithm>
#include <array>

#include "platform/audio/NoteSequencer.h"
#include "platform/audio/PatchInstrument.h"
#include "platform/audio/PluckInstrument.h"

namespace {
// Samples per second. Race1 lasts 67.5 s, which makes 2,976,750 sample frames, so a render is real
// work.
constexpr int kRate = 44100;

// --- the band ---

std::shared_ptr<const Instrument> Patch(PatchInstrument::Patch p) { return std::make_shared<PatchInstrument>(p); }

// The drums share one envelope shape: amp's third value, the level held after the decay, is 0, so
// a hit dies away by itself however long its note is.
std::shared_ptr<const Instrument> Kick() {
    PatchInstrument::Patch p;
    p.wave = Waveform::Sine;
    p.frequency = 52;
    p.pitchDrop = 22;
    p.pitchTime = 0.03f;
    p.amp = {0.001f, 0.28f, 0, 0.05f};
    p.gain = 1;
    return Patch(p);
}
std::shared_ptr<const Instrument> Snare() {
    PatchInstrument::Patch p;
    p.wave = Waveform::Triangle;
    p.frequency = 190;
    p.pitchDrop = 4;
    p.noise = 1.6f;
    p.filter = BiquadFilter::Type::BandPass;
    p.cutoff = 2200;
    p.resonance = 0.6f;
    p.amp = {0.001f, 0.14f, 0, 0.05f};
    p.gain = 0.7f;
    p.seed = 5;
    return Patch(p);
}
// decay is how long the hiss lasts. Render passes 0.035 s, well under a sixteenth note even at
// Race3's 140 bpm (60 / 140 / 4 = 0.107 s), so neighbouring hits stay apart.
std::shared_ptr<const Instrument> Hat(float decay) {
    PatchInstrument::Patch p;
    p.wave = Waveform::Square;
    p.frequency = 6000;
    p.noise = 2;
    p.filter = BiquadFilter::Type::HighPass;
    p.cutoff = 7500;
    p.amp = {0.001f, decay, 0, 0.02f};
    p.gain = 0.25f;
    p.seed = 9;
    return Patch(p);
}
// A hand drum: a tuned skin that rings (the high one) or booms with a bend (the low one).
std::shared_ptr<const Instrument> HandDrum(float hz, float drop, float decay) {
    PatchInstrument::Patch p;
    p.wave = Waveform::Sine;
    p.wave2 = Waveform::Sine;
    p.level2 = 0.3f;
    p.detune2 = 12.3f;
    p.frequency = hz;
    // Render gives the high drum 2 at 420 Hz and the low one 7 at 95 Hz, which is what makes the
    // low one bend more.
    p.pitchDrop = drop;
    p.pitchTime = 0.06f;
    p.noise = 0.08f;
    p.amp = {0.001f, decay, 0, 0.05f};
    p.gain = 0.7f;
    return Patch(p);
}
// Unlike the drums, it holds a level (0.6) after the decay, because Render gives bass notes a real
// length.
std::shared_ptr<const Instrument> Bass() {
    PatchInstrument::Patch p;
    p.wave = Waveform::Saw;
    p.wave2 = Waveform::Sine;
    p.level2 = 1.2f;
    p.detune2 = -12;
    p.cutoff = 380;
    p.keyTrack = 2;
    p.filterSweep = 900;
    p.filterTime = 0.08f;
    p.resonance = 1.1f;
    p.amp = {0.004f, 0.2f, 0.6f, 0.08f};
    p.gain = 0.6f;
    return Patch(p);
}
// Two saws slightly out of tune with each other give a slow beating. The long attack and release
// blend one bar's chord into the next, as Render writes a new chord for each bar.
std::shared_ptr<const Instrument> Pad() {
    PatchInstrument::Patch p;
    p.wave = Waveform::Saw;
    p.wave2 = Waveform::Saw;
    p.level2 = 1;
    p.detune2 = 0.11f;
    p.cutoff = 1100;
    p.resonance = 0.7f;
    p.amp = {0.35f, 0.5f, 0.8f, 0.7f};
    p.gain = 0.18f;
    return Patch(p);
}
// Attack and release are longer still than the pad's, so the root and fifth that Render strikes
// again on each bar sound like one held tone.
std::shared_ptr<const Instrument> Drone() {
    PatchInstrument::Patch p;
    p.wave = Waveform::Saw;
    p.wave2 = Waveform::Saw;
    p.level2 = 0.8f;
    p.detune2 = 0.05f;
    p.cutoff = 700;
    p.keyTrack = 1;
    p.vibratoHz = 0.3f;
    p.vibratoDepth = 0.03f;
    p.amp = {0.8f, 1, 0.9f, 1.2f};
    p.gain = 0.14f;
    return Patch(p);
}
// The vibrato is quick (5.5 Hz) where the drone's is a slow drift (0.3 Hz); this is what makes the
// line sing.
std::shared_ptr<const Instrument> Lead() {
    PatchInstrument::Patch p;
    p.wave = Waveform::Square;
    p.wave2 = Waveform::Saw;
    p.level2 = 0.5f;
    p.detune2 = 0.07f;
    p.cutoff = 600;
    p.keyTrack = 2.5f;
    p.filterSweep = 1500;
    p.filterTime = 0.12f;
    p.vibratoHz = 5.5f;
    p.vibratoDepth = 0.12f;
    p.amp = {0.01f, 0.2f, 0.7f, 0.15f};
    p.gain = 0.3f;
    return Patch(p);
}
std::shared_ptr<const Instrument> Keys() {
    PatchInstrument::Patch p;
    p.wave = Waveform::Triangle;
    p.wave2 = Waveform::Sine;
    p.level2 = 0.6f;
    p.detune2 = 12;
    p.cutoff = 2500;
    p.amp = {0.004f, 0.9f, 0.25f, 0.45f};
    p.gain = 0.3f;
    return Patch(p);
}
// Tracks choose the character: Race1 asks for decay 1.4 and brightness 0.8, Menu for 1.8 and 0.45,
// a longer and duller string.
std::shared_ptr<const Instrument> String(float decay, float brightness) {
    return std::make_shared<PluckInstrument>(PluckInstrument::Pluck{decay, brightness, 0.55f, 17});
}

// --- how a track is written ---

// One section of a track: bars long, with the parts that play in it and the melody's two-bar
// phrases (an index into the track's phrases, -1 for none).
struct Section {
    // A phrase covers two bars, so an 8-bar section uses at most four entries of phrases; entries
    // past bars / 2 are not reached.
    int bars;
    bool drums, bass, harmony;
    std::vector<int> phrases;
};

// What Render needs for one piece. bpm has no default and melody starts out null, so a track
// function must set both. progression must not be empty, because Render takes a remainder by its
// size.
struct Track {
    double bpm;
    // Chords are MIDI note numbers with the root first, since bass and drone read front(): {62,
    // 66, 69} is D, F sharp, A.
    std::vector<std::vector<int>> progression;  // one chord per bar, repeating
    // Sixteen characters at 0.25 beat fill the 4 beats of a bar; a string of another length would
    // leave a gap or run into the next bar.
    std::string kick, snare, hat, high, low;    // one bar of sixteenths each ('x', 'o', '.')
    std::string bassRhythm;                     // one bar of eighths: the chord's root
    std::vector<std::string> phrases;           // two bars of eighths each (Melody notation)
    std::vector<Section> sections;
    // A track sets at most one of drone and keys. Render tests them in a different order for the
    // instrument than for the notes, so setting both would mix the two styles.
    bool drone = false;   // the harmony is a held root and fifth under a plucked string
    bool keys = false;    // the harmony is played on keys instead of a pad
    std::shared_ptr<const Instrument> melody;
    float melodyPan = 0.15f;
};

// Adds the parts first, since notes refer to them by the number AddPart returns, then writes the
// notes bar by bar and renders once at the end. Bars are four beats long throughout.
std::shared_ptr<AudioClip> Render(const Track& t, const std::string& name) {
    NoteSequencer s(t.bpm);
    const int kick = s.AddPart(Kick(), 0.9f);
    const int snare = s.AddPart(Snare(), 0.55f, 0.05f);
    const int hat = s.AddPart(Hat(0.035f), 0.5f, 0.3f);
    const int high = s.AddPart(HandDrum(420, 2, 0.22f), 0.5f, -0.35f);
    const int low = s.AddPart(HandDrum(95, 7, 0.35f), 0.7f, 0.2f);
    const int bass = s.AddPart(Bass(), 0.8f);
    const int harmony = s.AddPart(t.keys ? Keys() : t.drone ? Drone() : Pad(), 0.8f, -0.1f);
    const int melody = s.AddPart(t.melody, 0.85f, t.melodyPan);
    // Uses the same instrument as the melody but sits on the other side, three times as far out: a
    // melody pan of 0.15 puts the echo at -0.45.
    const int echo = s.AddPart(t.melody, 0.25f, -t.melodyPan * 3);  // a quiet answer, an eighth later
    // Counts bars across the whole track and is not reset per section, so the chords run on
    // through section changes. The tracks' sections are 4 or 8 bars and their progressions 4
    // chords, so each section still opens on the first chord.
    double bar = 0;
    for (const Section& section : t.sections) {
        for (int b = 0; b < section.bars; ++b, bar += 1) {
            const double beat = bar * 4;
            const std::vector<int>& chord = t.progression[std::size_t(bar) % t.progression.size()];
            if (section.drums) {
                s.Rhythm(kick, beat, 0.25, t.kick);
                s.Rhythm(snare, beat, 0.25, t.snare);
                s.Rhythm(hat, beat, 0.25, t.hat, 0.8f);
                s.Rhythm(high, beat, 0.25, t.high);
                s.Rhythm(low, beat, 0.25, t.low);
            } else {
                // Without drums a softer hat on each beat keeps the pulse going.
                s.Rhythm(hat, beat, 0.25, "x...x...x...x...", 0.5f);
            }
            // Only 'x' sounds here. The root is played an octave down (62 becomes 50), and 0.45 of
            // the 0.5-beat step leaves a small gap, so repeated notes don't merge.
            if (section.bass)
                for (std::size_t i = 0; i < t.bassRhythm.size(); ++i)
                    if (t.bassRhythm[i] == 'x') s.Note(bass, beat + 0.5 * double(i), 0.45, chord.front() - 12, 0.9f);
            if (section.harmony) {
                if (t.drone) {
                    // The root an octave down and the fifth above it (-12 + 7 = -5): for a chord
                    // on 62, notes 50 and 57. Leaving out the third keeps the drone neutral under
                    // the melody.
                    s.Note(harmony, beat, 4, chord.front() - 12, 0.8f);
                    s.Note(harmony, beat, 4, chord.front() - 5, 0.6f);
                } else if (t.keys) {
                    // Chord stabs on beats 0, 1.5 and 2.5, the first one louder, for a light
                    // syncopation.
                    for (double at : {0.0, 1.5, 2.5})
                        for (int n : chord) s.Note(harmony, beat + at, 1, n, at == 0 ? 0.8f : 0.55f);
                } else {
                    for (int n : chord) s.Note(harmony, beat, 4, n, 0.7f);
                }
            }
            // Phrases start on even bars. With Race1's {-1, 0}, bars 0 and 1 have no melody and
            // bar 2 starts phrase 0. A list that is empty or too short leaves the remaining bars
            // without melody. Indexes are not checked against t.phrases, so they must be within
            // it.
            if (b % 2 == 0 && std::size_t(b / 2) < section.phrases.size() && section.phrases[std::size_t(b / 2)] >= 0) {
                const std::string& phrase = t.phrases[std::size_t(section.phrases[std::size_t(b / 2)])];
                s.Melody(melody, beat, 0.5, phrase, 0.9f);
                s.Melody(echo, beat + 0.5, 0.5, phrase, 0.7f);
            }
        }
    }
    // The length is set in whole bars, not by the last note, so that the loop comes round on the
    // beat; the echo can reach past this point.
    s.SetLength(bar * 4);
    return s.Render(name, kRate, true, 0.16f);
}

// D mixolydian at a gallop: dhol-like drums, a bright plucked lead over a drone.
Track Race1() {
    Track t;
    t.bpm = 128;
    // D, C, G and D major; the C natural is what gives the mixolydian colour.
    t.progression = {{62, 66, 69}, {60, 64, 67}, {55, 59, 62}, {62, 66, 69}};
    t.kick = "x..x..x.x..x..x.";
    t.snare = "....x.......x...";
    t.hat = "x.x.x.x.x.x.x.x.";
    t.high = "..x...x...x...xx";
    t.low = "x.....x.x.....x.";
    t.bassRhythm = "x.xx.xx.";
    t.phrases = {"D5 - F#5 A5 - G5 F#5 E5 | D5 - C5 D5 E5 - . .",
                 "A5 - B5 C6 B5 A5 G5 - | F#5 G5 A5 - E5 - D5 .",
                 "D6 - C6 A5 - G5 A5 - | B5 A5 G5 F#5 E5 - - .",
                 "F#5 A5 D6 - C6 A5 G5 A5 | F#5 - E5 - D5 - - -"};
    // Opens with drums and drone, drops the drums for four bars in the middle and ends without
    // melody: 36 bars, 144 beats, 67.5 s at 128 bpm.
    t.sections = {{4, true, false, true, {}},
                  {8, true, true, true, {0, 1, 0, 3}},
                  {8, true, true, true, {2, 1, 2, 3}},
                  {4, false, true, true, {-1, 0}},
                  {8, true, true, true, {0, 1, 2, 3}},
                  {4, true, true, true, {}}};
    t.drone = true;
    t.melody = String(1.4f, 0.8f);
    return t;
}

// A minor, driving: four to the floor, eighth-note bass, a singing synth lead over pads.
Track Race2() {
    Track t;
    t.bpm = 110;
    // A minor, F, C and G.
    t.progression = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}};
    t.kick = "x...x...x...x...";
    t.snare = "....x.......x..o";
    t.hat = "..x...x...x...x.";
    // Sixteen rests: the hand drums are silent in this track.
    t.high = "................";
    t.low = "................";
    t.bassRhythm = "xxxxxxxx";
    t.phrases = {"A4 - C5 E5 - D5 C5 B4 | C5 - A4 - . . E4 G4",
                 "A4 - C5 E5 - G5 F5 E5 | F5 - E5 D5 C5 - B4 -",
                 "E5 - - D5 C5 - D5 E5 | F5 - E5 - D5 C5 D5 -",
                 "E5 - G5 - A5 - G5 E5 | D5 C5 B4 G4 A4 - - -"};
    // 32 bars, 128 beats, about 69.8 s. The last section drops the drums, so their return marks
    // the loop's start.
    t.sections = {{4, true, true, false, {}},
                  {8, true, true, true, {0, 1, 0, 3}},
                  {8, true, true, true, {2, 2, 1, 3}},
                  {8, true, true, true, {0, 1, 2, 3}},
                  {4, false, true, true, {-1, 3}}};
    t.melody = Lead();
    return t;
}

// E with a raised third over F (the phrygian-dominant colour of a night market): hand drums
// and a plucked string.
Track Race3() {
    Track t;
    t.bpm = 140;
    // E major, F major, E major and D minor.
    t.progression = {{64, 68, 71}, {65, 69, 72}, {64, 68, 71}, {62, 65, 69}};
    t.kick = "x.....x...x.....";
    t.snare = "....x.......x...";
    t.hat = "x.x.x.x.x.x.x.x.";
    t.high = "..x.x..x.xx.x..x";
    t.low = "x...x.....x..x..";
    t.bassRhythm = "x..x..x.";
    t.phrases = {"E5 F5 G#5 - A5 G#5 F5 E5 | F5 - E5 - . . . .",
                 "B5 - A5 G#5 A5 - G#5 F5 | G#5 F5 E5 - - - . .",
                 "E6 - D6 C6 B5 - C6 B5 | A5 G#5 F5 - E5 - - -",
                 "G#5 A5 B5 C6 B5 A5 G#5 F5 | E5 - F5 - E5 - - -"};
    // 40 bars, 160 beats, about 68.6 s.
    t.sections = {{4, true, false, true, {}},
                  {8, true, true, true, {0, 1, 0, 1}},
                  {8, true, true, true, {2, 3, 2, 3}},
                  {4, false, true, true, {0, -1}},
                  {8, true, true, true, {0, 1, 2, 3}},
                  {8, true, true, true, {2, 1, 2, 3}}};
    t.drone = true;
    t.melody = String(1.1f, 0.9f);
    // The lead sits left here, which moves the echo to the right (0.45).
    t.melodyPan = -0.15f;
    return t;
}

// F major, unhurried: seventh chords on keys, a soft beat and a gentle lead for the garage.
Track Menu() {
    Track t;
    t.bpm = 96;
    // Four-note chords whose roots step down F, E, D, C.
    t.progression = {{53, 57, 60, 64}, {52, 55, 59, 62}, {50, 53, 57, 60}, {48, 52, 55, 59}};
    t.kick = "x.......x.x.....";
    t.snare = "....o.......o...";
    t.hat = "x.o.x.o.x.o.x.o.";
    t.high = "................";
    t.low = "................";
    t.bassRhythm = "x...x.x.";
    t.phrases = {"A5 - - - G5 - F5 - | E5 - - - . . . .",
                 "C6 - A5 - G5 - A5 - | B5 - - - G5 - . .",
                 "A5 - C6 - D6 - C6 A5 | G5 - - - E5 - - -",
                 "F5 - E5 - D5 - E5 - | F5 - - - - - . ."};
    // 28 bars, 112 beats, 70 s at 96 bpm.
    t.sections = {{4, false, true, true, {}},
                  {8, true, true, true, {0, 1, 0, 3}},
                  {8, true, true, true, {2, 1, 2, 3}},
                  {8, true, true, true, {0, 1, 2, 3}}};
    t.keys = true;
    t.melody = String(1.8f, 0.45f);
    return t;
}
}  // namespace

// The order matters: RacePlaylist copies the first three names and MenuTrack takes the fourth. A
// race track added here must go before the menu's, with both of those adjusted.
const std::vector<std::string>& MusicTracks::Names() {
    static const std::vector<std::string> names = {"Music/Race1", "Music/Race2", "Music/Race3", "Music/Menu"};
    return names;
}

const std::vector<std::string>& MusicTracks::RacePlaylist() {
    static const std::vector<std::string> playlist(Names().begin(), Names().begin() + 3);
    return playlist;
}

const std::string& MusicTracks::MenuTrack() { return Names()[3]; }

// Needs a branch for each entry of Names(); a name listed there without one would give null.
std::shared_ptr<AudioClip> MusicTracks::Make(const std::string& name) {
    if (name == "Music/Race1") return Render(Race1(), name);
    if (name == "Music/Race2") return Render(Race2(), name);
    if (name == "Music/Race3") return Render(Race3(), name);
    if (name == "Music/Menu") return Render(Menu(), name);
    return nullptr;
}
