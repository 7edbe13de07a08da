#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

class Object;
class Text;

// A choice of one option from a list. A click opens the list on top of the whole canvas, below
// the drop-down (or above it when there is no room below); a click on an option picks it, a click
// anywhere else closes the list unchanged.
class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    Ref<Text> captionText;  // shows the chosen option
    float itemHeight = 56;  // reference pixels per option in the open list
    Color listColor{0.12f, 0.12f, 0.14f, 0.96f};
    Color itemColor{0.2f, 0.2f, 0.23f, 1};
    Color selectedItemColor{1, 0.6f, 0.1f, 1};  // the chosen option in the list
    Color itemTextColor = Color::white();
    std::vector<std::function<void(int)>> onValueChanged;

    int value() const { return value_; }
    // Picks an option index (clamped to the options); listeners hear only real changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    // Shows options[value] in captionText (call after changing options).
    void RefreshShownValue();

    bool expanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();
    // The open list's root object (a full-canvas click catcher holding the options), or null.
    Object* list() const { return list_.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void Clicked(const PointerEventData&) override;

private:
    void Apply(int index, bool notify);
    int value_ = 0;
    Ref<Object> list_;
};
