/*
 * Takes over as the log sink for the object's lifetime and hands the previous sink back at the
 * end, so nested captures must end in reverse order.
 */
#include "tests/support/LogCapture.h"

LogCapture::LogCapture() {
    // The sink holds this object's address, so it must not stay installed once the object is gone.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, const std::string& text) const {
    for (const Line& line : lines_)
        if (line.level == level && line.text == text) return true;
    return false;
}

bool LogCapture::Mentions(LogLevel level, const std::string& part) const {
    for (const Line& line : lines_)
        if (line.level == level && line.text.find(part) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(const std::string& text) const {
    int n = 0;
    for (const Line& line : lines_)
        if (line.text == text) ++n;
    return n;
}
