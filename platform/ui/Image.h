#pragma once
#include "platform/core/Vector2.h"
#include "platform/ui/Graphic.h"

// A coloured rectangle, optionally textured with a sprite, with rounded corners, a soft drop
// shadow (the panels' look) and a fill fraction (gauges, timers).
class Image : public Graphic {
public:
    // A region of a texture the game registered with the renderer (ids from 2 up; 0 means no
    // sprite). uvMin is the region's lower-left corner; with the engine's textures (row 0 at the
    // bottom) v grows upwards, as the canvas's y does.
    struct Sprite {
        int texture = 0;
        Vector2 uvMin{0, 0};
        Vector2 uvMax{1, 1};
    };
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    // fillOrigin values: Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top;
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    static constexpr int kOriginLeft = 0, kOriginRight = 1;
    static constexpr int kOriginBottom = 0, kOriginTop = 1;
    static constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;

    Sprite sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;       // 0..1, the part shown
    int fillOrigin = 0;         // where the fill starts (see above)
    bool fillClockwise = true;  // Radial360 only

    float cornerRadius = 0;     // reference pixels
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.35f};
    Vector2 shadowOffset{0, -6};  // reference pixels, y up (the default falls below)
    float shadowSoftness = 16;    // reference pixels over which the shadow fades out

    void Populate(UIDrawList& list, const DrawArgs& args) const override;
};
