#pragma once
// A horizontal slider: pressing or dragging on it sets the value from the pointer's x across its
// rectangle; onValueChanged gets the value (once per change).
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace wr {

class Slider final : public Component {
public:
    float value = 1.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    Event onValueChanged{EventArg::Kind::Number};
    Color fillColor{0.3f, 0.8f, 0.4f, 1};
    Color backgroundColor{0.15f, 0.15f, 0.2f, 0.8f};

    // Sets the value (clamped); invokes onValueChanged when it changes.
    void setValue(float v);
    // Sets it without the event (for code that shows a saved value).
    void setValueWithoutNotify(float v);
    float normalizedValue() const;

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    // Called by the UI while the pointer that pressed it moves.
    void onDrag(const PointerEvent& e);
    void onDisable() override { dragging_ = false; }

    static void reflect(TypeBuilder<Slider>& t) {
        t.field("value", &Slider::value).field("minValue", &Slider::minValue).field("maxValue", &Slider::maxValue)
            .field("onValueChanged", &Slider::onValueChanged).field("fillColor", &Slider::fillColor)
            .field("backgroundColor", &Slider::backgroundColor);
    }

private:
    // The value under a canvas point: its x across the slider's rectangle, left = minValue.
    float valueAt(Vec2 canvasPoint) const;
    bool dragging_ = false;
};

} // namespace wr
