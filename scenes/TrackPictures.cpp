/*
 * Makes an overhead picture of each track and offers it as a resource. Register only stores a
 * template per track; when one runs, it picks Render if the current runtime has a window renderer
 * set through UseRenderer, and Draw otherwise. Render builds the track's look in a private scene,
 * frames it with an orthographic camera and reads the pixels back. Draw colours each pixel by its
 * distance from the centre line. Both fit the track's bounds with the same margin and return a
 * clamped texture without mipmaps.
 */
#include "scenes/TrackPictures.h"

#include <algorithm>
#include <cmath>

#include "common/SceneNames.h"
#include "content/TrackPicture.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"
#include "platform/core/ResourceRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/ForwardRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screenshot.h"
#include "scenes/TrackBuilder.h"
#include "scenes/TrackCentreLine.h"

namespace {
// The current runtime's window renderer.
struct WindowRenderer {
    // A borrowed pointer: whoever sets it must clear it before the renderer is destroyed.
    ForwardRenderer* renderer = nullptr;
};
// Returns a reference, so UseRenderer can assign through the same accessor that the templates
// read.
ForwardRenderer*& windowRenderer() { return Runtime::currentState<WindowRenderer>().renderer; }

constexpr float kPicturePitch = 60;  // degrees the picture camera looks down
constexpr float kMargin = 1.12f;     // the view's size over the track's

struct TrackBounds {
    Vector3 low, high;
    Vector3 centre() const { return (low + high) * 0.5f; }
    float sizeX() const { return high.x - low.x; }
    float sizeZ() const { return high.z - low.z; }
};

// Needs a line with at least one sample, since it starts from the front one. Heights are flattened
// to 0, so the centre lies on the ground plane.
TrackBounds BoundsOf(const TrackCentreLine& line) {
    TrackBounds b{line.samples().front().position, line.samples().front().position};
    for (const TrackCentreLine::Sample& s : line.samples()) {
        b.low = {std::min(b.low.x, s.position.x), 0, std::min(b.low.z, s.position.z)};
        b.high = {std::max(b.high.x, s.position.x), 0, std::max(b.high.z, s.position.z)};
    }
    return b;
}
}  // namespace

std::string TrackPictures::ResourceName(int trackNumber) { return kResourcePrefix + SceneNames::Track(trackNumber); }

void TrackPictures::UseRenderer(ForwardRenderer* renderer) { windowRenderer() = renderer; }

void TrackPictures::Register(ResourceRegistry& resources) {
    for (int number = 1; number <= TrackData::kTrackCount; ++number)
        resources.RegisterTemplate(ResourceName(number), [number](Object& root) {
            const TrackLayout track = TrackData::Track(number);
            // The choice is made when the template runs, not when it is registered, so UseRenderer
            // may be called after Register.
            root.AddComponent<TrackPicture>()->picture = windowRenderer() ? Render(*windowRenderer(), track) : Draw(track);
        });
}

std::shared_ptr<Texture> TrackPictures::Render(ForwardRenderer& renderer, const TrackLayout& track, int width, int height) {
    // The picture's own scenes, so nothing of the game's shows in it and nothing of it stays.
    SceneManager scenes;
    // Capturing track by reference is enough because the scene manager is local and ends with this
    // call.
    scenes.Register("TrackPicture", [&track, width, height](Scene& scene) {
        TrackBuilder::BuildLook(scene, track);
        RenderSettings::Of(scene).fog = false;  // the camera stands far off

        // The track's long side runs across the picture: a track longer north to south is seen
        // from the west.
        const TrackBounds bounds = BoundsOf(TrackCentreLine(track.centreLine));
        const bool tall = bounds.sizeZ() > bounds.sizeX();
        const float across = tall ? bounds.sizeZ() : bounds.sizeX(), deep = tall ? bounds.sizeX() : bounds.sizeZ();
        const float pitch = kPicturePitch * MathUtil::Deg2Rad;
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        const Quaternion rotation = Quaternion::Euler(kPicturePitch, tall ? 90.0f : 0.0f, 0);
        Object* view = scene.CreateObject("PictureCamera");
        // Steps back 2000 m along the view direction, which puts the track's centre midway through
        // the 4000 m clip range. With an orthographic camera this distance doesn't change the
        // track's size.
        view->transform().SetPositionAndRotation(bounds.centre() - rotation * Vector3::forward() * 2000, rotation);
        auto* camera = view->AddComponent<Camera>();
        camera->orthographic = true;
        // Half the view's height, from whichever side needs more room. The depth is foreshortened
        // by the pitch: for 800 m across and 400 m deep at 16:9, depth needs 346 m and width 450
        // m, so the size is 1.12 * 0.5 * 450 = 252.
        camera->orthographicSize = kMargin * 0.5f * std::max(deep * std::sin(pitch), across / aspect);
        // Where the view reaches past the terrain, it shows more of the fields.
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::Tinted({0.36f, 0.6f, 0.24f}, track.timeOfDayTint);
        camera->nearClipPlane = 1;
        camera->farClipPlane = 4000;
    });
    scenes.LoadSceneNow("TrackPicture");
    // The scene must be loaded by now, and the pixels read straight afterwards, before anything
    // else draws over them.
    renderer.Render(scenes, width, height);

    // The screen's rows come from the top; the texture's from the bottom.
    const std::vector<std::uint8_t> rgba = ReadScreenPixels(width, height);
    auto texture = std::make_shared<Texture>(width, height, track.name);
    std::vector<Color> colours(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Texture row 0 takes the last screen row, 269 in a picture 270 high. Alpha is set to
            // 1 whatever was read back.
            const size_t from = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            colours[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = {
                rgba[from] / 255.0f, rgba[from + 1] / 255.0f, rgba[from + 2] / 255.0f, 1};
        }
    texture->SetPixels(colours);
    texture->mipmaps = false;
    texture->wrapMode = Texture::Wrap::Clamp;
    texture->Apply();
    return texture;
}

std::shared_ptr<Texture> TrackPictures::Draw(const TrackLayout& track, int width, int height) {
    const TrackCentreLine line(track.centreLine);
    const TrackBounds bounds = BoundsOf(line);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // Metres per pixel, so the whole track fits with a margin.
    const float scale = kMargin * std::max(bounds.sizeX() / static_cast<float>(width), bounds.sizeZ() * aspect / static_cast<float>(width));
    const Vector3 origin = bounds.centre() - Vector3{scale * static_cast<float>(width), 0, scale * static_cast<float>(height)} * 0.5f;

    // The road is drawn at least a few pixels wide, so a small picture still shows it.
    const float half = std::max(track.roadWidth * 0.5f + TrackBuilder::kShoulder, 2.5f * scale);
    // The edge line takes at least 0.8 of a pixel. At 2 m per pixel a 10 m road has half = 6 and
    // edge = 4.4.
    const float edge = half - std::max(TrackBuilder::kShoulder, 0.8f * scale);
    const TrackCentreLine::Sample start = line.At(0);
    const Color asphalt{0.24f, 0.24f, 0.26f}, lines{0.93f, 0.93f, 0.9f}, ochre{0.8f, 0.6f, 0.36f}, field{0.36f, 0.62f, 0.24f};

    auto texture = std::make_shared<Texture>(width, height, track.name);
    std::vector<Color> colours;
    colours.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Vector3 p = origin + Vector3{(static_cast<float>(x) + 0.5f) * scale, 0, (static_cast<float>(y) + 0.5f) * scale};
            // The verge finishes blending 38 m beyond the road's edge, so a search limit of 40 m
            // is enough: pixels farther out get the limit back and count as full field.
            const float d = line.DistanceTo(p, half + 40);
            Color c;
            if (d < edge) {
                // Distance along the driving direction from the first sample; the band reaches at
                // least one pixel to either side, so it shows at small sizes.
                const bool onStartLine = std::fabs(Vector3::Dot(p - start.position, start.forward)) < std::max(1.5f, scale);
                c = onStartLine ? ((x + y) % 2 ? lines : Color{0.08f, 0.08f, 0.08f}) : asphalt;
            } else if (d < half) {
                c = lines;
            } else {
                // Dusty verge by the road, fields and scrub farther out.
                const float green = std::clamp((d - half - 8) / 30, 0.0f, 1.0f) *
                                    (0.6f + 0.4f * MathUtil::PerlinNoise(p.x * 0.02f, p.z * 0.02f));
                // At 23 m beyond the edge the ramp is 0.5; a noise value of 0.5 scales it by 0.8,
                // giving 0.4 of the way from ochre to field.
                c = Color::Lerp(ochre, field, green);
            }
            colours.push_back(Color::Tinted(c, track.timeOfDayTint));
        }
    texture->SetPixels(colours);
    texture->mipmaps = false;
    texture->wrapMode = Texture::Wrap::Clamp;
    texture->Apply();
    return texture;
}
