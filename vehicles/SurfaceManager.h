#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

// What a kind of ground does to a skidding wheel.
enum class SurfaceType { OnRoad = 0, OffRoad = 1 };

// A ground kind recognised by the terrain layer under the wheel. Fields in the scene data's order;
// each has a default, so a table names only the fields it sets.
struct TerrainSurface {
    std::string surfaceName{};               // for the author
    SurfaceType surfaceType = SurfaceType::OnRoad;
    std::string texture{};                   // name of the terrain layer's texture
    Ref<Object> skidParticle{};              // particle emitter template, optional
    std::shared_ptr<AudioClip> skidSound{};  // optional
    bool allowSkidmark = true;
    bool isPenaltySurface = false;
};

// A ground kind recognised by the surface physics material of the collider under the wheel.
struct MaterialSurface {
    std::string surfaceName{};               // for the author
    SurfaceType surfaceType = SurfaceType::OnRoad;
    std::string material{};                  // PhysicsMaterials name
    Ref<Object> skidParticle{};              // particle emitter template, optional
    std::shared_ptr<AudioClip> skidSound{};  // optional
    bool allowSkidmark = true;
    bool isPenaltySurface = false;
};

// The race scene's table of ground kinds, read by every wheel. One per race scene; without one
// the wheels do no surface work.
class SurfaceManager : public Component {
public:
    std::vector<TerrainSurface> terrainSurfaceTypes;
    std::vector<MaterialSurface> materialSurfaces;
};
