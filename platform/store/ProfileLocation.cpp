/*
 * Picks a folder path from two environment variables in order, then a path relative to the working
 * directory, without touching the disk.
 */
#include "platform/store/ProfileLocation.h"

#include <cstdlib>

std::filesystem::path DefaultProfileDirectory() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && std::filesystem::path(dataHome).is_absolute())
        return std::filesystem::path(dataHome) / "rickshaw-rally";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "rickshaw-rally";
    return "./profile";
}
