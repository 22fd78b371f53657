/*
 * Adds the UI component types to a registry, one add per type; a new component type in this folder
 * needs its own line here to be registered.
 */
#include "platform/ui/UIComponents.h"

#include "platform/reflect/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace wr {

void registerUIComponents(ComponentRegistry& registry) {
    registry.add<Canvas>();
    registry.add<UIRect>();
    registry.add<Text>();
    registry.add<Image>();
    registry.add<Button>();
    registry.add<Slider>();
    registry.add<InputField>();
    registry.add<GridLayout>();
}

} // namespace wr
