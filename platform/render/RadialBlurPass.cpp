/*
 * Holds an off-screen colour texture and depth buffer that a camera draws into between Begin and
 * End. Begin sizes the target, fills it with the screen's current pixels and remembers the
 * rectangle; End samples the colour texture in one full-rectangle draw back to that rectangle. End
 * relies on the position and size left by the last Begin, so the two are called in pairs, in that
 * order.
 */
#include "platform/render/RadialBlurPass.h"

#include "platform/render/CameraBlurEffect.h"

namespace {
// One triangle covering the rectangle, made from the vertex number alone.
const char* kVertex = R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_uv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Averages samples on the line from each pixel towards the centre; beyond the sharp radius the
// line grows with the distance, so edges streak and the middle stays clear.
const char* kFragment = R"(
in vec2 v_uv;
out vec4 fragColor;
uniform sampler2D u_source;
uniform vec2 u_center;
uniform float u_strength;
uniform float u_sharpRadius;
uniform float u_aspect;
const int kSamples = 10;
void main() {
    vec2 toCenter = u_center - v_uv;
    float distanceToCenter = length(toCenter * vec2(u_aspect, 1.0));
    float reach = u_strength * clamp((distanceToCenter - u_sharpRadius) / max(1.0 - u_sharpRadius, 0.001), 0.0, 1.0);
    vec3 sum = vec3(0.0);
    for (int i = 0; i < kSamples; ++i)
        sum += texture(u_source, v_uv + toCenter * reach * float(i) / float(kSamples - 1)).rgb;
    fragColor = vec4(sum / float(kSamples), 1.0);
}
)";
}  // namespace

RadialBlurPass::RadialBlurPass() {
    program_.Build("RadialBlur", kVertex, kFragment);
    // A core profile context refuses to draw without a bound vertex array, even though the
    // triangle reads no attributes.
    glGenVertexArrays(1, &emptyVao_);
}

// The glDelete calls ignore name 0, so a pass that never reached Resize is destroyed the same way.
RadialBlurPass::~RadialBlurPass() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteVertexArrays(1, &emptyVao_);
}

void RadialBlurPass::Resize(int width, int height) {
    // Storage is reallocated only when the size changes; cameras with different rectangle sizes
    // sharing one pass would reallocate at each switch.
    if (width == width_ && height == height_ && framebuffer_) return;
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenTextures(1, &color_);
        glGenRenderbuffers(1, &depth_);
    }
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and read black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // With the default repeat, linear filtering at the border would mix in pixels from the
    // opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    width_ = width;
    height_ = height;
}

void RadialBlurPass::Begin(int x, int y, int width, int height) {
    Resize(width, height);
    x_ = x;
    y_ = y;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Blits and clears obey the scissor box, so one left on from an earlier draw would cut off
    // part of the copy.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(x, y, x + width, y + height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width, height);
    // Only depth is cleared: clearing colour would lose the pixels just copied.
    glClear(GL_DEPTH_BUFFER_BIT);
}

void RadialBlurPass::End(const CameraBlurEffect& effect) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(x_, y_, width_, height_);
    glScissor(x_, y_, width_, height_);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glUniform1i(program_.Uniform("u_source"), 0);
    glUniform2f(program_.Uniform("u_center"), effect.center.x, effect.center.y);
    // With strength 0.3 and sharp radius 0.2, a pixel at distance 0.6 gets 0.3 × (0.4 / 0.8) =
    // 0.15, so its samples span 15% of the way to the centre.
    glUniform1f(program_.Uniform("u_strength"), effect.strength);
    glUniform1f(program_.Uniform("u_sharpRadius"), effect.sharpRadius);
    // Makes the sharp area round: at 1600 × 800 the aspect is 2, so 0.25 across counts as 0.5.
    glUniform1f(program_.Uniform("u_aspect"), height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}
