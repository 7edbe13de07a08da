/*
 * Streams 16-bit samples behind a header that is rewritten in place as the file grows. Create
 * writes a header with zero sizes first, so samples start at byte 44. Write appends and now and
 * then calls WriteHeader, which must put the file position back at the end. ok_ holds the first
 * failure and makes later writes return false.
 */
#include "platform/audio/WavWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace {
void Put16(unsigned char* at, std::uint32_t v) {
    at[0] = static_cast<unsigned char>(v);
    at[1] = static_cast<unsigned char>(v >> 8);
}
// Lowest byte first: 44100 is 0xAC44 and is stored as 44 AC 00 00.
void Put32(unsigned char* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}
}  // namespace

std::unique_ptr<WavWriter> WavWriter::Create(const std::filesystem::path& path, int sampleRate, int channels,
                                             std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot create " + path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    // The writer owns file from here on, so the failure return below closes it through the
    // destructor.
    std::unique_ptr<WavWriter> writer(new WavWriter(file, sampleRate, channels));
    if (!writer->WriteHeader()) {
        error = "cannot write to " + path.string();
        return nullptr;
    }
    return writer;
}

WavWriter::~WavWriter() { Close(); }

// The canonical 44-byte header of a PCM file; the two sizes depend on how much is written.
bool WavWriter::WriteHeader() {
    // A RIFF chunk holds at most 4 GiB; longer recordings keep the largest size it can state.
    const std::uint64_t bytes = samplesWritten_ * 2;
    // The 36 is held back because the RIFF size adds the rest of the header to dataBytes and must
    // still fit in 32 bits.
    const auto dataBytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, 0xFFFFFFFFull - 36));
    std::array<unsigned char, 44> h{};
    std::memcpy(&h[0], "RIFF", 4);
    Put32(&h[4], 36 + dataBytes);
    std::memcpy(&h[8], "WAVEfmt ", 8);
    Put32(&h[16], 16);
    Put16(&h[20], 1);  // PCM
    Put16(&h[22], static_cast<std::uint32_t>(channels_));
    Put32(&h[24], static_cast<std::uint32_t>(sampleRate_));
    Put32(&h[28], static_cast<std::uint32_t>(sampleRate_ * channels_ * 2));
    Put16(&h[32], static_cast<std::uint32_t>(channels_ * 2));
    Put16(&h[34], 16);
    std::memcpy(&h[36], "data", 4);
    Put32(&h[40], dataBytes);
    // Remembers where appending has to resume. On the first call this is 0, and the header write
    // itself leaves the position at 44, so no seek back is needed.
    const long end = std::ftell(file_);
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(h.data(), 1, h.size(), file_) != h.size()) return false;
    if (end > static_cast<long>(h.size()) && std::fseek(file_, end, SEEK_SET) != 0) return false;
    samplesAtLastPatch_ = samplesWritten_;
    return true;
}

bool WavWriter::Write(std::span<const std::int16_t> samples) {
    if (!file_ || !ok_) return false;
    // Little-endian samples, as the format asks; every machine we build for is little-endian.
    ok_ = std::fwrite(samples.data(), sizeof(std::int16_t), samples.size(), file_) == samples.size();
    samplesWritten_ += samples.size();
    // The counter is in samples, not frames: at 48000 Hz stereo the header is renewed after 96000
    // of them.
    if (ok_ && samplesWritten_ - samplesAtLastPatch_ >= static_cast<std::uint64_t>(sampleRate_ * channels_))
        ok_ = WriteHeader() && std::fflush(file_) == 0;
    return ok_;
}

bool WavWriter::Close() {
    if (!file_) return ok_;
    // WriteHeader and fclose stand before ok_ in their conditions so that both still run after an
    // earlier failure.
    ok_ = WriteHeader() && ok_;
    ok_ = std::fclose(file_) == 0 && ok_;
    // Makes a second Close, such as the destructor's, just return the stored result.
    file_ = nullptr;
    return ok_;
}
