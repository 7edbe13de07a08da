/*
 * Routes pointer events, typed text and edit keys to components in the interface. A press is
 * tested against the elements CanvasWalker collects, climbs to an object with a handler and is
 * remembered in presses_ by pointer id; later moves and the release look it up there and go to
 * that same object. Text and keys skip the hit test and go straight to the selection, which a
 * press or Select sets. Press targets and the selection are held as Ref and tested before use,
 * because callbacks may destroy objects. The screen size must be set to the one drawn, or hits
 * miss the visible widgets.
 */
#include "platform/ui/UIEventSystem.h"

#include <algorithm>

#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalker.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Selectable.h"

namespace {
bool HasHandler(const Object& object) {
    for (const auto& c : object.components())
        if (c->alive() && c->enabled() && dynamic_cast<const PointerHandler*>(c.get())) return true;
    return false;
}

// Calls f on every enabled handler of the object, with the event as the object's canvas sees it.
template <class F>
void Deliver(Object& object, const PointerEvent& event, F f) {
    PointerEventData data{event.pointerId, event.position, event.position};
    // Without a canvas the position stays in screen pixels.
    if (const Canvas* canvas = Canvas::Of(object)) data.position = canvas->ScreenToCanvas(event.position);
    std::vector<Ref<Component>> handlers;  // a handler may add components, or destroy some
    for (const auto& c : object.components())
        if (dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(c.get());
    // Tested right before each call, since an earlier handler in this loop may have destroyed or
    // disabled this one.
    for (const Ref<Component>& c : handlers)
        if (c && c->isActiveAndEnabled()) f(*dynamic_cast<PointerHandler*>(c.get()), data);
}
}  // namespace

void UIEventSystem::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

Object* UIEventSystem::Raycast(const std::vector<const Scene*>& scenes, Vector2 screenPosition) const {
    const std::vector<UIElement> elements = CanvasWalker::Collect(scenes, screenWidth_, screenHeight_);
    for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
        // Converted per element, because elements of different canvases may be scaled differently;
        // clip and placement are both in canvas units.
        const Vector2 p = e->canvas->ScreenToCanvas(screenPosition);
        if (!e->clip.Contains(p) || !e->placement.rect.Contains(p)) continue;
        for (const Graphic* g : e->object->GetComponents<Graphic>())
            if (g->enabled() && g->raycastTarget) return e->object;
    }
    return nullptr;
}

Object* UIEventSystem::HandlerAt(const Scenes& scenes, Vector2 screenPosition, bool& hit) const {
    Object* target = Raycast(scenes, screenPosition);
    hit = target != nullptr;
    const Canvas* canvas = target ? Canvas::Of(*target) : nullptr;
    // The canvas's own object is still asked before the climb stops, so a handler above the canvas
    // gets nothing. A null result with hit true means the press landed on something that has no
    // handler.
    for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent()) {
        if (HasHandler(t->gameObject())) return &t->gameObject();
        if (canvas && &t->gameObject() == &canvas->gameObject()) break;
    }
    return nullptr;
}

bool UIEventSystem::Pointer(SceneManager& scenes, const PointerEvent& event) {
    const std::vector<Scene*> live = scenes.liveScenes();
    return Pointer(Scenes(live.begin(), live.end()), event);
}

bool UIEventSystem::Pointer(const Scene& scene, const PointerEvent& event) { return Pointer(Scenes{&scene}, event); }

bool UIEventSystem::Pointer(const Scenes& scenes, const PointerEvent& event) {
    auto held = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointerId == event.pointerId; });
    switch (event.type) {
        case PointerEvent::Type::Down: {
            if (held != presses_.end()) {  // the up was lost: end that press first
                // Copied and erased before any handler runs, so pressCount() no longer includes it
                // during OnPointerUp. The old target gets its up at the new press's position, and
                // no click.
                const Press old = *held;
                presses_.erase(held);
                Release(old, event, false, scenes);
            }
            bool hit = false;
            Object* target = HandlerAt(scenes, event.position, hit);
            Selectable* selectable = target ? target->GetComponent<Selectable>() : nullptr;
            // Done before the return for a miss, so pressing empty space, or a widget that is not
            // interactable, clears the selection.
            Select(selectable && selectable->IsInteractable() ? selectable : nullptr);
            if (!hit) return false;
            // Stored even when target is null, so that the moves and the release of a swallowed
            // press are also reported as taken.
            presses_.push_back({event.pointerId, target});
            if (target) Deliver(*target, event, [](PointerHandler& h, const PointerEventData& d) { h.OnPointerDown(d); });
            return true;
        }
        case PointerEvent::Type::Move: {
            // A pointer that holds no press is not tracked, so plain hovering reaches no handler.
            if (held == presses_.end()) return false;
            Object* target = held->target.get();
            if (target && target->activeInHierarchy())
                Deliver(*target, event, [](PointerHandler& h, const PointerEventData& d) { h.OnDrag(d); });
            return true;
        }
        case PointerEvent::Type::Up:
        case PointerEvent::Type::Cancel: {
            if (held == presses_.end()) return false;
            // Copied because the erase invalidates held, and Release still needs the target.
            const Press press = *held;
            presses_.erase(held);
            Release(press, event, event.type == PointerEvent::Type::Up, scenes);
            return true;
        }
    }
    return false;
}

void UIEventSystem::Release(const Press& press, const PointerEvent& event, bool mayClick, const Scenes& scenes) {
    Object* target = press.target.get();
    if (!target || !target->activeInHierarchy()) return;
    Deliver(*target, event, [](PointerHandler& h, const PointerEventData& d) { h.OnPointerUp(d); });
    bool hit = false;
    // OnPointerUp may have destroyed the object, so the Ref is asked again. The comparison is
    // between handler objects, not graphics: pressing a button's label and releasing on its
    // background still clicks, as both climb to the button.
    if (mayClick && press.target && HandlerAt(scenes, event.position, hit) == press.target.get())
        Deliver(*target, event, [](PointerHandler& h, const PointerEventData& d) { h.OnPointerClick(d); });
}

void UIEventSystem::TextInput(const std::string& utf8Text) {
    // A selection that is inactive or disabled stays selected but receives no input.
    if (Selectable* s = selected_.get(); s && s->isActiveAndEnabled()) s->OnTextInput(utf8Text);
}

void UIEventSystem::KeyInput(EditKey key) {
    if (Selectable* s = selected_.get(); s && s->isActiveAndEnabled()) s->OnEditKey(key);
}

Selectable* UIEventSystem::selected() const { return selected_.get(); }

void UIEventSystem::Select(Selectable* selectable) {
    if (selected_.get() == selectable) return;
    Selectable* old = selected_.get();
    // Changed before the callbacks, so selected() already returns the new one inside OnDeselect.
    selected_ = selectable;
    if (old) old->OnDeselect();
    if (selectable) selectable->OnSelect();
}
