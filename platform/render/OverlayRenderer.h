#pragma once
#include "platform/core/Component.h"

// Something drawn over every camera's picture in screen space, such as a full-screen fade (the
// interface's canvases have a pass of their own, UIOverlayPass, drawn after every overlay).
// After the cameras, the renderer calls DrawOverlay on each enabled overlay of an active object
// in the live scenes, in order of sortingOrder (lower first), with the viewport covering the
// whole screen, depth testing off and alpha blending on.
class OverlayRenderer : public Component {
public:
    int sortingOrder = 0;
    // width and height: the screen in pixels.
    virtual void DrawOverlay(int width, int height) = 0;
};
