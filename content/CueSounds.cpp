/*
 * Synthesises the game's short sounds in code instead of loading recordings. Recipes() maps each
 * name to a function, and Make() runs the one asked for and puts the name on the clip. A recipe
 * either writes a small score for Play, using the instruments defined first, or calls Sweep for
 * filtered noise. Names() reads the same map, so a new entry there is all a new sound needs.
 */
#include "content/CueSounds.h"

#include <cmath>
#include <functional>
#include <map>

#include "platform/audio/BiquadFilter.h"
#include "platform/audio/MixBuffer.h"
#include "platform/audio/Noise.h"
#include "platform/audio/NoteSequencer.h"
#include "platform/audio/PatchInstrument.h"
#include "platform/audio/PluckInstrument.h"

namespace {
// Shared by the score rendering, the mix buffer and the band-pass filter. The filter's rate must
// match the buffer's, or its frequencies would land in the wrong place.
constexpr int kRate = 44100;

std::shared_ptr<const Instrument> Bell() {
    PatchInstrument::Patch p;
    p.wave = Waveform::Sine;
    p.wave2 = Waveform::Sine;
    p.level2 = 0.35f;
    // In semitones: 2^(19.02 / 12) is about 3, so the second sine sits on the third harmonic.
    p.detune2 = 19.02f;  // an octave and a fifth above: a glassy chime
    p.amp = {0.002f, 0.25f, 0.0f, 0.3f};
    p.gain = 0.6f;
    return std::make_shared<PatchInstrument>(p);
}

std::shared_ptr<const Instrument> Beep() {
    PatchInstrument::Patch p;
    p.wave = Waveform::Square;
    p.cutoff = 3500;
    p.amp = {0.003f, 0.05f, 0.8f, 0.04f};
    p.gain = 0.4f;
    return std::make_shared<PatchInstrument>(p);
}

std::shared_ptr<const Instrument> Brass() {
    PatchInstrument::Patch p;
    p.wave = Waveform::Saw;
    p.wave2 = Waveform::Saw;
    p.level2 = 0.7f;
    // A slight mistuning that makes the two saws beat against each other: 0.12 semitones is about
    // 0.7 %, so 440 Hz sounds against roughly 443 Hz.
    p.detune2 = 0.12f;
    p.cutoff = 900;
    p.keyTrack = 1.5f;
    p.filterSweep = 2500;
    p.filterTime = 0.15f;
    p.amp = {0.02f, 0.15f, 0.75f, 0.25f};
    p.gain = 0.35f;
    return std::make_shared<PatchInstrument>(p);
}

std::shared_ptr<const Instrument> Pluck() { return std::make_shared<PluckInstrument>(PluckInstrument::Pluck{1.2f, 0.7f, 0.5f, 9}); }

// The pitch is fixed by `hz` rather than by a note, which is why the scores play these parts with
// Hit or Rhythm and give no note.
std::shared_ptr<const Instrument> Drum(float hz, float drop, float decay, float noise) {
    PatchInstrument::Patch p;
    p.wave = Waveform::Sine;
    p.frequency = hz;
    p.pitchDrop = drop;
    p.pitchTime = 0.04f;
    p.noise = noise;
    p.amp = {0.001f, decay, 0.0f, 0.05f};
    p.gain = 0.8f;
    return std::make_shared<PatchInstrument>(p);
}

using Score = std::function<void(NoteSequencer&)>;

// The score adds its own parts to a fresh sequencer, so nothing carries over between sounds. The
// clip is rendered without a name, which Make fills in.
std::shared_ptr<AudioClip> Play(double bpm, const Score& score, float loudness = 0.16f) {
    NoteSequencer s(bpm);
    score(s);
    return s.Render("", kRate, false, loudness);
}

// A swoosh: noise swept by a band-pass from one frequency to another.
std::shared_ptr<AudioClip> Sweep(double seconds, float fromHz, float toHz, float loudness, std::uint32_t seed) {
    MixBuffer mix(kRate, seconds, 1);
    Noise noise(seed);
    BiquadFilter band(BiquadFilter::Type::BandPass, fromHz, 2.5f, kRate);
    std::vector<float> out(mix.frames());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = float(i) / float(out.size());
        // The centre moves by equal ratios, not equal steps, so each octave takes the same time:
        // halfway from 200 to 3000 Hz it is at about 775 Hz, not 1600. Both ends must be above
        // zero for this. Retuning once in 32 samples, under a millisecond, saves working out the
        // filter for every sample.
        if (i % 32 == 0) band.Set(fromHz * std::pow(toHz / fromHz, t), 2.5f);
        // The half sine fades the noise in from silence and back out, so the clip has no click at
        // either end and is loudest in the middle.
        out[i] = band.Process(noise.Next()) * std::sin(3.14159f * t);
    }
    mix.Add(out, 0);
    return mix.ToClip("", loudness);
}

// Holds functions, not clips: building the map renders no sound. Being a std::map, it is ordered
// by name, whatever the order of the entries below.
const std::map<std::string, std::function<std::shared_ptr<AudioClip>()>>& Recipes() {
    static const std::map<std::string, std::function<std::shared_ptr<AudioClip>()>> r = {
        // Race cues: three short beeps, then a higher, longer start tone.
        {"Countdown", [] { return Play(120, [](NoteSequencer& s) { s.Note(s.AddPart(Beep()), 0, 0.35, 81); }); }},
        {"StartRace", [] { return Play(120, [](NoteSequencer& s) {
             const int p = s.AddPart(Beep());
             // Note 93 is an octave above 81, the note of Countdown, which is also played
             // underneath to tie the two cues together.
             s.Note(p, 0, 1.4, 93);
             s.Note(p, 0, 1.4, 81, 0.5f);
         }); }},
        {"Checkpoint", [] { return Play(240, [](NoteSequencer& s) { s.Melody(s.AddPart(Bell()), 0, 1, "E6 A6 -"); }); }},
        {"SpeedTrap", [] {
             auto clip = Play(300, [](NoteSequencer& s) {
                 const int b = s.AddPart(Bell());
                 s.Melody(b, 0, 1, "C7 G6 E6 C6");
                 s.Hit(s.AddPart(Drum(1800, 0, 0.02f, 1.0f), 0.5f), 0);
             });
             return clip;
         }},
        // Menus and pages.
        {"Button", [] { return Play(120, [](NoteSequencer& s) { s.Hit(s.AddPart(Drum(1400, 5, 0.025f, 0.15f)), 0); }, 0.12f); }},
        {"Win", [] { return Play(160, [](NoteSequencer& s) {
             const int b = s.AddPart(Brass());
             s.Melody(b, 0, 0.5, "C5 E5 G5 C6 - - - -");
             // Starts at 1.5 because the melody, in steps of 0.5, reaches its top note C6 there.
             s.Chord(s.AddPart(Brass(), 0.6f), 1.5, 2.5, {60, 64, 67});
         }); }},
        {"WinPage", [] { return Play(132, [](NoteSequencer& s) {
             const int lead = s.AddPart(Pluck(), 1, 0.2f);
             const int pad = s.AddPart(Brass(), 0.5f, -0.2f);
             const int drum = s.AddPart(Drum(120, 10, 0.2f, 0.1f));
             // The parts are cut to one length: twelve melody steps of 0.5 make 6, as do the three
             // pad chords of 2 and the twelve characters of the drum rhythm. Change one and the
             // others need to follow.
             s.Melody(lead, 0, 0.5, "G5 A5 B5 D6 - B5 D6 - G6 - - -");
             s.Chord(pad, 0, 2, {55, 59, 62});
             s.Chord(pad, 2, 2, {55, 60, 64});
             s.Chord(pad, 4, 2, {55, 59, 62, 67});
             s.Rhythm(drum, 0, 0.5, "x..x..x.x...");
         }); }},
        {"FailPage", [] { return Play(90, [](NoteSequencer& s) {
             const int b = s.AddPart(Brass());
             s.Melody(b, 0, 0.75, "G4 F#4 F4 E4 - - -");
             // Enters with the melody's last note, the fourth step of 0.75, and ends with its
             // final dash at 5.25. The chord is only root, fifth and octave, so it sounds bare.
             s.Chord(s.AddPart(Brass(), 0.4f), 2.25, 3, {40, 47, 52});
         }); }},
        {"BoosterCollect", [] { return Play(480, [](NoteSequencer& s) { s.Melody(s.AddPart(Bell()), 0, 1, "C6 E6 G6 C7 E7 G7 C8"); }); }},
        {"Loading", [] { return Sweep(1.2, 300, 900, 0.1f, 3); }},
        {"LoadingIn", [] { return Sweep(0.6, 200, 3000, 0.14f, 4); }},
        {"LoadingOut", [] { return Sweep(0.6, 3000, 200, 0.14f, 5); }},
        {"MenuIntro", [] { return Play(100, [](NoteSequencer& s) {
             const int pad = s.AddPart(Brass(), 0.7f);
             s.Chord(pad, 0, 3, {53, 57, 60, 64});
             s.Melody(s.AddPart(Pluck(), 1, 0.3f), 0, 0.5, "C5 F5 A5 C6 E6 - - -");
         }); }},
        {"CharacterSound", [] { return Play(200, [](NoteSequencer& s) { s.Melody(s.AddPart(Brass()), 0, 1, "D5 A5"); }); }},
        {"VSSound", [] { return Play(100, [](NoteSequencer& s) {
             s.Hit(s.AddPart(Drum(60, 14, 0.6f, 0.3f), 1.2f), 0);
             s.Chord(s.AddPart(Brass(), 0.5f), 0, 2, {38, 45, 50});
         }); }},
        {"Shoot", [] { return Play(120, [](NoteSequencer& s) { s.Hit(s.AddPart(Drum(700, 24, 0.12f, 0.05f)), 0); }, 0.14f); }},
        {"LevelComplete", [] { return Play(132, [](NoteSequencer& s) {
             s.Melody(s.AddPart(Bell()), 0, 0.5, "C6 D6 E6 G6 - E6 G6 - C7 - - -");
             // Held for 6, the full twelve steps of the melody above.
             s.Chord(s.AddPart(Brass(), 0.5f), 0, 6, {48, 55, 64});
         }); }},
        {"LevelFail", [] { return Play(80, [](NoteSequencer& s) {
             s.Melody(s.AddPart(Bell()), 0, 1, "E5 D5 C5 B4 - -");
             s.Chord(s.AddPart(Brass(), 0.4f), 0, 5, {45, 52, 57});
         }); }},
    };
    return r;
}
}  // namespace

const std::vector<std::string>& CueSounds::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        // Only the keys are taken and no recipe is run, so listing the names costs no synthesis.
        for (const auto& [name, recipe] : Recipes()) n.push_back(name);
        return n;
    }();
    return names;
}

// Each call renders the sound afresh and keeps no copy here, so a caller that plays it often
// should hold on to the clip. The name must match exactly, including case.
std::shared_ptr<AudioClip> CueSounds::Make(const std::string& name) {
    auto it = Recipes().find(name);
    if (it == Recipes().end()) return nullptr;
    auto clip = it->second();
    clip->name = name;
    return clip;
}
