#pragma once
#include <cstdint>
#include <vector>

// A decoded picture in memory: width × height RGBA pixels, 8 bits a channel, row 0 at the bottom
// as the engine's textures have it, so Texture::SetRawPixels takes the bytes as they are.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};
