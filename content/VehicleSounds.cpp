#include "content/VehicleSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/BiquadFilter.h"
#include "platform/audio/MixBuffer.h"
#include "platform/audio/Noise.h"
#include "platform/audio/OnePoleFilter.h"
#include "platform/audio/PatchInstrument.h"

namespace {
constexpr int kRate = 44100;
constexpr float kTau = 2 * std::numbers::pi_v<float>;

// What makes one engine sound like itself.
struct EngineCharacter {
    std::string kind;
    float idleHz, lowHz, highHz;  // firing pulses per second in each recorded layer
    float body;                   // Hz: the exhaust's resonance
    float rasp;                   // share of noise in each pulse
    float roughness;              // how much pulses differ from one another, 0..1
    int pattern;                  // pulses per cycle with their own loudness (1 = even)
    std::uint32_t seed;
};

// Small two-strokes for the three-wheelers, a four-cylinder for the computer racers' cars.
const std::vector<EngineCharacter>& Characters() {
    static const std::vector<EngineCharacter> c = {
        {"Rickshaw", 28, 55, 95, 190, 0.45f, 0.35f, 1, 11},
        {"Sparrow", 32, 64, 110, 240, 0.35f, 0.25f, 1, 12},
        {"Monsoon", 26, 50, 88, 150, 0.4f, 0.3f, 2, 13},
        {"Tiger", 34, 70, 125, 210, 0.5f, 0.3f, 2, 14},
        {"Maharaja", 30, 62, 115, 130, 0.3f, 0.15f, 4, 15},
        {"Car", 40, 85, 150, 110, 0.25f, 0.12f, 4, 16},
    };
    return c;
}

// Runs a filter round a loop twice and keeps the second pass, so its state at the seam is the
// state the loop runs in.
template <class Filter>
void FilterLoop(std::vector<float>& loop, Filter filter) {
    for (float v : loop) filter.Process(v);
    for (float& v : loop) v = filter.Process(v);
}

std::vector<float> NoiseSeconds(double seconds, std::uint32_t seed) {
    Noise noise(seed);
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
    for (float& v : out) v = noise.Next();
    return out;
}

// A sound a noise source shaped by a filter and an envelope, for the short effects.
template <class Envelope>
std::vector<float> ShapedNoise(double seconds, std::uint32_t seed, BiquadFilter filter, Envelope envelope) {
    std::vector<float> out = NoiseSeconds(seconds, seed);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = filter.Process(out[i]) * envelope(float(i) / kRate);
    return out;
}

std::vector<float> DecayingSine(float hz, float decaySeconds, double seconds, float dropSemitones = 0, float dropTime = 0.05f) {
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
    float phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = float(i) / kRate;
        const float f = hz * std::exp2(dropSemitones * std::exp(-t / dropTime) / 12);
        phase += f / kRate;
        out[i] = std::sin(kTau * phase) * std::exp(-t / decaySeconds);
    }
    return out;
}
}  // namespace

const std::vector<std::string>& VehicleSounds::Kinds() {
    static const std::vector<std::string> kinds = [] {
        std::vector<std::string> k;
        for (const EngineCharacter& c : Characters()) k.push_back(c.kind);
        return k;
    }();
    return kinds;
}

std::shared_ptr<AudioClip> VehicleSounds::EngineLayer(const std::string& kind, const std::string& layer) {
    auto it = std::find_if(Characters().begin(), Characters().end(), [&](const EngineCharacter& c) { return c.kind == kind; });
    if (it == Characters().end()) return nullptr;
    const EngineCharacter& c = *it;
    const int level = layer == "Idle" ? 0 : layer == "Low" ? 1 : 2;
    const float firing = level == 0 ? c.idleHz : level == 1 ? c.lowHz : c.highHz;
    // A whole number of pattern cycles in about a second and a half.
    const int cycles = std::max(1, int(std::lround(1.5f * firing / float(c.pattern))));
    const int pulses = cycles * c.pattern;
    const double seconds = pulses / double(firing);
    MixBuffer mix(kRate, seconds, 1, true);
    Noise jitter(c.seed * 7 + std::uint32_t(level));
    // Each firing: a knock at the exhaust's resonance with a puff of noise, decaying before the next.
    const float decay = std::min(0.018f, 0.7f / firing);
    const std::size_t pulseFrames = static_cast<std::size_t>(decay * 5 * kRate);
    std::vector<float> accent(static_cast<std::size_t>(c.pattern));
    for (float& a : accent) a = 1 - 0.35f * std::fabs(jitter.Next()) * (c.pattern > 1 ? 1.0f : 0.0f);
    Noise puff(c.seed);
    for (int k = 0; k < pulses; ++k) {
        std::vector<float> pulse(pulseFrames);
        const float loud = accent[std::size_t(k % c.pattern)] * (1 + c.roughness * 0.5f * jitter.Next());
        const float bodyHz = c.body * (1 + 0.04f * jitter.Next()) * (1 + 0.25f * float(level));
        OnePoleFilter puffTone(OnePoleFilter::Type::LowPass, 1200.0f + 900.0f * float(level), kRate);
        for (std::size_t i = 0; i < pulseFrames; ++i) {
            const float t = float(i) / kRate;
            const float env = std::exp(-t / decay);
            pulse[i] = loud * env * ((1 - c.rasp) * std::sin(kTau * bodyHz * t) + c.rasp * puffTone.Process(puff.Next()) * 2.5f);
        }
        const double at = (k + 0.08 * c.roughness * jitter.Next()) / firing;
        mix.Add(pulse, mix.FrameAt(std::max(at, 0.0)));
    }
    // The engine's hum: the firing rate and its second harmonic, whole cycles over the loop.
    std::vector<float> hum(mix.frames());
    for (std::size_t i = 0; i < hum.size(); ++i) {
        const float t = float(i) / kRate;
        hum[i] = 0.35f * std::sin(kTau * firing * t) + 0.15f * std::sin(kTau * 2 * firing * t + 1.0f);
    }
    mix.Add(hum, 0);
    std::vector<float> shaped = mix.samples();
    FilterLoop(shaped, BiquadFilter(BiquadFilter::Type::LowPass, 1800.0f + 1400.0f * float(level), 0.8f, kRate));
    FilterLoop(shaped, OnePoleFilter(OnePoleFilter::Type::HighPass, 35, kRate));
    MixBuffer out(kRate, seconds, 1, true);
    out.Add(shaped, 0);
    return out.ToClip("Engine/" + kind + "/" + layer, 0.22f);
}

// Gas rushing through: a bright hiss over a low roar, with a faint whistle.
std::shared_ptr<AudioClip> VehicleSounds::Nitro() {
    const double seconds = 2, fade = 0.25;
    std::vector<float> n = NoiseSeconds(seconds + fade, 21);
    std::vector<float> roar = NoiseSeconds(seconds + fade, 22);
    BiquadFilter hiss(BiquadFilter::Type::BandPass, 4200, 0.9f, kRate);
    BiquadFilter low(BiquadFilter::Type::LowPass, 260, 0.9f, kRate);
    for (std::size_t i = 0; i < n.size(); ++i) {
        const float t = float(i) / kRate;
        n[i] = 0.6f * hiss.Process(n[i]) * (1 + 0.15f * std::sin(kTau * 5 * t)) + 0.9f * low.Process(roar[i]) +
               0.05f * std::sin(kTau * 2300 * t);
    }
    MixBuffer mix(kRate, seconds, 1, true);
    mix.AddLoop(n, static_cast<std::size_t>(fade * kRate));
    return mix.ToClip("Nitro", 0.2f);
}

// A clunk of the gearbox and a short breath of air.
std::shared_ptr<AudioClip> VehicleSounds::GearChange() {
    MixBuffer mix(kRate, 0.4, 1);
    mix.Add(DecayingSine(110, 0.04f, 0.3, 7, 0.01f), 0, 1);
    mix.Add(ShapedNoise(0.05, 31, BiquadFilter(BiquadFilter::Type::BandPass, 2500, 1.5f, kRate),
                        [](float t) { return std::exp(-t / 0.008f); }), 0, 0.8f);
    mix.Add(ShapedNoise(0.3, 32, BiquadFilter(BiquadFilter::Type::HighPass, 3000, 0.7f, kRate),
                        [](float t) { return std::min(t / 0.02f, 1.0f) * std::exp(-t / 0.08f); }), mix.FrameAt(0.05), 0.35f);
    return mix.ToClip("GearChange", 0.12f);
}

// Rubber squealing on tarmac: narrow noise around 1.3 kHz that wavers, with a tonal edge.
std::shared_ptr<AudioClip> VehicleSounds::SkidRoad() {
    const double seconds = 2, fade = 0.2;
    std::vector<float> n = NoiseSeconds(seconds + fade, 41);
    BiquadFilter band(BiquadFilter::Type::BandPass, 1300, 9, kRate);
    float phase = 0;
    for (std::size_t i = 0; i < n.size(); ++i) {
        const float t = float(i) / kRate;
        const float wobble = std::sin(kTau * 3 * t) + 0.5f * std::sin(kTau * 7 * t);
        if (i % 32 == 0) band.Set(1300 + 120 * wobble, 9);
        phase += (1150 + 60 * wobble) / kRate;
        n[i] = band.Process(n[i]) * 3 + 0.25f * std::sin(kTau * phase) * (0.8f + 0.2f * wobble);
    }
    MixBuffer mix(kRate, seconds, 1, true);
    mix.AddLoop(n, static_cast<std::size_t>(fade * kRate));
    return mix.ToClip("Skid/Road", 0.2f);
}

// Tyres sliding over grass and dirt: a low, grainy rumble with crunches in it.
std::shared_ptr<AudioClip> VehicleSounds::SkidGrass() {
    const double seconds = 2, fade = 0.2;
    std::vector<float> n = NoiseSeconds(seconds + fade, 51);
    Noise grains(52);
    BiquadFilter low(BiquadFilter::Type::LowPass, 700, 0.8f, kRate);
    BiquadFilter crunch(BiquadFilter::Type::BandPass, 1800, 1.2f, kRate);
    float grain = 0;
    for (std::size_t i = 0; i < n.size(); ++i) {
        if (i % 400 == 0) grain = std::max(0.0f, grains.Next()) * 1.5f;
        grain *= 0.9995f;
        const float x = n[i];
        n[i] = low.Process(x) * 1.2f + crunch.Process(x) * grain;
    }
    MixBuffer mix(kRate, seconds, 1, true);
    mix.AddLoop(n, static_cast<std::size_t>(fade * kRate));
    return mix.ToClip("Skid/Grass", 0.2f);
}

// A thump, a burst of noise and ringing metal; the variants differ in their metal and debris.
std::shared_ptr<AudioClip> VehicleSounds::Crash(int variant) {
    const int v = std::clamp(variant, 1, 3);
    MixBuffer mix(kRate, 1.4, 1);
    mix.Add(DecayingSine(55.0f + 10.0f * float(v), 0.12f, 0.6, 12, 0.03f), 0, 1.2f);
    mix.Add(ShapedNoise(0.6, 60 + std::uint32_t(v), BiquadFilter(BiquadFilter::Type::LowPass, 2500.0f + 800.0f * float(v), 0.7f, kRate),
                        [](float t) { return std::exp(-t / 0.09f); }), 0, 1.0f);
    static const float kMetal[3][5] = {{523, 1187, 1873, 2711, 3340}, {410, 977, 1622, 2405, 3090}, {690, 1410, 2230, 2980, 3810}};
    for (int i = 0; i < 5; ++i)
        mix.Add(DecayingSine(kMetal[v - 1][i], 0.5f / float(i + 1) + 0.1f, 1.2), mix.FrameAt(0.005 * i), 0.25f / float(i + 1));
    // Bits falling after the hit.
    Noise when(70 + std::uint32_t(v));
    for (int k = 0; k < 6 + 3 * v; ++k) {
        const double at = 0.1 + 0.5 * std::fabs(when.Next());
        mix.Add(ShapedNoise(0.04, 80 + std::uint32_t(k), BiquadFilter(BiquadFilter::Type::BandPass, 3000.0f + 2000.0f * std::fabs(when.Next()), 4, kRate),
                            [](float t) { return std::exp(-t / 0.008f); }), mix.FrameAt(at), 0.5f * std::fabs(when.Next()));
    }
    return mix.ToClip("Crash" + std::to_string(v), 0.16f);
}

// The squeeze horn of an auto-rickshaw: two nasal honks.
std::shared_ptr<AudioClip> VehicleSounds::Horn() {
    PatchInstrument::Patch p;
    p.wave = Waveform::Square;
    p.wave2 = Waveform::Saw;
    p.level2 = 0.6f;
    p.detune2 = 0.08f;
    p.filter = BiquadFilter::Type::BandPass;
    p.cutoff = 900;
    p.resonance = 2.5f;
    p.pitchDrop = 2;
    p.pitchTime = 0.04f;
    p.amp = {0.01f, 0.05f, 0.8f, 0.06f};
    const PatchInstrument horn(p);
    MixBuffer mix(kRate, 0.75, 1);
    for (double at : {0.0, 0.32}) {
        std::vector<float> honk(static_cast<std::size_t>(0.3 * kRate));
        horn.Play(330, 0.22f, 1, kRate, honk);
        mix.Add(honk, mix.FrameAt(at));
    }
    return mix.ToClip("Horn", 0.2f);
}
