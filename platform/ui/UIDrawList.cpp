/*
 * Collects vertices and indices and groups them into commands by texture and clip. Begin must come
 * before any triangles, since AddTriangle counts its indices on the last command.
 */
#include "platform/ui/UIDrawList.h"

#include <cmath>

namespace {
std::uint8_t ToByte(float channel) {
    channel = channel < 0 ? 0 : (channel > 1 ? 1 : channel);
    // Clamped first so the value fits a byte; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<std::uint8_t>(std::lround(channel * 255.0f));
}
}  // namespace

std::uint32_t UIDrawList::Begin(int texture, const ClipRect& clip) {
    if (!commands.empty() && commands.back().indexCount == 0) {
        // firstIndex can stay as it is, because no indices were added since this command was made.
        commands.back().texture = texture;  // nothing was drawn with the last one: reuse it
        commands.back().clip = clip;
    } else if (commands.empty() || commands.back().texture != texture || !(commands.back().clip == clip)) {
        commands.push_back({texture, clip, static_cast<std::uint32_t>(indices.size()), 0});
    }
    return static_cast<std::uint32_t>(vertices.size());
}

void UIDrawList::AddVertex(float x, float y, float u, float v, const Color& color) {
    vertices.push_back({x, y, u, v, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)});
}

void UIDrawList::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
    commands.back().indexCount += 3;
}

void UIDrawList::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // Both triangles share the diagonal from a to c, so corners given out of order would not cover
    // the quad.
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}
