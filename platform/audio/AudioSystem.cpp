/*
 * Follows started audio sources frame by frame and turns their state into OpenAL calls or mixed
 * samples. Update drives it: Collect matches each Tracked record with its source's playback state
 * and emits Heard entries, AssignVoices lends them pool voices, Apply passes them to OpenAL,
 * Render pulls loopback samples, and Advance moves time on last. Heard entries point into the
 * Tracked records, so they hold good only within one Update. Playback positions live in the
 * sources, not in the voices, which lets a sound lose its voice and later pick up at the right
 * place.
 */
#include "platform/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioBufferCache.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Limiter.h"
#include "platform/audio/AudioVoicePool.h"
#include "platform/audio/WavWriter.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Quaternion.h"

namespace {
// Live systems, oldest first: the last one is current.
std::vector<AudioSystem*>& Live() {
    // A function-local static is built on first use, so a system created during static
    // initialization still finds the list ready.
    static std::vector<AudioSystem*> systems;
    return systems;
}
// Incremented before use, so the first serial is 1 and 0 stays free to mean that no system tracks
// a source.
std::uint64_t g_serials = 0;

constexpr float kSpeedOfSound = 343;  // m/s
constexpr float kMaxPitch = 10;

// Loudness of a positional source at distance d, 0..1.
float Rolloff(const AudioSource& s, float d) {
    // The floor keeps minD above zero, and maxD is then held at or above minD, whatever the
    // source's fields say.
    const float minD = std::max(s.minDistance, 1e-3f);
    const float maxD = std::max(s.maxDistance, minD);
    if (d <= minD) return 1;
    switch (s.rolloffMode) {
        // With minD 1, a distance of 4 gives 0.25; past maxD the loudness stays at minD / maxD
        // instead of falling further.
        case AudioRolloffMode::Logarithmic: return minD / std::min(d, maxD);
        // The d >= maxD test also covers maxD == minD, which would divide by zero. With 1 and 11,
        // a distance of 6 gives 1 - 5/10 = 0.5.
        case AudioRolloffMode::Linear: return d >= maxD ? 0 : 1 - (d - minD) / (maxD - minD);
    }
    return 1;
}
}  // namespace

// One OpenAL source lent to a clip or a one-shot; id 0 means none (the sound keeps time silently).
struct AudioSystem::Voice {
    enum class State { Initial, Playing, Paused };
    std::uint32_t id = 0;
    std::shared_ptr<AudioClip> clip;  // bound to the voice (and kept alive while bound)
    State state = State::Initial;
};

// A source the system follows while it plays or is paused.
struct AudioSystem::Tracked {
    struct Shot {
        std::uint32_t id;
        Voice voice;
    };
    Ref<AudioSource> source;
    std::uint32_t starts = 0;  // the source's start count the main voice belongs to
    Voice main;
    std::vector<Shot> shots;
    Vector3 lastPosition;
    bool hasLastPosition = false;
    float rate = 1;  // playback rate of the frame: pitch × Doppler
};

// One sound to be heard this frame: the source's clip or one of its one-shots.
struct AudioSystem::Heard {
    AudioSource* source;
    Voice* voice;
    std::shared_ptr<AudioClip> clip;
    double position;
    bool loop;
    float gain;
    float pitch;
    float blend;
    Vector3 direction;  // unit, listener space in OpenAL's axes (x right, y up, -z ahead)
};

struct AudioSystem::ListenerPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 velocity;
};

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : device_(std::move(device)), serial_(++g_serials) {
    if (device_) {
        buffers_ = std::make_unique<AudioBufferCache>(device_->floatBuffers());
        voices_ = std::make_unique<AudioVoicePool>(kMaxVoices);
    }
    Live().push_back(this);
}

AudioSystem::~AudioSystem() {
    // The sources may outlive the system, so their mark is cleared. The voices need no release one
    // by one, as the pool stops and deletes them all below.
    for (auto& tracked : tracked_)
        if (AudioSource* s = tracked->source.get()) s->playback_.trackedBy = 0;
    tracked_.clear();
    if (device_) device_->MakeCurrent();
    // Voices before buffers (a buffer cannot go while a voice holds it), both before the device.
    voices_.reset();
    buffers_.reset();
    if (wav_ && !wav_->Close()) Log::Error("the sound recording could not be completed");
    device_.reset();
    // Removes this system wherever it stands in the list, so systems may be destroyed in any order
    // and current() falls back to the newest one left.
    std::erase(Live(), this);
}

AudioSystem* AudioSystem::current() { return Live().empty() ? nullptr : Live().back(); }

std::unique_ptr<AudioSystem> AudioSystem::Silent() { return std::unique_ptr<AudioSystem>(new AudioSystem(nullptr)); }

std::unique_ptr<AudioSystem> AudioSystem::ForDevice() {
    std::string error;
    std::unique_ptr<AudioDevice> device = AudioDevice::OpenDefault(error);
    if (!device) Log::Warning("No sound: " + error + "; the game runs silent.");
    return std::unique_ptr<AudioSystem>(new AudioSystem(std::move(device)));
}

std::unique_ptr<AudioSystem> AudioSystem::ForLoopback(SampleSink sink, std::string& error) {
    std::unique_ptr<AudioDevice> device = AudioDevice::OpenLoopback(kLoopbackRate, error);
    if (!device) return nullptr;
    std::unique_ptr<AudioSystem> system(new AudioSystem(std::move(device)));
    system->sink_ = std::move(sink);
    // Render uses limiter_ without a null check on a loopback device, so it must be set before the
    // system is handed out.
    system->limiter_ = std::make_unique<Limiter>(kLoopbackRate, 2);
    return system;
}

std::unique_ptr<AudioSystem> AudioSystem::ForWavFile(const std::filesystem::path& path, std::string& error) {
    std::unique_ptr<WavWriter> wav = WavWriter::Create(path, kLoopbackRate, 2, error);
    if (!wav) return nullptr;
    // The sink captures a plain pointer because std::function needs a copyable callable, which a
    // captured unique_ptr would prevent. The system takes ownership through wav_, which keeps the
    // writer alive while Update can call the sink.
    WavWriter* writer = wav.get();
    std::unique_ptr<AudioSystem> system = ForLoopback([writer](std::span<const std::int16_t> s) { writer->Write(s); }, error);
    if (system) system->wav_ = std::move(wav);
    return system;
}

int AudioSystem::voicesInUse() const { return voices_ ? voices_->inUse() : 0; }

void AudioSystem::Track(AudioSource& source) {
    auto tracked = std::make_unique<Tracked>();
    tracked->source = &source;
    // Starting from the present count keeps the first Collect from taking this start for a
    // restart.
    tracked->starts = source.playback_.starts;
    tracked_.push_back(std::move(tracked));
    source.playback_.trackedBy = serial_;
}

// Does no harm on a voice with id 0. Resetting the whole struct also drops the clip, which is what
// makes Apply set up the next voice from scratch.
void AudioSystem::ReleaseVoice(Voice& voice) {
    if (voice.id && voices_) voices_->Release(voice.id);
    voice = Voice{};
}

void AudioSystem::Forget(Tracked& tracked) {
    ReleaseVoice(tracked.main);
    for (Tracked::Shot& shot : tracked.shots) ReleaseVoice(shot.voice);
    tracked.shots.clear();
    if (AudioSource* s = tracked.source.get()) s->playback_.trackedBy = 0;
}

// Without an active listener the pose is the origin, unrotated. Velocity is the change of position
// over the frame: 0.5 m in 0.25 s is 2 m/s. It stays zero on the first call, which has no earlier
// position, and when seconds is 0.
AudioSystem::ListenerPose AudioSystem::PoseListener(double seconds) {
    ListenerPose pose{Vector3::zero(), Quaternion::identity(), Vector3::zero()};
    if (AudioListener* listener = AudioListener::active()) {
        pose.position = listener->transform().position();
        pose.rotation = listener->transform().rotation();
    }
    if (hasListenerPosition_ && seconds > 0)
        pose.velocity = (pose.position - lastListenerPosition_) / static_cast<float>(seconds);
    lastListenerPosition_ = pose.position;
    hasListenerPosition_ = true;
    return pose;
}

// Needs a live source, which Update has checked. Brings the tracked voices in line with the
// playback state first, then adds one Heard for the clip if it is playing and one for each
// one-shot.
void AudioSystem::Collect(Tracked& tracked, const ListenerPose& listener, double seconds, std::vector<Heard>& out) {
    AudioSource& source = *tracked.source.get();
    AudioSource::Playback& playback = source.playback_;

    // A new start, a clip taken away or swapped: the main voice no longer fits.
    if (playback.playing && (!source.clip || source.clip->frames() == 0)) {
        playback.playing = false;
        playback.position = 0;
    }
    // Comparing start counts catches a restart of the same clip, which would otherwise go on
    // sounding from its old place. A released voice is bound again in Apply at the current
    // position.
    if (playback.starts != tracked.starts || !playback.playing || tracked.main.clip != source.clip) {
        ReleaseVoice(tracked.main);
        tracked.starts = playback.starts;
    }
    // Voices of one-shots that have ended or were stopped go back to the pool; new ones get a slot.
    std::erase_if(tracked.shots, [&](Tracked::Shot& shot) {
        const bool live = std::any_of(playback.oneShots.begin(), playback.oneShots.end(),
                                      [&](const AudioSource::OneShot& o) { return o.id == shot.id; });
        if (!live) ReleaseVoice(shot.voice);
        return !live;
    });
    for (const AudioSource::OneShot& o : playback.oneShots)
        if (std::none_of(tracked.shots.begin(), tracked.shots.end(), [&](const Tracked::Shot& s) { return s.id == o.id; }))
            tracked.shots.push_back({o.id, Voice{}});

    // Where the source is heard from, how loud and at what rate.
    const Vector3 position = source.transform().position();
    Vector3 velocity = Vector3::zero();
    if (tracked.hasLastPosition && seconds > 0) velocity = (position - tracked.lastPosition) / static_cast<float>(seconds);
    tracked.lastPosition = position;
    tracked.hasLastPosition = true;

    // Undoing the listener's rotation gives the offset in the listener's own axes, with z pointing
    // ahead.
    const Vector3 relative = Quaternion::Inverse(listener.rotation) * (position - listener.position);
    const float distance = relative.magnitude();
    const float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
    float doppler = 1;
    if (blend > 0 && source.dopplerLevel > 0 && distance > 1e-3f) {
        // Speeds along the line from the source to the listener, held below the speed of sound.
        const Vector3 toListener = (listener.position - position) / distance;
        // At half the speed of sound the divisor below stays at 171.5 or more, and the Doppler
        // factor between 1/3 and 3.
        const float limit = 0.5f * kSpeedOfSound;
        const float sourceSpeed = std::clamp(Vector3::Dot(velocity, toListener) * source.dopplerLevel, -limit, limit);
        const float listenerSpeed = std::clamp(Vector3::Dot(listener.velocity, toListener) * source.dopplerLevel, -limit, limit);
        // Positive speeds point from source to listener: an approaching source raises the pitch, a
        // retreating listener lowers it. A source closing in at 34.3 m/s on a still listener gives
        // 343 / 308.7, about 1.11.
        doppler = (kSpeedOfSound - listenerSpeed) / (kSpeedOfSound - sourceSpeed);
    }
    // Only the source's own pitch is clamped, so with Doppler the rate can reach 30. Advance uses
    // this same rate, which keeps the position in step with what is heard.
    tracked.rate = std::clamp(source.pitch, 0.0f, kMaxPitch) * doppler;
    // Blend 0 ignores distance and blend 1 takes the full rolloff: a rolloff of 0.25 at blend 0.5
    // gives 0.625.
    const float fade = 1 + (Rolloff(source, distance) - 1) * blend;
    const float gain = source.mute ? 0 : std::clamp(source.volume, 0.0f, 1.0f) * fade;
    // Flips z for OpenAL. A source on top of the listener has no direction, so it counts as
    // straight ahead.
    const Vector3 direction = distance > 1e-4f ? Vector3(relative.x, relative.y, -relative.z) / distance : Vector3{0, 0, -1};

    if (playback.playing)
        out.push_back({&source, &tracked.main, source.clip, playback.position, source.loop, gain, tracked.rate, blend, direction});
    for (Tracked::Shot& shot : tracked.shots) {
        // The two passes above left exactly the shots that have a matching one-shot, so the search
        // finds one and its result can be dereferenced unchecked.
        const auto& o = *std::find_if(playback.oneShots.begin(), playback.oneShots.end(),
                                      [&](const AudioSource::OneShot& s) { return s.id == shot.id; });
        out.push_back({&source, &shot.voice, o.clip, o.position, false, gain * std::max(o.volumeScale, 0.0f), tracked.rate,
                       blend, direction});
    }
}

// The loudest sounds get the voices; the others give theirs back and keep time silently.
void AudioSystem::AssignVoices(std::vector<Heard>& heard) {
    if (!voices_) return;
    const auto capacity = static_cast<std::size_t>(voices_->capacity());
    if (heard.size() > capacity) {
        // Ties go to the sounds already heard, so equal sources do not swap voices every frame.
        std::stable_sort(heard.begin(), heard.end(), [](const Heard& a, const Heard& b) {
            if (a.gain != b.gain) return a.gain > b.gain;
            return a.voice->id != 0 && b.voice->id == 0;
        });
        // Releasing before the loop below acquires is what frees voices for louder newcomers. With
        // 48 voices and 50 sounds, the last two lose theirs.
        for (std::size_t i = capacity; i < heard.size(); ++i) ReleaseVoice(*heard[i].voice);
    }
    for (std::size_t i = 0; i < std::min(capacity, heard.size()); ++i)
        if (!heard[i].voice->id) heard[i].voice->id = voices_->Acquire();
}

void AudioSystem::Apply(const Heard& h, bool paused) {
    Voice& voice = *h.voice;
    if (!voice.id) return;
    const ALuint id = voice.id;
    // No clip means a newly acquired voice: the buffer, fixed settings and start offset are set
    // once here, while the lines further down run every frame.
    if (!voice.clip) {
        const ALuint buffer = buffers_->BufferFor(h.clip);
        if (!buffer) {
            ReleaseVoice(voice);
            return;
        }
        alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
        // Distance fading is already in the gain, so OpenAL's own must be off or it would count
        // twice.
        alSourcef(id, AL_ROLLOFF_FACTOR, 0);
        // A sound that kept time silently comes in where it would be by now, not at its beginning.
        alSourcef(id, AL_SEC_OFFSET, static_cast<ALfloat>(h.position));
        voice.clip = h.clip;
    }
    alSourcei(id, AL_LOOPING, h.loop ? AL_TRUE : AL_FALSE);
    alSourcef(id, AL_GAIN, h.gain);
    alSourcef(id, AL_PITCH, h.pitch);
    // Panning follows the direction, drawn towards straight ahead (heard equally left and right,
    // as loud as a 2D sound) as the source becomes 2D.
    const Vector3 ahead{0, 0, -1};
    // Half blended, a source to the right at (1, 0, 0) is placed at (0.5, 0, -0.5).
    const Vector3 at = ahead + (h.direction - ahead) * h.blend;
    alSource3f(id, AL_POSITION, at.x, at.y, at.z);
    const bool sounding = !paused && !h.source->playback_.paused;
    // Play is called only on a change of state, because alSourcePlay on a playing source starts it
    // over.
    if (sounding && voice.state != Voice::State::Playing) {
        alSourcePlay(id);
        voice.state = Voice::State::Playing;
    } else if (!sounding && voice.state == Voice::State::Playing) {
        alSourcePause(id);
        voice.state = Voice::State::Paused;
    }
}

// Ends clips and one-shots by time alone, with or without a voice. The voice of an ended sound
// goes back to the pool in the next Update.
void AudioSystem::Advance(Tracked& tracked, double seconds) {
    AudioSource* source = tracked.source.get();
    if (!source || source->playback_.paused) return;
    AudioSource::Playback& playback = source->playback_;
    const double step = seconds * tracked.rate;
    if (playback.playing && source->clip) {
        const double length = source->clip->length();
        playback.position += step;
        if (playback.position >= length) {
            if (source->loop && length > 0) {
                // The remainder keeps the overshoot: at length 2, position 2.03 becomes 0.03, so
                // loops do not drift.
                playback.position = std::fmod(playback.position, length);
            } else {
                playback.playing = false;
                playback.position = 0;
            }
        }
    }
    for (AudioSource::OneShot& o : playback.oneShots) o.position += step;
    std::erase_if(playback.oneShots, [](const AudioSource::OneShot& o) { return !o.clip || o.position >= o.clip->length(); });
}

void AudioSystem::Render(double seconds) {
    if (!device_ || !device_->loopback() || seconds <= 0) return;
    // Samples up to the time simulated so far (to the nearest one): fractions carry over to later frames.
    secondsRendered_ += seconds;
    // Rounding the running total avoids drift: at 48000 Hz, frames of 1/144 s yield 333, 334 and
    // 333 samples, 1000 in all.
    const auto due = static_cast<std::uint64_t>(std::llround(secondsRendered_ * device_->sampleRate()));
    constexpr int kChunk = 4096;
    while (framesRendered_ < due) {
        // A long frame is mixed in pieces: 4800 samples become 4096 and 704.
        const int frames = static_cast<int>(std::min<std::uint64_t>(due - framesRendered_, kChunk));
        mix_.resize(static_cast<std::size_t>(frames) * 2);
        device_->Render(mix_.data(), frames);
        limiter_->Process(mix_);
        pcm_.resize(mix_.size());
        // The limiter holds samples within its default ceiling of 0.89, so the largest value is
        // about 29163 and fits 16 bits.
        for (std::size_t i = 0; i < mix_.size(); ++i) pcm_[i] = static_cast<std::int16_t>(std::lround(mix_[i] * 32767.0f));
        if (sink_) sink_(pcm_);
        framesRendered_ += static_cast<std::uint64_t>(frames);
    }
}

void AudioSystem::Update(double seconds) {
    const bool paused = AudioListener::pause();
    const ListenerPose listener = PoseListener(seconds);
    heard_.clear();
    // Erasing moves the unique_ptrs and not the Tracked objects, so the voice pointers already
    // collected in heard_ stay valid.
    std::erase_if(tracked_, [&](std::unique_ptr<Tracked>& tracked) {
        AudioSource* source = tracked->source.get();
        if (source && !source->isActiveAndEnabled()) source->Stop();
        const bool wanted = source && (source->playback_.playing || !source->playback_.oneShots.empty());
        if (!wanted) {
            Forget(*tracked);
            return true;
        }
        Collect(*tracked, listener, seconds, heard_);
        return false;
    });
    if (device_) {
        device_->MakeCurrent();
        device_->Defer();
        alListenerf(AL_GAIN, AudioListener::volume());
        AssignVoices(heard_);
        for (const Heard& h : heard_) Apply(h, paused);
        device_->Commit();
        buffers_->Sweep();
    }
    Render(seconds);
    // Comes after Apply so that a voice bound this frame starts from the position the frame began
    // with. While the listener is paused, positions stand still like the voices.
    if (!paused)
        for (auto& tracked : tracked_) Advance(*tracked, seconds);
}
