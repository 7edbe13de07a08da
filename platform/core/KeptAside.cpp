/*
 * Only composes text and probes the disk for a free name; moving the damaged file there is left to
 * the caller.
 */
#include "platform/core/KeptAside.h"

#include <ctime>
#include <system_error>

std::string KeptAside::Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills this local struct, not the static buffer localtime shares between threads.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path KeptAside::FileName(const std::filesystem::path& file) {
    const std::string base = file.string() + ".damaged-" + Stamp();
    std::filesystem::path name = base;
    std::error_code ec;
    // Each try restarts from base, so "-3" replaces "-2"; a failed exists() check returns false
    // and ends the search without throwing.
    for (int n = 2; std::filesystem::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

std::string KeptAside::Quoted(const std::filesystem::path& path) {
    std::string quoted(1, '"');  // appended, not `"\"" + ...`: that trips a false -Wrestrict in GCC 12
    quoted.append(path.string()).push_back('"');
    return quoted;
}
