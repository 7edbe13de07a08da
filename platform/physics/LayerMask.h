#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/core/Layers.h"

// Sets of layers as bit masks (bit n = layer n), for ray casts.
class LayerMask {
public:
    static constexpr std::uint32_t Everything = 0xFFFFFFFFu;
    // Every layer except "Ignore Raycast".
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << Layers::IgnoreRaycast);

    // The mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};
