#pragma once
#include <memory>
#include <string>

#include "content/TrackData.h"

class ForwardRenderer;
class ResourceRegistry;
class Texture;

// Pictures of the tracks for the menus: an angled overhead view drawn by the real renderer when
// the game has a window, or a map of the road drawn in software when it has none.
class TrackPictures {
public:
    static constexpr int kWidth = 480, kHeight = 270;  // pixels, 16:9
    static constexpr const char* kResourcePrefix = "TrackPictures/";

    // The resource name of a track's picture: "TrackPictures/Track01" ...
    static std::string ResourceName(int trackNumber);

    // Registers "TrackPictures/TrackNN" for every track: a template whose root carries a
    // TrackPicture, drawn the first time the resource is loaded.
    static void Register(ResourceRegistry& resources);
    // The renderer of the game's window, which draws the current runtime's pictures while it
    // lives; null (the default, and when the window closes) draws them in software.
    static void UseRenderer(ForwardRenderer* renderer);

    // The track seen from high above its south side (its west side when it is longer north to
    // south), drawn by the renderer into the lower-left width × height pixels of its back buffer
    // and read back. Needs the renderer's OpenGL context current and a back buffer at least that
    // big.
    static std::shared_ptr<Texture> Render(ForwardRenderer& renderer, const TrackLayout& track, int width = kWidth,
                                           int height = kHeight);
    // The road seen straight from above on the ground's colours, with the start line; no
    // graphics needed.
    static std::shared_ptr<Texture> Draw(const TrackLayout& track, int width = kWidth, int height = kHeight);
};
