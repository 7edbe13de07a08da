/*
 * Passes each message to the installed sink, or else to stderr after a level check and a limit on
 * repeats. The sink, the level and the repeat counts are function statics shared by the whole
 * process.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <string>
#include <unordered_map>
#include <utility>

namespace {
constexpr int kRepeatsShown = 3;

// Created on first use, so logging works even while other statics are being initialised.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
LogLevel& StderrLevel() {
    static LogLevel level = LogLevel::Warning;
    return level;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}
}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    if (const Sink& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    if (level < StderrLevel()) return;
    // A line some component writes every frame would bury everything else: stderr shows each
    // distinct line a few times, then says once that the rest of them are left out.
    static std::unordered_map<std::string, int> printed;
    // Counted by text alone: the same words as a warning and as an error share one count. Lines
    // dropped by the level check are not counted.
    const int times = ++printed[std::string(message)];
    if (times > kRepeatsShown + 1) return;
    // The fourth occurrence prints the note; from the fifth on, nothing is printed.
    if (times == kRepeatsShown + 1) {
        std::fprintf(stderr, "%s(further \"%.*s\" lines are left out)\n", Prefix(level), static_cast<int>(message.size()),
                     message.data());
        return;
    }
    // A string_view need not end in a null, so the length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

void Log::SetStderrLevel(LogLevel level) { StderrLevel() = level; }
