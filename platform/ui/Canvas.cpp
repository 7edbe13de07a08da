/*
 * Converts between screen pixels and canvas units. Both directions divide or multiply by the same
 * scaleFactor, recomputed on each call from the last SetScreenSize, so a new screen size or
 * reference resolution takes effect at once.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"

float Canvas::ScaleFactor(int screenWidth, int screenHeight, Vector2 reference, float match) {
    // A minimised window reports 0 × 0; keep the factor finite and positive.
    const float w = static_cast<float>(std::max(screenWidth, 1)), h = static_cast<float>(std::max(screenHeight, 1));
    // Blending logarithms averages the ratios as factors: with ratios 2 and 1 and match 0.5 the
    // result is 2^0.5, about 1.41, not 1.5.
    const float logWidth = std::log2(w / std::max(reference.x, 1.0f));
    const float logHeight = std::log2(h / std::max(reference.y, 1.0f));
    return std::exp2(MathUtil::Lerp(logWidth, logHeight, match));
}

Canvas* Canvas::Of(const Object& object) {
    Canvas* found = nullptr;
    // The walk goes on to the root instead of stopping at the first canvas, so the outermost one
    // wins.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

void Canvas::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

float Canvas::scaleFactor() const { return ScaleFactor(screenWidth_, screenHeight_, referenceResolution, matchWidthOrHeight); }

Vector2 Canvas::size() const {
    const float k = scaleFactor();
    return {static_cast<float>(screenWidth_) / k, static_cast<float>(screenHeight_) / k};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
    const float k = scaleFactor();
    // At scale 1.5 on a 1080 pixel high screen, (300, 180) becomes (200, 600).
    return {screen.x / k, (static_cast<float>(screenHeight_) - screen.y) / k};
}

Vector2 Canvas::CanvasToScreen(Vector2 canvas) const {
    const float k = scaleFactor();
    return {canvas.x * k, static_cast<float>(screenHeight_) - canvas.y * k};
}

UIRect Canvas::CanvasToScreen(const UIRect& r) const {
    // The y axis flips, so the canvas yMax gives the top edge and yMin stays the smaller value.
    const Vector2 topLeft = CanvasToScreen(Vector2{r.xMin, r.yMax});
    const Vector2 bottomRight = CanvasToScreen(Vector2{r.xMax, r.yMin});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}
