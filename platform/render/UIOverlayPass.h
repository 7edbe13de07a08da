#pragma once
#include <epoxy/gl.h>

#include <map>
#include <memory>

#include "platform/render/GpuResourceCache.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Texture.h"
#include "platform/ui/UISystem.h"

class SceneManager;

// Draws the interface over the finished 3D picture: every canvas of the live scenes, built into
// one UIDrawList and drawn as UIDrawList.h says (one vertex and one index buffer streamed per
// frame, scissored commands, "source alpha, one minus source alpha"). The forward renderer runs
// it last in each frame, after the cameras and the other overlays.
//
// Sprite ids (2 up) name textures the game registers here; a sprite nobody registered draws
// magenta, as the software raster does. Needs a current OpenGL 3.3 core (or GLES 3.0) context
// for its whole life.
class UIOverlayPass {
public:
    UIOverlayPass();
    ~UIOverlayPass();
    UIOverlayPass(const UIOverlayPass&) = delete;
    UIOverlayPass& operator=(const UIOverlayPass&) = delete;

    // False when the shader could not be built (logged); nothing is drawn then.
    bool ready() const { return program_.id() != 0; }

    // The texture drawn for sprite id (2 up; other ids are refused and logged); null forgets
    // the id. Changes to the texture show once it is Applied.
    void SetSprite(int id, std::shared_ptr<const Texture> texture);

    // Lays out and draws every live scene's canvases for a width × height pixel screen.
    void Render(SceneManager& scenes, int width, int height);
    // Draws a list into the current framebuffer, whose size must be the list's screen size.
    void Draw(const UIDrawList& list);

    const UISystem& ui() const { return ui_; }
    // Draw calls of the last frame (one per command that drew something).
    int drawCalls() const { return drawCalls_; }

private:
    GLuint TextureFor(const UIDrawList& list, int id);
    void UploadFontAtlas(const std::shared_ptr<const FontAtlas>& atlas);

    UISystem ui_;
    ShaderProgram program_;
    GLint screenSizeUniform_ = -1;
    GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    GLuint fontTexture_ = 0;
    // The atlas in fontTexture_. Held, so its address cannot be reused by another atlas.
    std::shared_ptr<const FontAtlas> uploadedAtlas_;
    GpuResourceCache textures_;  // the sprites' and the two stand-ins' OpenGL copies
    std::shared_ptr<Texture> white_;
    std::shared_ptr<Texture> missing_;  // magenta
    std::map<int, std::shared_ptr<const Texture>> sprites_;
    int drawCalls_ = 0;
};
