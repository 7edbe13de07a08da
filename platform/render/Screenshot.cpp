#include "platform/render/Screenshot.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Screen.h"

// The PNG writer's code, private to this file: the UI and the renderer each carry a copy, so a
// program may link both.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_WARNINGS
#include <stb/stb_image_write.h>

std::vector<std::uint8_t> ReadScreenPixels(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());

    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * rowBytes), rowBytes,
                    topDown.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * rowBytes));
    // The window's alpha means nothing on screen; a picture file should not turn see-through.
    for (size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    return topDown;
}

bool WritePng(const std::string& pngPath, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("Screenshot: no picture to write to " + pngPath);
        return false;
    }
    if (!stbi_write_png(pngPath.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error("Screenshot: could not write " + pngPath);
        return false;
    }
    return true;
}

bool SaveScreenshot(const std::string& pngPath) {
    const int width = Screen::width(), height = Screen::height();
    return WritePng(pngPath, width, height, ReadScreenPixels(width, height));
}
