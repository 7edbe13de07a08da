#pragma once
#include <functional>
#include <string>
#include <string_view>

// One line per message, at one of the three levels the game uses. Messages go to stderr unless a
// sink is installed (tests capture lines with LogCapture to check exact texts). On stderr each
// distinct line appears at most three times, then a note says the rest are left out; a sink sees
// every line.
enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink; returns the previous one. An empty sink restores stderr output.
    static Sink SetSink(Sink sink);
    // Below this level nothing is written to stderr (sinks still see every line). Default Warning:
    // information lines are for developers who ask for them (the game's --verbose).
    static void SetStderrLevel(LogLevel level);
};
