/*
 * Stores a clip as a raw header followed by its float samples, and reads it back in the same
 * layout. Save writes beside the target and renames at the end; Load checks the header against the
 * file's real size before it makes a clip.
 */
#include "platform/audio/AudioClipFile.h"

#include <cstdint>
#include <fstream>
#include <system_error>

namespace {
constexpr char kMagic[8] = {'R', 'R', 'C', 'L', 'I', 'P', '0', '1'};
// Written byte for byte as it lies in memory, so changing a field's type or order makes existing
// files unreadable unless the magic changes too.
struct Header {
    char magic[8];
    std::int32_t sampleRate;
    std::int32_t channels;
    std::uint64_t samples;
};
}  // namespace

bool AudioClipFile::Save(const AudioClip& clip, const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // The same folder as the target, so the rename stays within one file system.
    const std::filesystem::path temporary = path.string() + ".part";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        Header h{};
        std::copy(std::begin(kMagic), std::end(kMagic), h.magic);
        h.sampleRate = clip.sampleRate;
        h.channels = clip.channels;
        h.samples = clip.samples.size();
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(clip.samples.data()),
                  static_cast<std::streamsize>(clip.samples.size() * sizeof(float)));
        if (!out.flush()) {
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

std::shared_ptr<AudioClip> AudioClipFile::Load(const std::filesystem::path& path, std::string name) {
    std::ifstream in(path, std::ios::binary);
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || !std::equal(std::begin(kMagic), std::end(kMagic), h.magic))
        return nullptr;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // 1000 samples need the header plus 4000 bytes; a file cut short fails this test.
    if (ec || h.channels < 1 || h.channels > 2 || h.sampleRate <= 0 || size != sizeof h + h.samples * sizeof(float))
        return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = h.sampleRate;
    clip->channels = h.channels;
    clip->samples.resize(h.samples);
    if (!in.read(reinterpret_cast<char*>(clip->samples.data()), static_cast<std::streamsize>(h.samples * sizeof(float))))
        return nullptr;
    return clip;
}
