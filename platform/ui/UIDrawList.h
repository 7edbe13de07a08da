#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/ui/FontAtlas.h"

// What the interface draws in one frame, for a renderer to draw in one pass: coloured, textured
// triangles in screen pixels, in order (later on top), grouped into commands that share a texture
// and a clip rectangle.
//
// Drawing it (the contract for a renderer):
//   - coordinates: screen pixels, origin at the top-left corner, x right, y down; an orthographic
//     projection of (0, 0)–(screenWidth, screenHeight) onto the viewport. No depth test, no face
//     culling (the winding is not fixed).
//   - colour = vertex colour × texture sample, blended "source alpha, one minus source alpha"
//     (colours are not premultiplied).
//   - textures: kWhiteTexture samples (1, 1, 1, 1); kFontTexture samples (1, 1, 1, a) where a is
//     the byte of fontAtlas at (u, v); any other id is a texture the game registered with the
//     renderer (RGBA). v = 0 is the first row of a texture's pixels in memory.
//   - clip: only pixels inside the command's clip rectangle are drawn (a scissor; in GL's
//     bottom-left convention its y is screenHeight − y − height).
//   - each command draws indices [firstIndex, firstIndex + indexCount) as a triangle list.
//   - Vertex is 20 bytes: x, y, u, v as floats, then r, g, b, a as normalised bytes.
//   - fontAtlas never changes behind the same pointer (a Font is immutable): upload it once per
//     pointer.
class UIDrawList {
public:
    static constexpr int kWhiteTexture = 0;
    static constexpr int kFontTexture = 1;

    struct Vertex {
        float x = 0, y = 0;  // screen pixels
        float u = 0, v = 0;  // texture coordinates
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
    };
    struct ClipRect {
        int x = 0, y = 0, width = 0, height = 0;  // screen pixels, top-left origin
        bool operator==(const ClipRect&) const = default;
    };
    struct Command {
        int texture = kWhiteTexture;
        ClipRect clip;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Command> commands;
    std::shared_ptr<const FontAtlas> fontAtlas;  // the pixels of kFontTexture

    // --- building ---
    // Starts geometry with this texture and clip (joining the last command when both match) and
    // returns the index the next vertex will get.
    std::uint32_t Begin(int texture, const ClipRect& clip);
    void AddVertex(float x, float y, float u, float v, const Color& color);
    // Indices are absolute (from Begin's return value on).
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Two triangles over the four corners, given in order round the quad.
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};
