#pragma once
#include <string>
#include <vector>

#include "platform/core/Log.h"

// Captures every log line while alive, so a test can check the exact texts a failure logs.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool Contains(const std::string& text) const;
    bool Contains(LogLevel level, const std::string& text) const;
    // A line at this level has `part` somewhere in it.
    bool Mentions(LogLevel level, const std::string& part) const;
    int Count(const std::string& text) const;

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};
