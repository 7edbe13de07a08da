#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class AudioSource;
class AudioDevice;
class AudioBufferCache;
class AudioVoicePool;
class WavWriter;
class Limiter;

// Plays what the audio sources ask for. Once per frame (Update, after the frame's game work)
// it moves every playing source's time on by the frame's real seconds, ends the one-shots and
// clips that have played out, works out each one's loudness (volume, distance fading, mute),
// pitch (with Doppler) and direction as heard by the active AudioListener, gives the loudest ones
// a device voice (at most kMaxVoices; the rest keep time silently) and hands the changes to
// OpenAL in one batch. With a device OpenAL mixes on its own thread; a loopback device mixes here,
// exactly as many samples as the frame's seconds, through a limiter (the mix never clips; it
// comes out 1 ms late) into a sink (a WAV file).
//
// The most recently created system still alive is current(); sources started while it is current
// are followed by it. The engine owns one: silent (no device) unless told otherwise.
class AudioSystem {
public:
    static constexpr int kMaxVoices = 48;
    static constexpr int kLoopbackRate = 48000;  // samples per second of a recording
    using SampleSink = std::function<void(std::span<const std::int16_t> interleavedStereo)>;

    // No device: sources keep time and nothing is heard.
    static std::unique_ptr<AudioSystem> Silent();
    // The default output device. Without one it logs one warning line and runs silent.
    static std::unique_ptr<AudioSystem> ForDevice();
    // Mixes into sink in step with Update's seconds, 16-bit stereo at kLoopbackRate.
    static std::unique_ptr<AudioSystem> ForLoopback(SampleSink sink, std::string& error);
    // Records to a 16-bit stereo 48 kHz WAV file (valid once the system is destroyed).
    static std::unique_ptr<AudioSystem> ForWavFile(const std::filesystem::path& path, std::string& error);

    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* current();

    // Runs one frame that lasted seconds (real time: the game's time scale does not slow sound).
    void Update(double seconds);

    bool hasDevice() const { return device_ != nullptr; }
    // Sources being followed (playing or paused) and voices they hold now.
    int sourcesPlaying() const { return static_cast<int>(tracked_.size()); }
    int voicesInUse() const;
    // Loopback: stereo frames mixed so far.
    std::uint64_t framesRendered() const { return framesRendered_; }

private:
    friend class AudioSource;
    struct Voice;
    struct Tracked;
    struct Heard;
    struct ListenerPose;
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    void Track(AudioSource& source);
    std::uint64_t serial() const { return serial_; }

    void Forget(Tracked& tracked);
    void ReleaseVoice(Voice& voice);
    ListenerPose PoseListener(double seconds);
    void Collect(Tracked& tracked, const ListenerPose& listener, double seconds, std::vector<Heard>& out);
    void AssignVoices(std::vector<Heard>& heard);
    void Apply(const Heard& heard, bool paused);
    void Advance(Tracked& tracked, double seconds);
    void Render(double seconds);

    std::unique_ptr<AudioDevice> device_;
    std::unique_ptr<AudioBufferCache> buffers_;
    std::unique_ptr<AudioVoicePool> voices_;
    std::unique_ptr<WavWriter> wav_;
    SampleSink sink_;
    std::vector<std::unique_ptr<Tracked>> tracked_;
    std::vector<Heard> heard_;  // this frame's, kept for its storage
    std::unique_ptr<Limiter> limiter_;
    std::vector<float> mix_;
    std::vector<std::int16_t> pcm_;
    Vector3 lastListenerPosition_;
    bool hasListenerPosition_ = false;
    double secondsRendered_ = 0;
    std::uint64_t framesRendered_ = 0;
    std::uint64_t serial_;
};
