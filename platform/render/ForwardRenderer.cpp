/*
 * Draws one frame with OpenGL. Render walks the live scenes once into a Frame, clears the screen,
 * draws the cameras in depth order and ends with the overlays and the UI. DrawCamera turns a
 * camera, the frame's light and the settings into a View, then draws opaque surfaces, the sky if
 * asked for, and last the blended surfaces and particles. Meshes and particles both end in
 * DrawMesh, which relies on the program, depth and culling state its caller has set. GL state
 * carries over from one pass to the next, so their order matters.
 */
#include "platform/render/ForwardRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBlurEffect.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/OverlayRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"

namespace {
const char* kSurfaceVertex = R"(
in vec3 a_position;
in vec3 a_normal;
in vec4 a_color;
in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
uniform vec4 u_uvTransform;  // xy scale, zw offset
out vec3 v_worldPosition;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_worldPosition = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_color = a_color;
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
    gl_Position = u_viewProjection * world;
}
)";

// Fog is linear in the distance to the camera: with start 50 and end 250, a point at 100 has
// clearness (250 - 100) / 200 = 0.75 and keeps three quarters of its own colour. The 0.0001 keeps
// the division defined when start and end are equal. Alpha is left out of both lighting and fog.
const char* kSurfaceFragment = R"(
in vec3 v_worldPosition;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
out vec4 fragColor;
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform float u_lit;            // 1: sun and ambient, 0: colour as is
uniform vec3 u_lightDirection;  // towards the sun
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_cameraPosition;
uniform vec3 u_fog;             // start, end (world units), on (0 or 1)
uniform vec3 u_fogColor;
void main() {
    vec4 albedo = u_color * v_color * texture(u_texture, v_uv);
    vec3 rgb = albedo.rgb;
    if (u_lit > 0.5) {
        float diffuse = max(dot(normalize(v_normal), u_lightDirection), 0.0);
        rgb *= u_ambient + u_lightColor * diffuse;
    }
    if (u_fog.z > 0.5) {
        float d = distance(v_worldPosition, u_cameraPosition);
        float clearness = clamp((u_fog.y - d) / max(u_fog.y - u_fog.x, 0.0001), 0.0, 1.0);
        rgb = mix(u_fogColor, rgb, clearness);
    }
    fragColor = vec4(rgb, albedo.a);
}
)";

// The sky: for each pixel the direction it looks in, shaded from the horizon colour (at and below
// the horizon) to the overhead colour. It lies on the far plane and is drawn after the opaque
// surfaces, so the depth test skips every pixel they already cover.
const char* kSkyVertex = R"(
out vec2 v_ndc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel is taken back to a point on the near and one on the far plane; their difference is
// the view direction, so the camera's position cancels out. The division by w is needed because
// the inverse projection gives homogeneous points. The square root makes the colour change fastest
// near the horizon: at height 0.25 the mix is already half overhead colour.
const char* kSkyFragment = R"(
in vec2 v_ndc;
out vec4 fragColor;
uniform mat4 u_inverseViewProjection;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
void main() {
    vec4 nearPoint = u_inverseViewProjection * vec4(v_ndc, -1.0, 1.0);
    vec4 farPoint = u_inverseViewProjection * vec4(v_ndc, 1.0, 1.0);
    vec3 direction = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float height = clamp(direction.y, 0.0, 1.0);
    fragColor = vec4(mix(u_horizon, u_zenith, sqrt(height)), 1.0);
}
)";

// A point is outside the view when it lies behind one of these planes (a·x + b·y + c·z + d < 0),
// taken from the rows of the view-projection matrix.
using Planes = std::array<std::array<float, 4>, 6>;

// A point is inside the view when its clip x, y and z each lie between -w and w. So w + x >= 0 is
// row 3 plus row 0, and w - x >= 0 is row 3 minus row 0, which gives the planes in the order left,
// right, bottom, top, near, far. Dividing by the normal's length makes a plane's value a distance
// in world units, which SphereVisible needs to compare it with a radius.
Planes FrustumPlanes(const Matrix4x4& m) {
    Planes planes{};
    for (int i = 0; i < 3; ++i)
        for (int side = 0; side < 2; ++side) {
            auto& p = planes[static_cast<size_t>(i * 2 + side)];
            const float sign = side == 0 ? 1.0f : -1.0f;
            for (int c = 0; c < 4; ++c) p[static_cast<size_t>(c)] = m(3, c) + sign * m(i, c);
            const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            if (length > 0)
                for (float& v : p) v /= length;
        }
    return planes;
}

// Rejects a sphere only when it lies wholly behind a single plane. One near a corner of the view
// can be outside and still pass, which costs a draw but never drops a visible object.
bool SphereVisible(const Planes& planes, const Vector3& center, float radius) {
    for (const auto& p : planes)
        if (p[0] * center.x + p[1] * center.y + p[2] * center.z + p[3] < -radius) return false;
    return true;
}

// The mesh's bounds as a world sphere.
void WorldSphere(const Mesh& mesh, const Matrix4x4& model, Vector3& center, float& radius) {
    center = model.MultiplyPoint3x4(mesh.bounds().center);
    // The largest of the three axis scales is used so that the sphere still encloses a mesh
    // stretched unevenly: extents (1, 1, 1) at scale (1, 2, 1) give a radius of about 1.73 * 2 =
    // 3.46.
    const float scale = std::max({model.MultiplyVector(Vector3::right()).magnitude(),
                                  model.MultiplyVector(Vector3::up()).magnitude(),
                                  model.MultiplyVector(Vector3::forward()).magnitude()});
    radius = mesh.bounds().extents.magnitude() * scale;
}

// The inverse transpose keeps normals perpendicular to the surface under uneven scaling, where the
// model matrix itself would tilt them. It does not keep their length, so the fragment shader
// normalizes. The nine values are written column by column, as glUniformMatrix3fv reads them
// without transposing.
std::array<float, 9> NormalMatrix(const Matrix4x4& model) {
    const Matrix4x4 n = model.inverse().transpose();
    return {n(0, 0), n(1, 0), n(2, 0), n(0, 1), n(1, 1), n(2, 1), n(0, 2), n(1, 2), n(2, 2)};
}

// Makes the picture for emitters that have no material: a round spot whose opacity falls from the
// centre to zero at the rim. The smoothstep curve 3e² - 2e³ flattens both ends, so no hard edge
// shows; halfway out, e = 0.5 gives an alpha of 0.5. The corners lie beyond the rim and are
// clamped to zero.
std::shared_ptr<Texture> SoftPuff() {
    constexpr int kSize = 32;
    auto texture = std::make_shared<Texture>(kSize, kSize, "ParticlePuff");
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            const float edge = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            texture->SetPixel(x, y, {1, 1, 1, edge * edge * (3 - 2 * edge)});
        }
    texture->wrapMode = Texture::Wrap::Clamp;
    texture->Apply();
    return texture;
}
}  // namespace

// What Collect gathers for one call of Render. The pointers are not owned, and the frame does not
// outlive that call.
struct ForwardRenderer::Frame {
    std::vector<Camera*> cameras;
    std::vector<DrawItem> items;
    std::vector<ParticleEmitter*> emitters;
    std::vector<OverlayRenderer*> overlays;
    Light* light = nullptr;
    bool lightFromActiveScene = false;
};

// What one camera's passes share, filled once in DrawCamera. The right and up axes are there for
// the particles, whose quads are laid out along them.
struct ForwardRenderer::View {
    Vector3 position, right, up;
    Matrix4x4 viewProjection;
    Planes planes;
    std::uint32_t cullingMask;
    // Shading shared by every surface the camera draws.
    Vector3 lightDirection;  // towards the sun
    Color lightColor, ambient, fogColor;
    bool fog;
    float fogStart, fogEnd;
};

// Compiles shaders and creates GL objects, so a GL context must be current here, as it must in the
// destructor.
ForwardRenderer::ForwardRenderer()
    : white_(std::make_shared<Texture>(1, 1, "White")),
      puffMaterial_(std::make_shared<Material>(Material{"ParticlePuff", "Particles/Alpha Blended", Color::white(), SoftPuff()})),
      particleMesh_(std::make_shared<Mesh>()) {
    particleMesh_->dynamic = true;
    if (surface_.Build("Surface", kSurfaceVertex, kSurfaceFragment)) {
        const auto at = [this](const char* name) { return surface_.Uniform(name); };
        // The values are matched to the members of u_ by position, so this list must keep the
        // order in which those members are declared.
        u_ = {at("u_model"),      at("u_viewProjection"), at("u_normalMatrix"),   at("u_uvTransform"), at("u_color"),
              at("u_texture"),    at("u_lit"),            at("u_lightDirection"), at("u_lightColor"),  at("u_ambient"),
              at("u_cameraPosition"), at("u_fog"),        at("u_fogColor")};
        glUseProgram(surface_.id());
        // The sampler's unit is part of the program's state, so it is set once here, with the
        // program in use; DrawMesh then binds its texture to unit 0.
        glUniform1i(u_.texture, 0);
        glUseProgram(0);
    }
    sky_.Build("Sky", kSkyVertex, kSkyFragment);
    // The sky's vertices come from gl_VertexID alone, but a core profile context still wants a
    // vertex array bound for a draw.
    glGenVertexArrays(1, &emptyVao_);
}

ForwardRenderer::~ForwardRenderer() { glDeleteVertexArrays(1, &emptyVao_); }

bool ForwardRenderer::ready() const { return surface_.id() && sky_.id(); }

// Walks the tree depth first and hands each object's world matrix down to its children, so no
// object climbs back up its parents. An inactive or destroyed object ends the walk there, which
// hides its whole subtree.
void ForwardRenderer::Collect(Object& object, const Matrix4x4& parentToWorld, Frame& frame, bool activeScene) const {
    if (!object.activeSelf() || object.destroyed()) return;
    const Transform& t = object.transform();
    const Matrix4x4 toWorld =
        parentToWorld * Matrix4x4::TRS(t.localPosition(), t.localRotation().normalized(), t.localScale());
    for (const auto& component : object.components()) {
        Component* c = component.get();
        if (!c->alive() || !c->enabled()) continue;
        if (auto* renderer = dynamic_cast<Renderer*>(c)) {
            // Items enter the list only with a mesh, so the passes read filter->mesh without
            // testing it again.
            if (auto* filter = object.GetComponent<MeshFilter>(); filter && filter->mesh)
                frame.items.push_back({renderer, filter, toWorld, object.layer()});
        } else if (auto* camera = dynamic_cast<Camera*>(c)) {
            frame.cameras.push_back(camera);
        } else if (auto* emitter = dynamic_cast<ParticleEmitter*>(c)) {
            frame.emitters.push_back(emitter);
        } else if (auto* overlay = dynamic_cast<OverlayRenderer*>(c)) {
            frame.overlays.push_back(overlay);
        } else if (auto* light = dynamic_cast<Light*>(c)) {
            // One light serves the whole frame. The first one found is taken, then the first one
            // from the active scene replaces it if it came from another scene; further lights
            // change nothing.
            if (!frame.light || (activeScene && !frame.lightFromActiveScene)) {
                frame.light = light;
                frame.lightFromActiveScene = activeScene;
            }
        }
    }
    for (Transform* child : t.children()) Collect(child->gameObject(), toWorld, frame, activeScene);
}

void ForwardRenderer::Render(SceneManager& scenes, int width, int height) {
    stats_ = {};
    cache_.CollectGarbage();

    Frame frame;
    Scene& active = scenes.activeScene();
    for (Scene* scene : scenes.liveScenes())
        for (Object* root : scene->roots()) Collect(*root, Matrix4x4::identity(), frame, scene == &active);
    // Equal depths keep scene order, so a scene's own camera order is stable.
    std::stable_sort(frame.cameras.begin(), frame.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    static const RenderSettings kDefaults;
    // The active scene's settings apply to the objects of the other live scenes too.
    const RenderSettings* found = RenderSettings::Find(active);
    const RenderSettings& settings = found ? *found : kDefaults;

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the scissor and the write masks, so these are opened first, whatever the last
    // frame left behind.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without working shaders the cameras are skipped, but overlays and UI are still drawn.
    if (ready())
        for (Camera* camera : frame.cameras) DrawCamera(*camera, frame, settings, width, height);
    glDisable(GL_SCISSOR_TEST);
    DrawOverlays(scenes, frame, width, height);
}

void ForwardRenderer::DrawCamera(Camera& camera, const Frame& frame, const RenderSettings& settings, int width, int height) {
    const Camera::PixelRect rect = camera.pixelRect(width, height);
    if (rect.width <= 0 || rect.height <= 0) return;
    ++stats_.cameras;

    CameraBlurEffect* blur = camera.GetComponent<CameraBlurEffect>();
    // A blur that is switched off or cannot run is treated as absent, and the camera draws
    // straight to the screen.
    if (blur && (!blur->enabled() || !blur_.ready())) blur = nullptr;
    if (blur) {
        blur_.Begin(rect.x, rect.y, rect.width, rect.height);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(rect.x, rect.y, rect.width, rect.height);
        glScissor(rect.x, rect.y, rect.width, rect.height);
        // The viewport does not limit glClear, so the scissor keeps this camera's clears from
        // wiping what others drew beside its rectangle.
        glEnable(GL_SCISSOR_TEST);
    }

    View view;
    const Transform& t = camera.transform();
    view.position = t.position();
    view.right = t.right();
    view.up = t.up();
    // Taken from the rectangle actually drawn to. Camera::aspect() goes by Screen's size, which
    // need not match the size given to Render.
    const float aspect = static_cast<float>(rect.width) / static_cast<float>(rect.height);
    view.viewProjection = camera.projectionMatrix(aspect) * camera.worldToCameraMatrix();
    view.planes = FrustumPlanes(view.viewProjection);
    view.cullingMask = camera.cullingMask;
    view.ambient = settings.ambientLight;
    // Without a light the sun term is zero and lit surfaces show the ambient colour alone; the
    // direction then has no effect.
    view.lightColor = Color::black();
    view.lightDirection = Vector3::up();
    if (frame.light) {
        const Color c = frame.light->color;
        const float i = frame.light->intensity;
        view.lightColor = {c.r * i, c.g * i, c.b * i, 1};
        // The light shines along its forward axis, while the shader wants the direction towards
        // it.
        view.lightDirection = -frame.light->transform().forward();
    }
    // A camera looking straight down from high up (the minimap) would see only fog.
    view.fog = settings.fog && !camera.orthographic;
    view.fogColor = settings.fogColor;
    view.fogStart = settings.fogStartDistance;
    view.fogEnd = settings.fogEndDistance;

    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:  // the sky follows the opaque surfaces
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor: {
            const Color c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Nothing:
            break;
    }

    // Opaque surfaces come first to fill the depth buffer, the sky then fills the gaps, and
    // blended surfaces come last because they mix with what is already behind them.
    DrawOpaque(view, frame);
    if (camera.clearFlags == CameraClearFlags::Skybox) DrawSky(view, settings);
    DrawTransparent(view, frame);
    if (blur) blur_.End(*blur);
}

void ForwardRenderer::DrawSky(const View& view, const RenderSettings& settings) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);  // the far plane itself passes where nothing was drawn
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(sky_.id());
    glUniformMatrix4fv(sky_.Uniform("u_inverseViewProjection"), 1, GL_FALSE, view.viewProjection.inverse().m.data());
    const Color z = settings.skyColor, h = settings.skyHorizonColor;
    glUniform3f(sky_.Uniform("u_zenith"), z.r, z.g, z.b);
    glUniform3f(sky_.Uniform("u_horizon"), h.r, h.g, h.b);
    glBindVertexArray(emptyVao_);
    // Vertices 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3): one triangle large enough to cover
    // the whole square from -1 to 1.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

void ForwardRenderer::DrawOpaque(const View& view, const Frame& frame) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // fronts run clockwise (see Mesh)
    glDisable(GL_BLEND);
    glUseProgram(surface_.id());
    for (const DrawItem& item : frame.items) {
        if (!(view.cullingMask & (1u << item.layer))) continue;
        const std::shared_ptr<const Mesh> mesh = item.filter->mesh;
        Vector3 center;
        float radius;
        WorldSphere(*mesh, item.model, center, radius);
        if (!SphereVisible(view.planes, center, radius)) continue;
        const auto& materials = item.renderer->sharedMaterials;
        const GpuResourceCache::MeshBuffers* buffers = nullptr;
        for (size_t slot = 0; slot < materials.size(); ++slot) {
            // The slot number is also the sub-mesh number, so empty and transparent slots are
            // passed over without renumbering the rest.
            if (!materials[slot] || materials[slot]->IsTransparent()) continue;
            // Buffers are asked for at the first slot that needs them, so a mesh with no opaque
            // material does not request them here. If there are none, the whole object is skipped.
            if (!buffers && !(buffers = cache_.Use(mesh))) break;
            DrawMesh(view, *buffers, static_cast<int>(slot), *materials[slot], item.model);
        }
    }
}

void ForwardRenderer::DrawTransparent(const View& view, const Frame& frame) {
    // Either a mesh slot, with item set, or a whole emitter, with emitter set; the other pointer
    // is null.
    struct Entry {
        float distance;  // squared, to the camera
        const DrawItem* item;
        size_t slot;
        const ParticleEmitter* emitter;
    };
    std::vector<Entry> entries;
    for (const DrawItem& item : frame.items) {
        if (!(view.cullingMask & (1u << item.layer))) continue;
        Vector3 center;
        float radius;
        WorldSphere(*item.filter->mesh, item.model, center, radius);
        if (!SphereVisible(view.planes, center, radius)) continue;
        const auto& materials = item.renderer->sharedMaterials;
        // Each transparent slot becomes an entry of its own. Slots of one object have equal
        // distances, and the stable sort keeps them in slot order.
        for (size_t slot = 0; slot < materials.size(); ++slot)
            if (materials[slot] && materials[slot]->IsTransparent())
                entries.push_back({(center - view.position).sqrMagnitude(), &item, slot, nullptr});
    }
    for (const ParticleEmitter* emitter : frame.emitters) {
        // Emitters are tested for layer and particle count only, not against the view's planes.
        if (!(view.cullingMask & (1u << emitter->gameObject().layer())) || emitter->particleCount() == 0) continue;
        entries.push_back({(emitter->transform().position() - view.position).sqrMagnitude(), nullptr, 0, emitter});
    }
    if (entries.empty()) return;
    // Farthest first, since blending depends on what is already drawn. Squared distances sort the
    // same way as true ones.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.distance > b.distance; });

    glEnable(GL_DEPTH_TEST);
    // Blended surfaces are still hidden by opaque ones in front, but do not write depth, so they
    // cannot cut holes into each other.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glUseProgram(surface_.id());
    for (const Entry& e : entries) {
        if (e.emitter) {
            DrawParticles(view, *e.emitter);
            continue;
        }
        const Material& material = *e.item->renderer->sharedMaterials[e.slot];
        if (const auto* buffers = cache_.Use(e.item->filter->mesh)) {
            // Set again for each mesh because DrawParticles turns culling off.
            glEnable(GL_CULL_FACE);
            DrawMesh(view, *buffers, static_cast<int>(e.slot), material, e.item->model);
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Builds one quad per particle in world space, facing the camera, and draws them in a single call.
// particleMesh_ is refilled for each emitter, so it must be drawn before the next one is built.
void ForwardRenderer::DrawParticles(const View& view, const ParticleEmitter& emitter) {
    // Far to near, so soft puffs overlap properly.
    std::vector<std::pair<float, const ParticleEmitter::Particle*>> order;
    order.reserve(emitter.particles().size());
    for (const auto& p : emitter.particles())
        order.emplace_back((emitter.WorldPosition(p) - view.position).sqrMagnitude(), &p);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

    std::vector<Vector3> positions;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    for (const auto& [distance, p] : order) {
        const Vector3 c = emitter.WorldPosition(*p);
        const float half = emitter.SizeOf(*p) * 0.5f;
        const Vector3 r = view.right * half, u = view.up * half;
        const Color color = emitter.ColorOf(*p);
        const auto first = static_cast<std::uint32_t>(positions.size());
        // Corners run lower left, upper left, upper right, lower right. The two triangles share
        // the first and third: for the second particle first is 4, giving 4, 5, 6 and 4, 6, 7.
        positions.insert(positions.end(), {c - r - u, c - r + u, c + r + u, c + r - u});
        colors.insert(colors.end(), {color, color, color, color});
        uvs.insert(uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    particleMesh_->SetColors(std::move(colors));
    particleMesh_->SetUVs(std::move(uvs));
    particleMesh_->SetVertices(std::move(positions));
    particleMesh_->SetTriangles(std::move(indices));
    const auto* buffers = cache_.Use(particleMesh_);
    if (!buffers) return;
    glDisable(GL_CULL_FACE);
    // The positions are already in world space, hence the identity matrix. An emitter's own
    // material takes precedence over the soft puff.
    DrawMesh(view, *buffers, 0, emitter.material ? *emitter.material : *puffMaterial_, Matrix4x4::identity());
}

// Sets the shader inputs afresh for each draw, so nothing leaks from the previous material. The
// surface program must already be in use, and whether blending, culling and depth writes are on is
// left to the caller.
void ForwardRenderer::DrawMesh(const View& view, const GpuResourceCache::MeshBuffers& buffers, int subMesh,
                               const Material& material, const Matrix4x4& model) {
    // With no sub-meshes the last index below would be -1.
    if (buffers.subMeshes.empty()) return;
    // Extra material slots draw the last sub-mesh again.
    const auto& range = buffers.subMeshes[static_cast<size_t>(std::min<int>(subMesh, static_cast<int>(buffers.subMeshes.size()) - 1))];
    if (range.indexCount == 0) return;

    const bool lit = material.IsLit();
    const bool additive = material.IsAdditive();
    // Used in the blended pass only; the picture's own alpha stays opaque whatever is blended over it.
    glBlendFuncSeparate(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);

    glUniformMatrix4fv(u_.model, 1, GL_FALSE, model.m.data());
    glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, view.viewProjection.m.data());
    glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, NormalMatrix(model).data());
    glUniform4f(u_.uvTransform, material.mainTextureScale.x, material.mainTextureScale.y, material.mainTextureOffset.x,
                material.mainTextureOffset.y);
    glUniform4f(u_.color, material.color.r, material.color.g, material.color.b, material.color.a);
    glUniform1f(u_.lit, lit ? 1.0f : 0.0f);
    glUniform3f(u_.lightDirection, view.lightDirection.x, view.lightDirection.y, view.lightDirection.z);
    glUniform3f(u_.lightColor, view.lightColor.r, view.lightColor.g, view.lightColor.b);
    glUniform3f(u_.ambient, view.ambient.r, view.ambient.g, view.ambient.b);
    glUniform3f(u_.cameraPosition, view.position.x, view.position.y, view.position.z);
    glUniform3f(u_.fog, view.fogStart, view.fogEnd, view.fog ? 1.0f : 0.0f);
    // Added light fades to nothing in the distance, not to the fog's colour.
    const Color fog = additive ? Color::black() : view.fogColor;
    glUniform3f(u_.fogColor, fog.r, fog.g, fog.b);

    glActiveTexture(GL_TEXTURE0);
    // A material without a texture samples white_ instead, so the shader needs no variant for it.
    glBindTexture(GL_TEXTURE_2D, cache_.Use(material.mainTexture ? material.mainTexture : white_));
    glBindVertexArray(buffers.vao);
    // With an index buffer bound to the vertex array, GL reads this pointer as a byte offset into
    // that buffer.
    glDrawElements(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT, reinterpret_cast<const void*>(range.byteOffset));
    glBindVertexArray(0);
    ++stats_.drawCalls;
    stats_.triangles += range.indexCount / 3;
}

void ForwardRenderer::DrawOverlays(SceneManager& scenes, Frame& frame, int width, int height) {
    std::stable_sort(frame.overlays.begin(), frame.overlays.end(),
                     [](const OverlayRenderer* a, const OverlayRenderer* b) { return a->sortingOrder < b->sortingOrder; });
    // The state is set again before each overlay, so one that changes these settings does not
    // affect the next. Lower sortingOrder draws first and ends up underneath.
    for (OverlayRenderer* overlay : frame.overlays) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        overlay->DrawOverlay(width, height);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The UI comes after the overlays and so lies on top of them.
    ui_.Render(scenes, width, height);
    stats_.drawCalls += ui_.drawCalls();
}
