#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"

// A picture made by code: width × height RGBA pixels, 8 bits a channel, row 0 at the bottom
// (texture coordinate v = 0). Changes reach the screen once Apply is called.
class Texture {
public:
    enum class Filter { Point, Bilinear };
    enum class Wrap { Repeat, Clamp };

    // Opaque white until painted.
    Texture(int width, int height, std::string name = {});

    int width() const { return width_; }
    int height() const { return height_; }
    std::string name;
    Filter filterMode = Filter::Bilinear;
    Wrap wrapMode = Wrap::Repeat;
    bool mipmaps = true;  // smaller copies for distant, sloping surfaces (road lines stay calm)

    // Out-of-range coordinates are ignored (Set) or read as clear (Get). Channels clamp to 0..1.
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;
    // width × height colours, row by row from the bottom; a list of another size is refused.
    bool SetPixels(const std::vector<Color>& colors);
    // Replaces every pixel with raw bytes laid out as pixels() is (a decoded Picture's rgba);
    // bytes of another size are refused.
    bool SetRawPixels(std::vector<std::uint8_t> rgba);
    // The raw bytes: RGBA per pixel, row by row from the bottom.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Publishes the pixel and setting changes to the renderer.
    void Apply() { ++version_; }
    std::uint64_t version() const { return version_; }

private:
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
};
