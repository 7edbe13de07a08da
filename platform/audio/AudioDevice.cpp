/*
 * Opens an OpenAL device in one of two ways and gives both the same context setup. Each opener
 * hands the raw device to an AudioDevice early, so a later failure is cleaned up by the
 * destructor. The render pointer is what tells the two kinds apart: it is null for the default
 * output.
 */
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

AudioDevice::AudioDevice(ALCdevice* device, RenderFn render) : device_(device), render_(render) {}

AudioDevice::~AudioDevice() {
    // The context may be null when its creation failed. It goes before the device it belongs to,
    // and is first made not current, but only if it still is: another device may have taken its
    // place.
    if (context_) {
        if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
}

bool AudioDevice::CreateContext(const int* attributes, std::string& error) {
    context_ = alcCreateContext(device_, attributes);
    if (!context_ || !alcMakeContextCurrent(context_)) {
        error = "OpenAL could not create a context";
        return false;
    }
    // Asks for the rate actually in use, which can differ from a requested one.
    alcGetIntegerv(device_, ALC_FREQUENCY, 1, &sampleRate_);
    floatBuffers_ = alIsExtensionPresent("AL_EXT_FLOAT32");
    // This query and the AL calls below act on the current context, so they must follow
    // alcMakeContextCurrent.
    if (alIsExtensionPresent("AL_SOFT_deferred_updates")) {
        defer_ = reinterpret_cast<void (*)()>(alGetProcAddress("alDeferUpdatesSOFT"));
        commit_ = reinterpret_cast<void (*)()>(alGetProcAddress("alProcessUpdatesSOFT"));
    }
    // Distance fading and Doppler are worked out by the audio system itself, the same with or
    // without a device; OpenAL only pans, resamples and mixes.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0);
    return true;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenDefault(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no sound device could be opened";
        return nullptr;
    }
    std::unique_ptr<AudioDevice> owner(new AudioDevice(device, nullptr));
    // The limiter keeps a loud moment from clipping the output.
    const bool limiter = alcIsExtensionPresent(device, "ALC_SOFT_output_limiter");
    // The list is pairs of key and value ended by a 0.
    const int attributes[] = {limiter ? ALC_OUTPUT_LIMITER_SOFT : 0, ALC_TRUE, 0};
    if (!owner->CreateContext(limiter ? attributes : nullptr, error)) return nullptr;
    return owner;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate, std::string& error) {
    // Extension and functions are looked up on a null device because the loopback device does not
    // exist yet.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL has no loopback device (ALC_SOFT_loopback)";
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    // All three functions are required. The device has no owner yet, so it is closed by hand.
    if (!device || !supported || !render) {
        if (device) alcCloseDevice(device);
        error = "OpenAL could not open a loopback device";
        return nullptr;
    }
    std::unique_ptr<AudioDevice> owner(new AudioDevice(device, reinterpret_cast<RenderFn>(render)));
    if (!supported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        error = "OpenAL cannot render float stereo at " + std::to_string(sampleRate) + " Hz";
        return nullptr;
    }
    // No head-related filtering: a recording sounds the same on every machine. Float samples get
    // no dither and no limiting, so silence is exact and the caller decides the loudness.
    const bool limiter = alcIsExtensionPresent(device, "ALC_SOFT_output_limiter");
    // The limiter pair stands last on purpose: without the extension its key becomes 0 and ends
    // the list there, losing none of the settings before it.
    const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                              ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE,
                              limiter ? ALC_OUTPUT_LIMITER_SOFT : 0, ALC_FALSE, 0};
    if (!owner->CreateContext(attributes, error)) return nullptr;
    return owner;
}

void AudioDevice::MakeCurrent() {
    // Skips the switch when this context is already current.
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

void AudioDevice::Defer() {
    if (defer_) defer_();
}
void AudioDevice::Commit() {
    if (commit_) commit_();
}

void AudioDevice::Render(float* out, int frames) {
    // On a default output render_ is null, so the call leaves out untouched.
    if (render_ && frames > 0) render_(device_, out, frames);
}
