#pragma once
#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

class RectTransform;

// A value between minValue and maxValue picked by pressing or dragging across the slider's own
// rectangle, left (minValue) to right (maxValue). fillRect stretches from the left to the value;
// handleRect sits on it (both are anchored by the slider, inside their parents).
class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;  // values are rounded to whole numbers (halves to even)
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    std::vector<std::function<void(float)>> onValueChanged;

    float value() const { return value_; }
    // Clamps (and rounds with wholeNumbers); listeners hear only real changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // Where the value lies between minValue and maxValue, 0..1.
    float normalizedValue() const;

    void OnEnable() override;

protected:
    void Pressed(const PointerEventData& e) override;
    void Dragged(const PointerEventData& e) override;

private:
    void Apply(float value, bool notify);
    void FollowPointer(const PointerEventData& e);
    void UpdateVisuals();
    float value_ = 0;
};
