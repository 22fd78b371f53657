/*
 * Maps a pointer's x to a value between minValue and maxValue; the pointer calls pass valueAt's
 * result to setValue, which clamps, stores and notifies.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/ui/PointerEvent.h"
#include "platform/ui/UIRect.h"

namespace wr {

void Slider::setValue(float v) {
    const float before = value;
    setValueWithoutNotify(v);
    // Compared after clamping, so dragging on past an end does not invoke the event again.
    if (value != before) onValueChanged.invoke(value);
}

void Slider::setValueWithoutNotify(float v) {
    // Ordered first because std::clamp needs lo <= hi, while minValue may be the larger of the
    // two.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    value = std::clamp(v, lo, hi);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return (value - minValue) / (maxValue - minValue);
}

float Slider::valueAt(Vec2 canvasPoint) const {
    const UIRect* rect = getComponent<UIRect>();
    if (!rect) return value;
    const Rect r = rect->canvasRect();
    const float t = r.w > 0 ? std::clamp((canvasPoint.x - r.x) / r.w, 0.0f, 1.0f) : 0.0f;
    // With minValue 10 and maxValue 0, a quarter of the way across gives 10 + 0.25 * -10 = 7.5.
    return minValue + t * (maxValue - minValue);
}

void Slider::onPointerDown(const PointerEvent& e) {
    dragging_ = true;
    setValue(valueAt(e.position));
}

void Slider::onPointerUp(const PointerEvent&) { dragging_ = false; }

void Slider::onDrag(const PointerEvent& e) {
    if (dragging_) setValue(valueAt(e.position));
}

} // namespace wr
