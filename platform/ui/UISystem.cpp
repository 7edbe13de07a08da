/*
 * Builds a frame's draw list from the elements CanvasWalker collects in drawing order. For each
 * element the rectangle and clip are converted from canvas units to screen pixels, each visible
 * graphic appends its vertices with its tint, and Turn then rotates just those vertices. The
 * overloads for one scene and for a SceneManager only gather scenes for the last one, which does
 * the work.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalker.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace {
// Rounds outwards so that partly covered pixels are kept: 10.2 to 19.5 becomes x 10 and width 10.
// A rectangle off the screen gets width or height 0, which BuildDrawList skips.
UIDrawList::ClipRect ToClipRect(const UIRect& screen, int width, int height) {
    const int x0 = std::max(0, static_cast<int>(std::floor(screen.xMin)));
    const int y0 = std::max(0, static_cast<int>(std::floor(screen.yMin)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(screen.xMax)));
    const int y1 = std::min(height, static_cast<int>(std::ceil(screen.yMax)));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The state tint of the Selectable (on the object or above it, up to the canvas) that targets g.
Color TintOf(const Graphic& g, const UIElement& e) {
    // The nearest match wins, and the canvas's own object is still searched before the loop ends.
    for (const Transform* t = &e.object->transform(); t; t = t->parent()) {
        for (const Selectable* s : t->gameObject().GetComponents<Selectable>())
            if (s->enabled() && s->target() == &g) return s->currentTint();
        if (&t->gameObject() == &e.canvas->gameObject()) break;
    }
    return Color::white();
}

// Turns what an element drew by the z rotation of its object and of every ancestor up to the
// canvas, each about its own pivot (the interface is flat, so x and y rotations are ignored).
// Layout and pointer hits stay unturned.
void Turn(UIDrawList& list, size_t first, const UIElement& e) {
    if (first == list.vertices.size()) return;
    // Innermost first: the pivots come from unturned rectangles, so each must be applied before
    // the turns of the ancestors above it carry the vertices away.
    for (const Transform* t = &e.object->transform(); t; t = t->parent()) {
        if (&t->gameObject() == &e.canvas->gameObject()) break;
        const float degrees = t->localEulerAngles().z;
        const RectTransform* rect = t->gameObject().GetComponent<RectTransform>();
        if (degrees == 0 || !rect) continue;
        const UIRect r = rect->screenRect();
        // The pivot counts up from the bottom while screen y counts down, so pivot.y 0 is yMax.
        const float px = r.xMin + rect->pivot.x * r.width(), py = r.yMax - rect->pivot.y * r.height();
        const float c = std::cos(degrees * MathUtil::Deg2Rad), s = std::sin(degrees * MathUtil::Deg2Rad);
        // Counter-clockwise on the screen, whose y points down.
        for (size_t i = first; i < list.vertices.size(); ++i) {
            UIDrawList::Vertex& v = list.vertices[i];
            const float dx = v.x - px, dy = v.y - py;
            // At 90° a vertex 10 to the right of the pivot ends 10 above it: dx = 10, dy = 0 gives
            // y = py - 10.
            v.x = px + c * dx + s * dy;
            v.y = py - s * dx + c * dy;
        }
    }
}
}  // namespace

// font_ is dereferenced without a check elsewhere, so it must not be null.
UISystem::UISystem(std::shared_ptr<const Font> font) : font_(font ? std::move(font) : Font::BuiltIn()) {}

UIDrawList UISystem::BuildDrawList(const Scene& scene, int screenWidth, int screenHeight) const {
    return BuildDrawList(std::vector<const Scene*>{&scene}, screenWidth, screenHeight);
}

UIDrawList UISystem::BuildDrawList(SceneManager& scenes, int screenWidth, int screenHeight) const {
    const std::vector<Scene*> live = scenes.liveScenes();
    return BuildDrawList(std::vector<const Scene*>(live.begin(), live.end()), screenWidth, screenHeight);
}

UIDrawList UISystem::BuildDrawList(const std::vector<const Scene*>& scenes, int screenWidth, int screenHeight) const {
    UIDrawList list;
    list.screenWidth = screenWidth;
    list.screenHeight = screenHeight;
    list.fontAtlas = font_->atlas();
    for (const UIElement& e : CanvasWalker::Collect(scenes, screenWidth, screenHeight)) {
        Graphic::DrawArgs args;
        args.rect = e.canvas->CanvasToScreen(e.placement.rect);
        args.pixelsPerUnit = e.placement.scale.y * e.canvas->scaleFactor();
        args.clip = ToClipRect(e.canvas->CanvasToScreen(e.clip), screenWidth, screenHeight);
        args.font = font_.get();
        if (args.clip.width == 0 || args.clip.height == 0) continue;
        // Marks where this element's vertices start, so Turn leaves those of earlier elements
        // alone. All graphics of the object turn together.
        const size_t first = list.vertices.size();
        for (const Graphic* g : e.object->GetComponents<Graphic>()) {
            if (!g->enabled()) continue;
            // Set afresh for each graphic, as args is shared and the fade below would otherwise
            // add up.
            args.tint = TintOf(*g, e);
            args.tint.a *= e.alpha;
            if (args.tint.a <= 0) continue;
            g->Populate(list, args);
        }
        Turn(list, first, e);
    }
    return list;
}
