#pragma once
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

// A fresh directory under /tmp, removed with everything in it when the test ends.
class TempDirectory {
public:
    TempDirectory() {
        char pattern[] = "/tmp/rr-store-test-XXXXXX";
        if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
