#pragma once
#include <cstdint>
#include <memory>
#include <string>

// OpenAL's own handle types, named as its header does.
struct ALCdevice_struct;
struct ALCcontext_struct;

// Owns one OpenAL device with its context and makes that context current. Either the system's
// default output, which mixes on OpenAL's own thread (with OpenAL's limiter on), or a loopback
// device, which mixes only when Render asks and hands the samples back (32-bit float stereo, not
// limited: the caller limits and converts), so a run can be recorded in step with
// simulated time without any sound card. Only one device is meant to be open at a time.
class AudioDevice {
public:
    // The default output; null with the reason when there is none.
    static std::unique_ptr<AudioDevice> OpenDefault(std::string& error);
    // A loopback device mixing at sampleRate; null with the reason when OpenAL cannot.
    static std::unique_ptr<AudioDevice> OpenLoopback(int sampleRate, std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool loopback() const { return render_ != nullptr; }
    int sampleRate() const { return sampleRate_; }
    // Buffers may hold 32-bit float samples (else they take 16-bit integers).
    bool floatBuffers() const { return floatBuffers_; }
    // Makes this device's context the one OpenAL calls go to (when another device was opened since).
    void MakeCurrent();
    // Parameter changes between Defer and Commit are heard together (no-ops without the extension).
    void Defer();
    void Commit();
    // Loopback only: mixes frames stereo frames into out (2 × frames samples, left first).
    void Render(float* out, int frames);

private:
    using RenderFn = void (*)(ALCdevice_struct*, void*, int);
    AudioDevice(ALCdevice_struct* device, RenderFn render);
    bool CreateContext(const int* attributes, std::string& error);

    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    RenderFn render_ = nullptr;
    int sampleRate_ = 0;
    bool floatBuffers_ = false;
    void (*defer_)() = nullptr;
    void (*commit_)() = nullptr;
};
