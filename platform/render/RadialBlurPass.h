#pragma once
#include <epoxy/gl.h>

#include "platform/render/ShaderProgram.h"

class CameraBlurEffect;

// The speed blur as a post pass: a camera draws into this pass's off-screen picture (Begin), and
// End draws that picture blurred towards the effect's centre into the camera's rectangle of the
// screen. Needs a current OpenGL context for its whole life.
class RadialBlurPass {
public:
    RadialBlurPass();
    ~RadialBlurPass();
    RadialBlurPass(const RadialBlurPass&) = delete;
    RadialBlurPass& operator=(const RadialBlurPass&) = delete;

    bool ready() const { return program_.id() != 0; }
    // Binds a width × height off-screen target holding a copy of the screen's pixels from (x, y),
    // so cameras that keep what lies below them still see it.
    void Begin(int x, int y, int width, int height);
    // Draws the blurred picture into the screen's rectangle (x, y, width, height), which stays bound.
    void End(const CameraBlurEffect& effect);

private:
    void Resize(int width, int height);

    ShaderProgram program_;
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0, emptyVao_ = 0;
    int width_ = 0, height_ = 0;
    int x_ = 0, y_ = 0;  // where on the screen the current picture goes
};
