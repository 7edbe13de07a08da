#pragma once
#include <memory>
#include <vector>

#include "platform/render/GpuResourceCache.h"
#include "platform/render/Material.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/RadialBlurPass.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/UIOverlayPass.h"

class Camera;
class Light;
class MeshFilter;
class Object;
class OverlayRenderer;
class ParticleEmitter;
class Renderer;
class RenderSettings;
class Scene;
class SceneManager;

// Draws the live scenes into the default framebuffer, once per frame at the engine's render point.
//
// For each enabled camera, in order of depth: clear its rectangle as its flags say (colour, depth
// only or nothing), draw the opaque surfaces (one sun, ambient, distance fog), the sky wherever
// they left a gap (Skybox cameras), then the transparent surfaces and particles from the farthest
// to the nearest, then its blur when it has an enabled CameraBlurEffect. Renderers on layers outside the camera's culling mask, or whose
// bounds lie outside its view, are skipped. Overlays come last, over everything: the
// OverlayRenderers of the scenes, then the canvases of the interface (see UIOverlayPass).
//
// Needs a current OpenGL 3.3 core (or GLES 3.0) context for its whole life.
class ForwardRenderer {
public:
    // What the last frame cost.
    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
        int triangles = 0;
    };

    ForwardRenderer();
    ~ForwardRenderer();
    ForwardRenderer(const ForwardRenderer&) = delete;
    ForwardRenderer& operator=(const ForwardRenderer&) = delete;

    // False when the shaders could not be built (logged); Render then only clears the screen.
    bool ready() const;
    // One frame of every live scene, with the active scene's render settings, into a
    // width × height pixel screen.
    void Render(SceneManager& scenes, int width, int height);
    const Stats& stats() const { return stats_; }
    // The interface pass, where the game registers its sprites.
    UIOverlayPass& ui() { return ui_; }

private:
    struct DrawItem {
        Renderer* renderer;
        MeshFilter* filter;
        Matrix4x4 model;  // object to world
        int layer;
    };
    struct Frame;  // what one frame found in the scenes
    struct View;   // one camera's matrices and settings

    void Collect(Object& object, const Matrix4x4& parentToWorld, Frame& frame, bool activeScene) const;
    void DrawCamera(Camera& camera, const Frame& frame, const RenderSettings& settings, int width, int height);
    void DrawSky(const View& view, const RenderSettings& settings);
    void DrawOpaque(const View& view, const Frame& frame);
    void DrawTransparent(const View& view, const Frame& frame);
    void DrawParticles(const View& view, const ParticleEmitter& emitter);
    void DrawMesh(const View& view, const GpuResourceCache::MeshBuffers& buffers, int subMesh, const Material& material,
                  const Matrix4x4& model);
    void DrawOverlays(SceneManager& scenes, Frame& frame, int width, int height);

    // Uniform locations of the surface program.
    struct SurfaceUniforms {
        GLint model, viewProjection, normalMatrix, uvTransform, color, texture, lit, lightDirection, lightColor,
            ambient, cameraPosition, fog, fogColor;
    };

    ShaderProgram surface_;
    SurfaceUniforms u_{};
    ShaderProgram sky_;
    RadialBlurPass blur_;
    UIOverlayPass ui_;
    GpuResourceCache cache_;
    GLuint emptyVao_ = 0;
    std::shared_ptr<Texture> white_;          // stands in for "no texture"
    std::shared_ptr<Material> puffMaterial_;  // particles without a material of their own
    std::shared_ptr<Mesh> particleMesh_;      // rebuilt for every emitter drawn
    Stats stats_;
};
