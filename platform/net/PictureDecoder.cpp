#include "platform/net/PictureDecoder.h"

#include <climits>
#include <cstring>

// Only the two formats adverts come in: less decoder to trust with bytes from the network.
// Static, so the tests' own copy of stb_image cannot clash with this one.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

std::optional<Picture> PictureDecoder::Decode(std::string_view bytes, std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = bytes.empty() ? "the file is empty" : "the file is too large";
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, size, &width, &height, &channels)) {
        error = "not a PNG or JPEG picture";
        return std::nullopt;
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        error = "the picture is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
                std::to_string(kMaxSide) + " on a side";
        return std::nullopt;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, size, &width, &height, &channels, 4);
    if (!pixels) {
        error = std::string("the picture cannot be decoded: ") + stbi_failure_reason();
        return std::nullopt;
    }
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Files store the top row first; textures the bottom row.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(picture.rgba.data() + static_cast<size_t>(height - 1 - y) * rowBytes,
                    pixels + static_cast<size_t>(y) * rowBytes, rowBytes);
    stbi_image_free(pixels);
    return picture;
}
