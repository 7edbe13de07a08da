#pragma once
#include <vector>

#include "platform/core/Ref.h"

class Object;
class Scene;

// The garage's 3D set behind the menu pages: a warm workshop floor and back wall, a turntable
// under the displayed vehicle, the main camera and the sun. Every garage vehicle stands in a
// carousel frame; the shown one sits on the turntable (local x 4.42, y 0.2), the others wait
// out of sight below the floor (local y −5.64), where the vehicle page's carousel moves them.
class GarageStageBuilder {
public:
    static constexpr float kShownX = 4.42f, kShownY = 0.2f;  // carousel display position, local
    static constexpr float kHiddenY = -5.64f;                // carousel waiting position, local

    // Returns the display models, in garage order (the first on the turntable).
    static std::vector<Ref<Object>> Build(Scene& scene);
};
