/*
 * Sets one bit per known name: layers 0 and 3 give binary 1001, and an empty list gives 0.
 */
#include "platform/physics/LayerMask.h"

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names)
        if (const int layer = Layers::NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return mask;
}
