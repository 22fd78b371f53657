#pragma once
// A one-line text input field: a press focuses it; typed text goes to the focused field.
// characterLimit counts characters (UTF-8 code points), not bytes.
#include <string>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace wr {

class InputField final : public Component {
public:
    std::string text;
    std::string placeholder = "Type here";
    int characterLimit = 0;  // 0: no limit
    Event onEndEdit{EventArg::Kind::Text};  // gets the text when editing ends (submit)
    bool focused = false;

    void onPointerDown(const PointerEvent&) override;
    void onDisable() override;

    // Appends typed text up to the limit; line breaks and other control characters are dropped.
    void append(const std::string& utf8);
    // Removes the last character.
    void eraseLast();
    int characterCount() const;

    static void reflect(TypeBuilder<InputField>& t) {
        t.field("text", &InputField::text).field("placeholder", &InputField::placeholder)
            .field("characterLimit", &InputField::characterLimit).field("onEndEdit", &InputField::onEndEdit);
    }
};

} // namespace wr
