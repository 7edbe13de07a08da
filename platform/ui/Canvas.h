#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/ui/UIRect.h"

// The root of a widget tree, usually on a root object. Its widgets are laid out in canvas units:
// reference pixels of a referenceResolution screen, y up, origin at the bottom-left corner.
//
// Scaling rule: a screen of W × H pixels shows the canvas at
//     scaleFactor = 2 ^ lerp(log2(W / refW), log2(H / refH), matchWidthOrHeight)
// screen pixels per canvas unit. matchWidthOrHeight 0 keeps the reference width across the
// screen, 1 (the default) keeps the reference height, values between blend the two. The canvas
// is then W / scaleFactor × H / scaleFactor units: with the default a wider phone (2400 × 1080,
// scale 1.5) gets a 1600 × 720 canvas, so corner-anchored widgets move apart and nothing shrinks.
//
// Canvases draw in order of sortingOrder (lower first, ties in hierarchy order), each over the
// ones before; a Canvas below another canvas's object is not a canvas of its own.
class Canvas : public Component {
public:
    Vector2 referenceResolution{1280, 720};  // reference pixels
    float matchWidthOrHeight = 1;            // 0 width … 1 height (see above)
    int sortingOrder = 0;

    static float ScaleFactor(int screenWidth, int screenHeight, Vector2 referenceResolution, float matchWidthOrHeight);
    // The canvas that an object's widgets belong to: the outermost Canvas on it or its ancestors
    // (enabled or not: a disabled canvas hides its whole tree), or null.
    static Canvas* Of(const Object& object);

    // The screen the canvas is laid out for; drawing and pointer handling set it. Until then
    // it is the reference resolution.
    void SetScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    float scaleFactor() const;
    Vector2 size() const;  // canvas units
    UIRect rect() const { return UIRect::FromPositionSize({0, 0}, size()); }

    // Screen pixels (top-left origin, y down) to canvas units (bottom-left origin, y up) and back.
    Vector2 ScreenToCanvas(Vector2 screen) const;
    Vector2 CanvasToScreen(Vector2 canvas) const;
    // The same rectangle in screen pixels (yMin its top edge).
    UIRect CanvasToScreen(const UIRect& canvas) const;

private:
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
};
