/*
 * Edits UTF-8 text by whole code points, which it tells apart by their continuation bytes, and
 * takes or gives up the focus through the UI system.
 */
#include "platform/ui/InputField.h"

#include "platform/scene/Host.h"
#include "platform/ui/UISystem.h"

namespace wr {

namespace {

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

void InputField::onPointerDown(const PointerEvent&) { world().ui().focus(this); }

void InputField::onDisable() {
    if (focused) world().ui().focus(nullptr);
}

int InputField::characterCount() const {
    int n = 0;
    for (char c : text)
        if (!continuationByte(c)) ++n;
    return n;
}

void InputField::append(const std::string& utf8) {
    int count = characterCount();
    std::size_t i = 0;
    while (i < utf8.size()) {
        // Extends over the continuation bytes, so a code point is added whole or not at all.
        std::size_t end = i + 1;
        while (end < utf8.size() && continuationByte(utf8[end])) ++end;
        const bool control = static_cast<unsigned char>(utf8[i]) < 0x20 || utf8[i] == 0x7F;
        if (!control) {
            if (characterLimit > 0 && count >= characterLimit) return;
            text.append(utf8, i, end - i);
            ++count;
        }
        i = end;
    }
}

// Pops trailing continuation bytes, then the lead byte: a three-byte character takes two pops in
// the loop and one after it.
void InputField::eraseLast() {
    while (!text.empty() && continuationByte(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
}

} // namespace wr
