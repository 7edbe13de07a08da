#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/ui/UIDrawList.h"

// Draws a UIDrawList into an RGBA picture on the CPU, as the renderer would (nearest sampling,
// "source alpha, one minus source alpha" blending, clip rectangles), so tests and headless runs
// can look at the interface without a GPU. Row 0 of the picture is the top of the screen.
class UISoftwareRaster {
public:
    UISoftwareRaster(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    void Clear(const Color& color);
    // A game texture for the given id: width × height RGBA bytes, row 0 at v = 0.
    void SetTexture(int id, int width, int height, std::vector<std::uint8_t> rgba);
    void Draw(const UIDrawList& list);

    Color Pixel(int x, int y) const;
    // RGBA bytes, row by row from the top.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    bool WritePng(const std::string& path) const;

private:
    struct Image {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
    };
    struct Sample {
        float r, g, b, a;
    };
    Sample SampleTexture(int texture, const UIDrawList& list, float u, float v) const;
    void DrawTriangle(const UIDrawList& list, const UIDrawList::Command& command, const UIDrawList::Vertex& a,
                      const UIDrawList::Vertex& b, const UIDrawList::Vertex& c);

    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    std::map<int, Image> textures_;
};
