/*
 * Holds a value within a range and moves the fill and handle to show it. Pointer presses and drags
 * become values in FollowPointer, and every change goes through Apply, which limits the value,
 * updates the visuals and then calls the listeners.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/core/MathUtil.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICallbacks.h"

void Slider::SetValue(float value) { Apply(value, true); }

void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }

float Slider::normalizedValue() const { return MathUtil::InverseLerp(minValue, maxValue, value_); }

void Slider::OnEnable() {
    Apply(value_, false);  // the range may have been set after the value
}

void Slider::Pressed(const PointerEventData& e) { FollowPointer(e); }

void Slider::Dragged(const PointerEventData& e) { FollowPointer(e); }

void Slider::FollowPointer(const PointerEventData& e) {
    const RectTransform* rect = rectTransform();
    if (!rect) return;
    const UIRect r = rect->rect();
    // On a rectangle from x = 100 to 300, a pointer at 150 is a quarter of the way, so a range of
    // 0 to 10 gives 2.5, or 2 with wholeNumbers.
    SetValue(MathUtil::Lerp(minValue, maxValue, MathUtil::InverseLerp(r.xMin, r.xMax, e.position.x)));
}

void Slider::Apply(float value, bool notify) {
    // Sorted because std::clamp needs low <= high; minValue may be the larger one, which makes the
    // slider run backwards.
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    if (wholeNumbers) value = static_cast<float>(MathUtil::RoundToInt(value));
    const bool changed = value != value_;
    value_ = value;
    UpdateVisuals();
    if (changed && notify) InvokeAll(onValueChanged, value_);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0, fill->anchorMin.y};
        fill->anchorMax = {n, fill->anchorMax.y};
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {n, handle->anchorMin.y};
        handle->anchorMax = {n, handle->anchorMax.y};
    }
}
