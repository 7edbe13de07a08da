#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/ui/UIRect.h"

class Canvas;

// Where a widget sits in its parent's rectangle. The parent rectangle is that of the nearest
// ancestor with a RectTransform, or the whole canvas when the canvas object comes first.
//
// anchorMin and anchorMax are fractions of the parent rectangle (0, 0 bottom-left; 1, 1
// top-right); equal anchors pin the widget to a point, different ones stretch it with the parent.
// sizeDelta is the widget's size minus the anchors' span, and pivot (fractions of the widget) is
// the point placed at anchoredPosition from the anchors' reference point.
//
// One source of truth for the offset: anchoredPosition IS the x and y of the object's Transform
// local position (z is ignored), so Tween::MoveLocal slides a widget and the race code's
// "local position x = 300" moves it. The Transform's local scale (x, y) scales the widget about
// its pivot, children included. Rotation about z turns the drawing about the pivot (children
// included) but not the layout or pointer hits.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};  // reference pixels

    // A laid-out rectangle and the scale its contents are drawn at (the product of the local
    // scales from the canvas down, this widget's included).
    struct Placement {
        UIRect rect;                // canvas units
        Vector2 scale{1, 1};
    };

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // Edges relative to the anchors: offsetMin from the lower-left anchor to the lower-left
    // corner, offsetMax from the upper-right anchor to the upper-right corner (sizes unscaled).
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);
    // Anchors at the parent's corners with the given insets (reference pixels, positive inwards).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // This widget laid out in the given parent placement.
    Placement Place(const Placement& parent) const;
    // Laid out from the canvas down, for the canvas's current screen size.
    Placement placement() const;
    UIRect rect() const { return placement().rect; }
    // The rectangle in screen pixels (yMin its top edge); the canvas rect without a canvas.
    UIRect screenRect() const;
    Canvas* canvas() const;
};
