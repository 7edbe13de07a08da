/*
 * Rasterises a draw list on the CPU, one triangle at a time. Draw walks each command's index
 * range, DrawTriangle finds the pixel centres covered inside the clip, SampleTexture fetches the
 * texel, and the result is blended into pixels_ in place. Order therefore matters: later triangles
 * lie over earlier ones, and Clear overwrites all that was drawn. Textures must be set before the
 * Draw that uses them.
 */
#include "platform/ui/UISoftwareRaster.h"

#include <algorithm>
#include <cmath>

// The PNG writer's code, private to this file: the UI and the renderer each carry a copy, so a
// program may link both.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {
// Twice the signed area of the triangle a, b, p; zero means p is on the line and the sign tells
// its side. For (0,0), (4,0), (0,4) it is 4 * 4 - 0 = 16.
float Edge(float ax, float ay, float bx, float by, float px, float py) { return (bx - ax) * (py - ay) - (by - ay) * (px - ax); }

// Pixels exactly on an edge belong to one of the two triangles sharing it (a top-left rule), so
// a translucent quad is not drawn twice along its diagonal.
bool OwnsEdge(float ax, float ay, float bx, float by) { return ay == by ? bx < ax : by > ay; }

// Rounds to the nearest step, so 0.5 becomes 127.5 and then 128; values outside 0 to 1 are clamped
// first.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

// Negative sizes count as 0, and the picture starts as transparent black. pixels_ is sized from
// width_ and height_, so those must stay declared before it.
UISoftwareRaster::UISoftwareRaster(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

void UISoftwareRaster::Clear(const Color& color) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = Byte(color.r);
        pixels_[i + 1] = Byte(color.g);
        pixels_[i + 2] = Byte(color.b);
        pixels_[i + 3] = Byte(color.a);
    }
}

void UISoftwareRaster::SetTexture(int id, int width, int height, std::vector<std::uint8_t> rgba) {
    // Data of the wrong size is ignored and an earlier texture under this id stays. SampleTexture
    // relies on this check when it indexes rgba.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return;
    textures_[id] = {width, height, std::move(rgba)};
}

UISoftwareRaster::Sample UISoftwareRaster::SampleTexture(int texture, const UIDrawList& list, float u, float v) const {
    const auto texel = [&](int w, int h) {
        // Nearest texel, with the border repeated outside 0 to 1: for w = 4, u = 0.6 gives 2, and
        // u = 1 gives 4, clamped to 3.
        const int x = std::clamp(static_cast<int>(std::floor(u * static_cast<float>(w))), 0, w - 1);
        const int y = std::clamp(static_cast<int>(std::floor(v * static_cast<float>(h))), 0, h - 1);
        return static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
    };
    // The built-in ids are tested before textures_, so an image registered under one of them is
    // not sampled.
    if (texture == UIDrawList::kWhiteTexture) return {1, 1, 1, 1};
    if (texture == UIDrawList::kFontTexture) {
        const FontAtlas* atlas = list.fontAtlas.get();
        // Alpha 0 makes DrawTriangle skip the pixel, so text without an atlas is invisible.
        if (!atlas || atlas->width <= 0 || atlas->height <= 0) return {1, 1, 1, 0};
        // The atlas holds coverage only; white lets the vertex colour through unchanged.
        return {1, 1, 1, atlas->alpha[texel(atlas->width, atlas->height)] / 255.0f};
    }
    const auto it = textures_.find(texture);
    if (it == textures_.end()) return {1, 0, 1, 1};  // magenta: a sprite nobody registered
    const Image& image = it->second;
    const size_t i = texel(image.width, image.height) * 4;
    return {image.rgba[i] / 255.0f, image.rgba[i + 1] / 255.0f, image.rgba[i + 2] / 255.0f, image.rgba[i + 3] / 255.0f};
}

void UISoftwareRaster::Draw(const UIDrawList& list) {
    // One or two indices left over at the end of a command form no triangle and are ignored.
    for (const UIDrawList::Command& command : list.commands)
        for (std::uint32_t i = command.firstIndex; i + 2 < command.firstIndex + command.indexCount; i += 3)
            DrawTriangle(list, command, list.vertices[list.indices[i]], list.vertices[list.indices[i + 1]],
                         list.vertices[list.indices[i + 2]]);
}

void UISoftwareRaster::DrawTriangle(const UIDrawList& list, const UIDrawList::Command& command, const UIDrawList::Vertex& a0,
                                    const UIDrawList::Vertex& b0, const UIDrawList::Vertex& c0) {
    const UIDrawList::Vertex* a = &a0;
    const UIDrawList::Vertex* b = &b0;
    const UIDrawList::Vertex* c = &c0;
    float area = Edge(a->x, a->y, b->x, b->y, c->x, c->y);
    // A triangle without area covers nothing, and the weights below divide by area.
    if (area == 0) return;
    if (area < 0) {  // one winding for the edge tests
        std::swap(b, c);
        area = -area;
    }
    // The bounding box, cut to the clip and to the picture, so the pixel index below stays in
    // range. Without overlap the loops do not run.
    const int x0 = std::max({0, command.clip.x, static_cast<int>(std::floor(std::min({a->x, b->x, c->x})))});
    const int y0 = std::max({0, command.clip.y, static_cast<int>(std::floor(std::min({a->y, b->y, c->y})))});
    const int x1 = std::min({width_, command.clip.x + command.clip.width, static_cast<int>(std::ceil(std::max({a->x, b->x, c->x})))});
    const int y1 = std::min({height_, command.clip.y + command.clip.height, static_cast<int>(std::ceil(std::max({a->y, b->y, c->y})))});
    // Each flag belongs to the edge opposite its corner, like wa, wb and wc. Triangles of the same
    // winding run along a shared edge in opposite directions, so just one of them owns it.
    const bool ownA = OwnsEdge(b->x, b->y, c->x, c->y), ownB = OwnsEdge(c->x, c->y, a->x, a->y), ownC = OwnsEdge(a->x, a->y, b->x, b->y);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float wa = Edge(b->x, b->y, c->x, c->y, px, py);
            const float wb = Edge(c->x, c->y, a->x, a->y, px, py);
            const float wc = Edge(a->x, a->y, b->x, b->y, px, py);
            if (wa < 0 || wb < 0 || wc < 0 || (wa == 0 && !ownA) || (wb == 0 && !ownB) || (wc == 0 && !ownC)) continue;
            // The three edge values add up to area, so the weights add up to 1; each is 1 at its
            // own corner.
            const float la = wa / area, lb = wb / area, lc = wc / area;
            const auto mix = [&](std::uint8_t va, std::uint8_t vb, std::uint8_t vc) {
                return (la * va + lb * vb + lc * vc) / 255.0f;
            };
            const Sample t = SampleTexture(command.texture, list, la * a->u + lb * b->u + lc * c->u, la * a->v + lb * b->v + lc * c->v);
            const float sr = mix(a->r, b->r, c->r) * t.r, sg = mix(a->g, b->g, c->g) * t.g, sb = mix(a->b, b->b, c->b) * t.b;
            const float sa = mix(a->a, b->a, c->a) * t.a;
            if (sa <= 0) continue;
            std::uint8_t* d = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
            // The colour is weighted by sa: white at 0.5 over black gives 0.5, stored as 128.
            d[0] = Byte(sr * sa + d[0] / 255.0f * (1 - sa));
            d[1] = Byte(sg * sa + d[1] / 255.0f * (1 - sa));
            d[2] = Byte(sb * sa + d[2] / 255.0f * (1 - sa));
            // Alpha itself is not weighted by sa: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
            d[3] = Byte(sa + d[3] / 255.0f * (1 - sa));
        }
    }
}

Color UISoftwareRaster::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool UISoftwareRaster::WritePng(const std::string& path) const {
    // Rows are packed without padding, so the stride is width_ * 4 bytes. The writer returns 0 on
    // failure.
    return stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4) != 0;
}
