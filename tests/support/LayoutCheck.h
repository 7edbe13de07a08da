#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// Layout checks over whatever a scene shows on a screen of the given size, laid out against the
// 1280×720 reference: the pages' tests call them after setting every canvas to that size.
namespace LayoutCheck {

// Every object under a canvas by the order it is drawn in: canvases by sorting order (ties in
// hierarchy order), each canvas depth first.
inline std::unordered_map<const Object*, int> DrawOrder(Scene& scene) {
    std::vector<std::tuple<int, int, const Object*>> drawn;
    int preorder = 0;
    auto visit = [&](auto& self, const Transform& t, int sortingOrder) -> void {
        drawn.emplace_back(sortingOrder, preorder++, &t.gameObject());
        for (int i = 0; i < t.childCount(); ++i) self(self, *t.GetChild(i), sortingOrder);
    };
    for (Object* root : scene.roots()) {
        const Canvas* canvas = root->GetComponent<Canvas>();
        visit(visit, root->transform(), canvas ? canvas->sortingOrder : 0);
    }
    std::sort(drawn.begin(), drawn.end());
    std::unordered_map<const Object*, int> order;
    for (size_t i = 0; i < drawn.size(); ++i) order[std::get<2>(drawn[i])] = static_cast<int>(i);
    return order;
}

// What is in front of the player: the last shade drawn over the whole screen that takes the
// presses (a modal page's backdrop) and everything drawn after it; what is drawn before it lies
// dimmed behind and is neither read nor pressed. All of the screen when nothing covers it.
class Front {
public:
    Front(Scene& scene, int width, int height) : order_(DrawOrder(scene)) {
        for (Graphic* shade : scene.FindObjectsOfType<Graphic>()) {
            const auto* rect = shade->gameObject().GetComponent<RectTransform>();
            if (!shade->isActiveAndEnabled() || !shade->raycastTarget || shade->color.a < 0.3f || !rect) continue;
            const UIRect r = rect->screenRect();
            if (r.xMin > 0.5f || r.yMin > 0.5f || r.xMax < width - 0.5f || r.yMax < height - 0.5f) continue;
            const auto at = order_.find(&shade->gameObject());
            if (at != order_.end()) from_ = std::max(from_, at->second);
        }
    }
    bool Behind(const Object& object) const {
        const auto at = order_.find(&object);
        return at == order_.end() || at->second < from_;
    }

private:
    std::unordered_map<const Object*, int> order_;
    int from_ = 0;
};

// Every canvas of the scene laid out for a screen of that size.
inline void SetScreen(Scene& scene, int width, int height) {
    for (Canvas* canvas : scene.FindObjectsOfType<Canvas>()) canvas->SetScreenSize(width, height);
}

// Names of the page's buttons that break the rules, with the reason; "no buttons" when the
// page shows none.
inline std::string Misplaced(Scene& scene, int width, int height) {
    const float scale = Canvas::ScaleFactor(width, height, {1280, 720}, 1);
    std::string faults;
    int shown = 0;
    const Front front(scene, width, height);
    for (Button* button : scene.FindObjectsOfType<Button>()) {
        const auto* rect = button->gameObject().GetComponent<RectTransform>();
        if (!button->isActiveAndEnabled() || !button->interactable || !rect || front.Behind(button->gameObject())) continue;
        const UIRect r = rect->screenRect();
        const bool touches = r.xMax > 0 && r.xMin < static_cast<float>(width) && r.yMax > 0 &&
                             r.yMin < static_cast<float>(height);
        if (!touches) continue;  // waiting off the screen (the level cards either side)
        ++shown;
        if (r.xMin < -0.5f || r.yMin < -0.5f || r.xMax > width + 0.5f || r.yMax > height + 0.5f)
            faults += button->gameObject().name() + " runs off the screen; ";
        if (r.width() < 96 * scale - 0.5f || r.height() < 96 * scale - 0.5f)
            faults += button->gameObject().name() + " is smaller than a touch target; ";
    }
    return shown == 0 ? "no buttons" : faults;
}
// Texts that do not fit their box (a button's label with room to spare at each end), and
// pairs of texts whose letters would cross; "" when the page reads cleanly.
inline std::string Crowded(Scene& scene, int width, int height) {
    const float scale = Canvas::ScaleFactor(width, height, {1280, 720}, 1);
    const Font& font = *Font::Default();
    struct Shown {
        std::string name;
        UIRect ink;
        const Text* text;
    };
    std::vector<Shown> shown;
    std::string faults;
    const Front front(scene, width, height);
    for (Text* text : scene.FindObjectsOfType<Text>()) {
        const auto* rect = text->gameObject().GetComponent<RectTransform>();
        if (!text->isActiveAndEnabled() || text->text.empty() || text->color.a <= 0 || !rect ||
            front.Behind(text->gameObject()))
            continue;
        const UIRect box = rect->screenRect();
        if (box.xMax <= 0 || box.xMin >= static_cast<float>(width)) continue;  // a card waiting off the screen
        const float k = scale * rect->placement().scale.y;
        const Vector2 need = text->Measure(font) * k;
        const std::string name = text->gameObject().transform().parent()->gameObject().name() + "/" +
                                 text->gameObject().name() + " \"" + text->text + "\"";
        // A button's own label keeps a margin at each end.
        const Transform* up = text->gameObject().transform().parent();
        const bool label = up && up->gameObject().GetComponent<Button>() && !text->wrap;
        const float margin = label ? 12 * scale : 0;
        if (need.x > box.width() - 2 * margin + 0.5f || need.y > box.height() + 0.5f)
            faults += name + " does not fit its box; ";
        // Where the letters are: the needed size placed in the box by the alignment.
        const int a = static_cast<int>(text->alignment);
        const float fx = static_cast<float>(a % 3) * 0.5f, fy = static_cast<float>(a / 3) * 0.5f;
        const float w = std::min(need.x, box.width()), h = std::min(need.y, box.height());
        const float x0 = box.xMin + (box.width() - w) * fx, y0 = box.yMin + (box.height() - h) * fy;
        shown.push_back({name, {x0, y0, x0 + w, y0 + h}, text});
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const UIRect& a = shown[i].ink;
            const UIRect& b = shown[j].ink;
            if (std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin) > 1 &&
                std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin) > 1)
                faults += shown[i].name + " overlaps " + shown[j].name + "; ";
        }
    // Nor may a button lie over a text that is not its own; a cover over its whole card (a
    // lock) dims the card's texts on purpose.
    for (Button* button : scene.FindObjectsOfType<Button>()) {
        const auto* rect = button->gameObject().GetComponent<RectTransform>();
        const auto* face = button->gameObject().GetComponent<Graphic>();
        if (!button->isActiveAndEnabled() || !rect || !face || face->color.a <= 0.05f || front.Behind(button->gameObject()))
            continue;
        const UIRect b = rect->screenRect();
        const Transform* card = button->transform().parent();
        const auto* cardRect = card ? card->gameObject().GetComponent<RectTransform>() : nullptr;
        const bool cover = cardRect && std::abs(cardRect->screenRect().width() - b.width()) < 1 &&
                           std::abs(cardRect->screenRect().height() - b.height()) < 1;
        for (const Shown& t : shown) {
            bool own = false;
            for (const Transform* up = &t.text->transform(); up && !own; up = up->parent())
                own = up == &button->transform() || (cover && up == card);
            if (own) continue;
            if (std::min(b.xMax, t.ink.xMax) - std::max(b.xMin, t.ink.xMin) > 1 &&
                std::min(b.yMax, t.ink.yMax) - std::max(b.yMin, t.ink.yMin) > 1)
                faults += button->gameObject().name() + " lies over " + t.name + "; ";
        }
    }
    return faults;
}

}  // namespace LayoutCheck
