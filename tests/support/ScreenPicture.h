#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Color.h"

// A window's pixels read back for the picture tests, checked region by region.
struct ScreenPicture {
    ScreenPicture() = default;
    explicit ScreenPicture(std::vector<std::uint8_t> pixels, int rowWidth = 1280) : rgba(std::move(pixels)), width(rowWidth) {}

    std::vector<std::uint8_t> rgba;  // rows from the top
    int width = 1280;                // pixels per row

    Color At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1};
    }
    // Pixels of a screen rectangle (x0..x1, y0..y1, y down) that pass the test.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(const Color&)>& test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
        return n;
    }
    // Pixels that differ from another picture's.
    int Changed(const ScreenPicture& other, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Color::Approximately(At(x, y), other.At(x, y), 0.02f) ? 0 : 1;
        return n;
    }
};
