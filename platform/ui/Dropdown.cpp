/*
 * Keeps a selected index with its caption and, on a click, builds a temporary list of buttons
 * under the canvas. Choosing an item goes through SetValue and then Hide, while a click beside the
 * list just hides it. Show and Hide meet in list_, which holds the root object of the open list.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICallbacks.h"

void Dropdown::SetValue(int index) { Apply(index, true); }

void Dropdown::SetValueWithoutNotify(int index) { Apply(index, false); }

void Dropdown::Apply(int index, bool notify) {
    // With no options the upper bound is still 0, keeping the clamp range valid; with three
    // options, index 7 becomes 2.
    index = std::clamp(index, 0, std::max(static_cast<int>(options.size()) - 1, 0));
    const bool changed = index != value_;
    value_ = index;
    RefreshShownValue();
    // Handlers run last, so they already see the new value and caption.
    if (changed && notify) InvokeAll(onValueChanged, value_);
}

void Dropdown::RefreshShownValue() {
    // The bound check gives an empty caption when there are no options or the list was shortened
    // below value_.
    if (Text* caption = captionText.get())
        caption->text = value_ < static_cast<int>(options.size()) ? options[static_cast<size_t>(value_)] : std::string();
}

void Dropdown::OnEnable() { RefreshShownValue(); }

// The list hangs under the canvas rather than under this object, so it has to be closed
// explicitly.
void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnDestroy() { Hide(); }

void Dropdown::Clicked(const PointerEventData&) {
    if (expanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    Canvas* canvas = Canvas::Of(gameObject());
    const RectTransform* own = rectTransform();
    if (expanded() || !canvas || !own) return;
    Scene& scene = *gameObject().scene();
    const UIRect me = own->rect();
    // The click handlers hold this reference and test it, since the dropdown may be gone by the
    // time one runs.
    const Ref<Dropdown> self(this);

    // The click catcher covers the canvas and is its last child, so the list draws over
    // everything and a click beside it only closes it.
    Object* catcher = scene.CreateObject("Dropdown List", &canvas->gameObject().transform());
    catcher->AddComponent<RectTransform>()->Stretch();
    catcher->AddComponent<Image>()->color = Color::clear();
    catcher->AddComponent<Button>()->onClick.push_back([self] {
        if (self) self->Hide();
    });

    Object* panel = scene.CreateObject("Options", &catcher->transform());
    auto* panelRect = panel->AddComponent<RectTransform>();
    const float height = itemHeight * static_cast<float>(options.size());
    // Opens upward only when the list does not fit below but fits above: with yMin 100, yMax 150,
    // height 240 and a 720 unit canvas, the bottom would be at -140 and the top at 390, so it goes
    // up. If neither side fits, it goes down.
    const bool below = me.yMin - height >= 0 || me.yMax + height > canvas->size().y;
    panelRect->anchorMin = panelRect->anchorMax = {0, 0};
    panelRect->pivot = below ? Vector2{0, 1} : Vector2{0, 0};
    panelRect->sizeDelta = {me.width(), height};
    panelRect->SetAnchoredPosition(below ? me.min() : Vector2{me.xMin, me.yMax});
    auto* panelImage = panel->AddComponent<Image>();
    panelImage->color = listColor;
    panelImage->shadow = true;

    const int fontSize = captionText ? captionText->fontSize : 28;
    for (size_t i = 0; i < options.size(); ++i) {
        Object* item = scene.CreateObject("Item " + std::to_string(i) + ": " + options[i], &panel->transform());
        auto* itemRect = item->AddComponent<RectTransform>();
        itemRect->anchorMin = {0, 1};
        itemRect->anchorMax = {1, 1};
        itemRect->pivot = {0.5f, 1};
        itemRect->sizeDelta = {-8, itemHeight - 4};
        // Each item is 4 units shorter than its slot and starts 2 lower, leaving a gap of 4
        // between neighbours.
        itemRect->SetAnchoredPosition({0, -itemHeight * static_cast<float>(i) - 2});
        item->AddComponent<Image>()->color = static_cast<int>(i) == value_ ? selectedItemColor : itemColor;
        const int index = static_cast<int>(i);
        item->AddComponent<Button>()->onClick.push_back([self, index] {
            if (!self) return;
            // Choosing the current option again closes the list without running onValueChanged.
            self->SetValue(index);
            self->Hide();
        });
        Object* label = scene.CreateObject("Label", &item->transform());
        label->AddComponent<RectTransform>()->Stretch(16, 0, 16, 0);
        auto* text = label->AddComponent<Text>();
        text->text = options[i];
        text->fontSize = fontSize;
        text->alignment = TextAnchor::MiddleLeft;
        text->color = itemTextColor;
    }
    list_ = catcher;
}

// Also called when no list is open, as from OnDisable, so list_ can be null here.
void Dropdown::Hide() {
    Object::Destroy(list_.get());
    list_.reset();
}
