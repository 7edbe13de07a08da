/*
 * Collect picks the outermost active canvases, sorts them and has Visit walk each tree depth first
 * into one shared list. Placement, clip and alpha are handed down from parent to child, so what a
 * widget changes affects its own subtree and not its siblings.
 */
#include "platform/ui/CanvasWalker.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"

namespace {
void Visit(Object& object, Canvas& canvas, const RectTransform::Placement& parent, const UIRect& parentClip, float alpha,
           std::vector<UIElement>& out) {
    if (!object.activeSelf() || object.destroyed()) return;
    RectTransform::Placement placement = parent;
    // The canvas object fills the whole canvas, even if it carries a RectTransform.
    if (&object == &canvas.gameObject())
        placement = {canvas.rect(), {1, 1}};
    else if (const RectTransform* rect = object.GetComponent<RectTransform>())
        placement = rect->Place(parent);
    UIRect clip = parentClip;
    // The clip is cut before the element is added, so a mask also clips its own object.
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->enabled()) clip = clip.Intersect(placement.rect);
    if (const Animator* animator = object.GetComponent<Animator>(); animator && animator->enabled()) alpha *= animator->alpha();
    out.push_back({&object, &canvas, placement, clip, alpha});
    for (Transform* child : object.transform().children()) Visit(child->gameObject(), canvas, placement, clip, alpha, out);
}
}  // namespace

std::vector<UIElement> CanvasWalker::Collect(const std::vector<const Scene*>& scenes, int screenWidth, int screenHeight) {
    std::vector<Canvas*> canvases;
    for (const Scene* scene : scenes)
        for (Object* object : scene->AllObjects()) {
            Canvas* canvas = object->GetComponent<Canvas>();
            // A canvas nested in another is skipped here because its widgets are visited with the
            // outer tree, and listing it would add them twice.
            if (canvas && canvas->enabled() && object->activeInHierarchy() && Canvas::Of(*object) == canvas)
                canvases.push_back(canvas);
        }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    std::vector<UIElement> out;
    for (Canvas* canvas : canvases) {
        // The size must be set first, since canvas->rect() on the next line is computed from it.
        canvas->SetScreenSize(screenWidth, screenHeight);
        Visit(canvas->gameObject(), *canvas, {canvas->rect(), {1, 1}}, canvas->rect(), 1, out);
    }
    return out;
}
