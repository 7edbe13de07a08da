#pragma once
#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRect.h"

class Canvas;
class Object;
class Scene;

// One widget object as the interface sees it in a frame.
struct UIElement {
    Object* object = nullptr;
    Canvas* canvas = nullptr;
    RectTransform::Placement placement;  // canvas units; the parent's for an object without RectTransform
    UIRect clip;                         // canvas units: the canvas, cut by the RectMasks above
    float alpha = 1;                     // product of the Animator alphas from the canvas down
};

// The walk that drawing and pointer hits share, so what a player sees is what a press hits.
class CanvasWalker {
public:
    // Lays every canvas of the scenes out for the screen and lists its objects in drawing order:
    // canvases by sortingOrder (ties in scene, then hierarchy order), then each canvas's objects
    // in hierarchy order, a parent before its children. Inactive objects and everything below
    // them, destroyed objects and disabled canvases are left out.
    static std::vector<UIElement> Collect(const std::vector<const Scene*>& scenes, int screenWidth, int screenHeight);
};
