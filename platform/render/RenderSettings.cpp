/*
 * Of reuses the scene's settings or adds default ones, so repeated calls share one object; Find
 * never adds any.
 */
#include "platform/render/RenderSettings.h"

#include <memory>

RenderSettings& RenderSettings::Of(Scene& scene) {
    if (auto* existing = scene.GetSystem<RenderSettings>()) return *existing;
    return *static_cast<RenderSettings*>(scene.AddSystem(std::make_unique<RenderSettings>()));
}

const RenderSettings* RenderSettings::Find(const Scene& scene) { return scene.GetSystem<RenderSettings>(); }
