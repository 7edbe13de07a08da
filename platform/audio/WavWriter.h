#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

// Writes 16-bit PCM to a RIFF/WAVE file as it comes. The sizes in the header are brought up to
// date about once a second of sound and on Close (or destruction), so the file is valid after a
// normal exit and nearly complete after a crash.
class WavWriter {
public:
    // Null with the reason when the file cannot be created.
    static std::unique_ptr<WavWriter> Create(const std::filesystem::path& path, int sampleRate, int channels,
                                             std::string& error);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Appends interleaved samples (a whole number of frames). False once writing has failed.
    bool Write(std::span<const std::int16_t> samples);
    // Patches the header and closes the file; false when something could not be written.
    bool Close();

private:
    WavWriter(std::FILE* file, int sampleRate, int channels) : file_(file), sampleRate_(sampleRate), channels_(channels) {}
    bool WriteHeader();

    std::FILE* file_;
    int sampleRate_;
    int channels_;
    std::uint64_t samplesWritten_ = 0;
    std::uint64_t samplesAtLastPatch_ = 0;
    bool ok_ = true;
};
