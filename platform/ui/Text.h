/*
 * Holds the data of a text label and lists its fields for reflection; it does no drawing or layout
 * itself.
 */
#pragma once
#include <array>
#include <string>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

enum class TextAlign { Left = 0, Center = 1, Right = 2 };
// Written out by hand, so a new alignment has to be added here as well.
constexpr auto enumValues(TextAlign) {
    return std::array{TextAlign::Left, TextAlign::Center, TextAlign::Right};
}

// A text label: text, colour, size and an optional outline.
class Text final : public Component {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    float fontSize = 48;  // reference pixels
    bool outline = false;
    Color outlineColor{0, 0, 0, 1};
    TextAlign align = TextAlign::Center;
    bool bold = true;
    // Off by default, so a label lets a press through to what lies under it; when set, an enabled
    // label can be hit itself.
    bool raycastTarget = false;

    static void reflect(TypeBuilder<Text>& t) {
        t.field("text", &Text::text).field("color", &Text::color).field("fontSize", &Text::fontSize)
            .field("outline", &Text::outline).field("outlineColor", &Text::outlineColor)
            .field("align", &Text::align).field("bold", &Text::bold).field("raycastTarget", &Text::raycastTarget);
    }
};

} // namespace wr
