#pragma once
#include <functional>
#include <memory>

#include "platform/core/Color.h"

class Object;
struct Material;

// The three-wheeler's body over its wheels, the same on the player's rickshaws, their garage
// models and the computer racers' rickshaw: a rounded-off tub, the handlebar nose, the canopy on
// two pillars and a headlight, in the vehicle's frame.
class RickshawBody {
public:
    enum class Part { Tub, Nose, Canopy, Frame, Headlight };
    static constexpr Color kFrame{0.1f, 0.1f, 0.1f};        // pillars, and a plain nose
    static constexpr Color kHeadlight{1, 0.95f, 0.7f};

    // The material each part wears; name is the part's object name.
    using Dress = std::function<std::shared_ptr<Material>(Part part, const char* name)>;

    // Adds the parts to root, in a fixed order.
    static void Build(Object& root, const Dress& dress);
};
