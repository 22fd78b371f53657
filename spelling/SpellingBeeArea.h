#pragma once
// The spelling panel's widgets, held by the game manager. A record: no behaviour of its own.
// Letter slot i is the pair LetterButtons[i] / LetterText[i].
#include <vector>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace wr {

struct SpellingBeeArea {
    Ref<Object> SpellingPanel;
    Ref<Text> SpellingText;
    Ref<Text> GuessResultText;
    std::vector<Ref<Button>> LetterButtons;
    std::vector<Ref<Text>> LetterText;
    Ref<Text> CollectedLetterText;
    Ref<Text> DropLeterObject;
    Ref<Text> SecondaryDropLeterObject;
    Ref<Object> ResetButton;

    static void reflect(TypeBuilder<SpellingBeeArea>& t) {
        t.field("SpellingPanel", &SpellingBeeArea::SpellingPanel)
            .field("SpellingText", &SpellingBeeArea::SpellingText)
            .field("GuessResultText", &SpellingBeeArea::GuessResultText)
            .field("LetterButtons", &SpellingBeeArea::LetterButtons)
            .field("LetterText", &SpellingBeeArea::LetterText)
            .field("CollectedLetterText", &SpellingBeeArea::CollectedLetterText)
            .field("DropLeterObject", &SpellingBeeArea::DropLeterObject)
            .field("SecondaryDropLeterObject", &SpellingBeeArea::SecondaryDropLeterObject)
            .field("ResetButton", &SpellingBeeArea::ResetButton);
    }
};

} // namespace wr
