#include "platform/ui/UIComponents.h"

#include "platform/reflect/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace wr {

void registerUIComponents(ComponentRegistry& registry) {
    registry.add<Canvas>("Canvas");
    registry.add<UIRect>("UIRect");
    registry.add<Text>("Text");
    registry.add<Image>("Image");
    registry.add<Button>("Button");
    registry.add<Slider>("Slider");
    registry.add<InputField>("InputField");
}

} // namespace wr
