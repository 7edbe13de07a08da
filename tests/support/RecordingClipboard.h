#pragma once
#include <string>
#include <vector>

#include "platform/app/Clipboard.h"

// A clipboard that keeps every text it was given, in order, and reports each as copied.
class RecordingClipboard : public Clipboard {
public:
    std::vector<std::string> copied;

    bool SetText(const std::string& text) override {
        lastText_ = text;
        copied.push_back(text);
        return true;
    }
};
