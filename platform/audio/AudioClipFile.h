#pragma once
#include <filesystem>
#include <memory>

#include "platform/audio/AudioClip.h"

// A clip kept on disk as it is in memory (a small header, then the float samples), for sounds
// that take long to make and are cheap to read back. Not an interchange format: files are only
// read on the machine that wrote them.
class AudioClipFile {
public:
    // Writes through a temporary file renamed into place, so a reader never sees half a file.
    static bool Save(const AudioClip& clip, const std::filesystem::path& path);
    // Null when the file is missing or not a whole clip.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path, std::string name);
};
