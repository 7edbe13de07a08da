/*
 * Computes a widget's rectangle in canvas units from its anchors, pivot, sizeDelta and the
 * Transform's local position and scale. placement() gathers the chain of RectTransforms up to the
 * canvas, then runs Place() from the outermost one inwards, each result serving as the parent of
 * the next. Nothing is cached, so a moved ancestor shows in the next call, and each call pays for
 * the whole chain.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
// A divisor near zero gives 0, so a parent scaled to nothing yields an empty size instead of
// infinities.
float SafeDivide(float a, float b) { return b > 1e-6f || b < -1e-6f ? a / b : 0; }
}  // namespace

Vector2 RectTransform::anchoredPosition() const {
    const Vector3& p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    const Vector3& p = transform().localPosition();
    transform().SetLocalPosition({position.x, position.y, p.z});
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta, pivot); }

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta, Vector2::one() - pivot); }

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    sizeDelta = max - min;
    // Must follow the sizeDelta line, because the pivot's place is measured with the new size.
    SetAnchoredPosition(min + Mul(sizeDelta, pivot));
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // Right and top change sign because offsets grow rightwards and upwards. Insets of 10 left and
    // 30 right give sizeDelta.x = -40 and, with pivot 0.5, position x = 10 - 20 = -10.
    SetOffsets({left, bottom}, {-right, -top});
}

RectTransform::Placement RectTransform::Place(const Placement& parent) const {
    const UIRect& p = parent.rect;
    const Vector2 parentSize = p.size();
    // The parent's size is brought back to reference pixels so that sizeDelta can be added before
    // scaling. A parent 200 wide at scale 2 counts as 100; anchors 0 to 1 with sizeDelta -20 and
    // local scale 1 give (100 - 20) * 2 = 160.
    const Vector2 unscaledParent{SafeDivide(parentSize.x, parent.scale.x), SafeDivide(parentSize.y, parent.scale.y)};
    const Vector2 lowAnchor = p.min() + Mul(anchorMin, parentSize);
    const Vector2 highAnchor = p.min() + Mul(anchorMax, parentSize);
    const Vector2 reference = lowAnchor + Mul(highAnchor - lowAnchor, pivot);
    // The offset uses the parent's scale only: this widget's own scale acts about the pivot and
    // must not move it.
    const Vector2 pivotPoint = reference + Mul(anchoredPosition(), parent.scale);

    const Vector3& local = transform().localScale();
    const Vector2 scale = Mul(parent.scale, {local.x, local.y});
    const Vector2 size = Mul(Mul(anchorMax - anchorMin, unscaledParent) + sizeDelta, scale);
    const Vector2 min = pivotPoint - Mul(pivot, size);
    return {UIRect::FromPositionSize(min, size), scale};
}

RectTransform::Placement RectTransform::placement() const {
    // Collect the widgets from here up to the canvas, then lay them out downwards.
    std::vector<const RectTransform*> chain{this};
    Placement placement;
    const Canvas* root = canvas();
    placement.rect = root ? root->rect() : UIRect::FromPositionSize({0, 0}, {1280, 720});
    if (root && &root->gameObject() == &gameObject()) return placement;  // the canvas object is the canvas
    // Ancestors without a RectTransform are skipped, so their own position and scale have no
    // effect on the layout.
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        const Object& o = t->gameObject();
        if (root && o.GetComponent<Canvas>() == root) break;
        if (const RectTransform* r = o.GetComponent<RectTransform>()) chain.push_back(r);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) placement = (*it)->Place(placement);
    return placement;
}

UIRect RectTransform::screenRect() const {
    const Canvas* root = canvas();
    return root ? root->CanvasToScreen(rect()) : rect();
}

Canvas* RectTransform::canvas() const { return Canvas::Of(gameObject()); }
