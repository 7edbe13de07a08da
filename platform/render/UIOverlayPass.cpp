/*
 * Draws the interface over the finished picture. Render has the UI lay itself out into a draw list
 * and passes it to Draw, which uploads the vertices and indices once, then issues one call per
 * visible command with its own clip rectangle and texture. TextureFor turns a command's texture id
 * into a GL texture: plain white, the font atlas (uploaded when it changes) or a sprite registered
 * through SetSprite.
 */
#include "platform/render/UIOverlayPass.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"

namespace {
// On an 800 × 600 screen, pixel (400, 150) lands at clip position (0, 0.5), and the top left
// corner (0, 0) at (-1, 1).
const char* kVertex = R"(
in vec2 a_position;
in vec2 a_uv;
in vec4 a_color;
uniform vec2 u_screenSize;  // pixels
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    // Screen pixels with y down onto clip space with y up.
    gl_Position = vec4(a_position.x / u_screenSize.x * 2.0 - 1.0, 1.0 - a_position.y / u_screenSize.y * 2.0, 0.0, 1.0);
}
)";

// Texture and vertex colour multiply, so the white texture yields the plain vertex colour and
// solid shapes need no shader of their own.
const char* kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
uniform sampler2D u_texture;
void main() { fragColor = v_color * texture(u_texture, v_uv); }
)";

// The vertex layout of UIDrawList::Vertex: 20 bytes, x y u v floats, then r g b a bytes.
static_assert(sizeof(UIDrawList::Vertex) == 20);
constexpr GLsizei kStride = sizeof(UIDrawList::Vertex);

// With a buffer bound, GL reads these pointer arguments as byte offsets into it.
const void* ByteOffset(std::uintptr_t bytes) { return reinterpret_cast<const void*>(bytes); }

std::shared_ptr<Texture> Plain(const char* name, const Color& color) {
    auto texture = std::make_shared<Texture>(1, 1, name);
    texture->SetPixel(0, 0, color);
    texture->filterMode = Texture::Filter::Point;
    texture->mipmaps = false;
    texture->Apply();
    return texture;
}
}  // namespace

// A sprite id with no texture shows as magenta, so a missing registration is easy to spot.
UIOverlayPass::UIOverlayPass() : white_(Plain("UIWhite", Color::white())), missing_(Plain("UIMissing", {1, 0, 1, 1})) {
    if (!program_.Build("UIOverlay", kVertex, kFragment)) return;
    screenSizeUniform_ = program_.Uniform("u_screenSize");
    glUseProgram(program_.id());
    // A uniform's value stays with its program, so texture unit 0 is set once here and Draw only
    // has to activate that unit.
    glUniform1i(program_.Uniform("u_texture"), 0);
    glUseProgram(0);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array remembers this index buffer binding, so it must be bound while vao_ is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(ShaderProgram::kPosition);
    glEnableVertexAttribArray(ShaderProgram::kUV);
    glEnableVertexAttribArray(ShaderProgram::kColor);
    glVertexAttribPointer(ShaderProgram::kPosition, 2, GL_FLOAT, GL_FALSE, kStride, ByteOffset(offsetof(UIDrawList::Vertex, x)));
    glVertexAttribPointer(ShaderProgram::kUV, 2, GL_FLOAT, GL_FALSE, kStride, ByteOffset(offsetof(UIDrawList::Vertex, u)));
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(ShaderProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, ByteOffset(offsetof(UIDrawList::Vertex, r)));
    glBindVertexArray(0);
}

UIOverlayPass::~UIOverlayPass() {
    glDeleteTextures(1, &fontTexture_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

// A null texture removes the sprite, after which its id draws as the missing texture.
void UIOverlayPass::SetSprite(int id, std::shared_ptr<const Texture> texture) {
    if (id < 2) {
        Log::Error("UI sprite id " + std::to_string(id) + " refused: 0 and 1 are the interface's own, sprites start at 2");
        return;
    }
    if (texture)
        sprites_[id] = std::move(texture);
    else
        sprites_.erase(id);
}

void UIOverlayPass::Render(SceneManager& scenes, int width, int height) {
    // Reset here too, since the early return below would otherwise leave the last frame's count.
    drawCalls_ = 0;
    // An empty screen has no canvas scale to lay out with (a minimised window).
    if (!ready() || width <= 0 || height <= 0) return;
    Draw(ui_.BuildDrawList(scenes, width, height));
}

void UIOverlayPass::Draw(const UIDrawList& list) {
    drawCalls_ = 0;
    // Comes before the early return, so frames with nothing to draw still run it.
    textures_.CollectGarbage();
    if (!ready() || list.commands.empty() || list.vertices.empty() || list.screenWidth <= 0 || list.screenHeight <= 0)
        return;

    glViewport(0, 0, list.screenWidth, list.screenHeight);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The picture's own alpha stays opaque whatever is blended over it.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(program_.id());
    glUniform2f(screenSizeUniform_, static_cast<float>(list.screenWidth), static_cast<float>(list.screenHeight));
    glActiveTexture(GL_TEXTURE0);

    // Streamed: the whole buffer is replaced every frame, so the driver never waits on the last one.
    glBindVertexArray(vao_);
    // Unlike the index buffer, this binding is not part of the vertex array, so it must be made
    // again before the upload.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UIDrawList::Vertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);

    // Order matters: with depth testing off, later commands blend over earlier ones.
    for (const UIDrawList::Command& command : list.commands) {
        // Clip rows count from the top: on a 600-row screen, y = 10 with height 20 becomes scissor
        // row 600 - 10 - 20 = 570.
        const UIDrawList::ClipRect& clip = command.clip;
        if (command.indexCount == 0 || clip.width <= 0 || clip.height <= 0) continue;
        // GL counts scissor rows from the bottom.
        glScissor(clip.x, list.screenHeight - clip.y - clip.height, clip.width, clip.height);
        glBindTexture(GL_TEXTURE_2D, TextureFor(list, command.texture));
        // The offset is in bytes: firstIndex 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                       ByteOffset(static_cast<std::uintptr_t>(command.firstIndex) * sizeof(std::uint32_t)));
        ++drawCalls_;
    }

    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // Depth clears obey this mask, so leaving it off would stop the next frame's depth clear.
    // Depth testing and face culling stay off, and later passes must enable them if needed.
    glDepthMask(GL_TRUE);
}

GLuint UIOverlayPass::TextureFor(const UIDrawList& list, int id) {
    if (id == UIDrawList::kWhiteTexture) return textures_.Use(white_);
    if (id == UIDrawList::kFontTexture) {
        // Text without an atlas falls back to white, drawing solid quads.
        if (!list.fontAtlas) return textures_.Use(white_);
        // Compares pointers, not contents: an atlas edited in place is not uploaded again. Holding
        // uploadedAtlas_ keeps the old atlas alive, so a new one cannot reuse its address.
        if (list.fontAtlas != uploadedAtlas_) UploadFontAtlas(list.fontAtlas);
        return fontTexture_;
    }
    const auto sprite = sprites_.find(id);
    return textures_.Use(sprite != sprites_.end() ? sprite->second : missing_);
}

void UIOverlayPass::UploadFontAtlas(const std::shared_ptr<const FontAtlas>& atlas) {
    if (!fontTexture_) glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // The default alignment of 4 would expect a 13-pixel row to take 16 bytes and skew the glyphs.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows of single bytes are not padded
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas->width, atlas->height, 0, GL_RED, GL_UNSIGNED_BYTE, atlas->alpha.data());
    // One coverage channel, read as white with that alpha.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    // Only level 0 is uploaded, so the filter must not ask for mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    uploadedAtlas_ = atlas;
}
