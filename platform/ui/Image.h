#pragma once
#include <array>
#include <string>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial = 3 };
constexpr auto enumValues(FillMethod) {
    return std::array{FillMethod::None, FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial};
}

// An image: a sprite (a built-in shape or a picture by name), a colour and a fill amount.
class Image final : public Component {
public:
    std::string sprite = "RoundedRect";
    Color color{1, 1, 1, 1};
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::None;
    float cornerRadius = 24;
    bool raycastTarget = true;

    static void reflect(TypeBuilder<Image>& t) {
        t.field("sprite", &Image::sprite).field("color", &Image::color).field("fillAmount", &Image::fillAmount)
            .field("fillMethod", &Image::fillMethod).field("cornerRadius", &Image::cornerRadius)
            .field("raycastTarget", &Image::raycastTarget);
    }
};

} // namespace wr
