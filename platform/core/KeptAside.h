#pragma once
#include <filesystem>
#include <string>

// Names for data found damaged and kept aside for inspection while a fresh copy takes its place,
// and the way log lines about such files quote them.
namespace KeptAside {
// The local time as "YYYYMMDD-HHMMSS".
std::string Stamp();
// "<file>.damaged-YYYYMMDD-HHMMSS", with "-2", "-3", ... appended while that name is taken.
std::filesystem::path FileName(const std::filesystem::path& file);
// The path in double quotes.
std::string Quoted(const std::filesystem::path& path);
}  // namespace KeptAside
