#pragma once
#include <string>
#include <vector>

#include "platform/app/UrlOpener.h"

// A URL opener that opens nothing and keeps every link that passed the check, in order.
class RecordingUrlOpener : public UrlOpener {
public:
    std::vector<std::string> opened;

protected:
    bool Launch(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};
