#pragma once
#include "platform/core/Color.h"
#include "platform/core/Scene.h"

// A scene's light and air: ambient light, distance fog and the sky the cameras clear to. Each
// scene carries its own (created with defaults on first use) and it goes away with the scene; the
// renderer uses the active scene's.
class RenderSettings : public SceneSystem {
public:
    // This scene's settings, created with the defaults below when the scene has none yet.
    static RenderSettings& Of(Scene& scene);
    // This scene's settings, or null when it never asked for any.
    static const RenderSettings* Find(const Scene& scene);

    Color ambientLight{0.45f, 0.45f, 0.5f};  // added to the sun on every lit surface

    bool fog = true;
    Color fogColor{0.86f, 0.84f, 0.78f};  // usually the horizon colour, so far things melt into the sky
    float fogStartDistance = 150;         // world units from the camera where fog begins
    float fogEndDistance = 700;           // where it hides everything

    Color skyColor{0.42f, 0.64f, 0.9f};         // overhead
    Color skyHorizonColor{0.86f, 0.84f, 0.78f};  // at and below the horizon

    void FixedStep(float) override {}
};
