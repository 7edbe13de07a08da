#pragma once
#include <cstdint>
#include <vector>

// The glyph picture of a Font: one coverage byte per pixel (0 = empty, 255 = inside a glyph),
// row by row. Row 0 is the first row in memory and sits at texture coordinate v = 0, so the bytes
// can be uploaded to a one-channel texture as they are. Draw it as white with this alpha.
struct FontAtlas {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;  // width × height bytes

    std::uint8_t At(int x, int y) const { return alpha[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};
