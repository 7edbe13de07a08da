#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Texture.h"

// A track's picture for the level cards and the track panel; the resource "TrackPictures/<scene>"
// carries one.
class TrackPicture : public Component {
public:
    std::shared_ptr<Texture> picture;  // 16:9, row 0 at the bottom
};
