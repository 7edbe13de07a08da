#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/Picture.h"

// Turns a downloaded PNG or JPEG file into pixels (stb_image inside). Anything else, a damaged
// file, or a picture larger than kMaxSide on a side (a small file can claim a huge picture) is a
// clean failure with the reason in error.
class PictureDecoder {
public:
    static constexpr int kMaxSide = 4096;

    static std::optional<Picture> Decode(std::string_view bytes, std::string& error);
};
