// Building the word from the letter buttons of the spelling panel.
#include <cctype>

#include "core/GameManager.h"
#include "spelling/LetterPick.h"

namespace wr {

void GameManager::PlaceCharacter(char Character, int LetterIndex) {
    Text* word = SpellingBeeArea.SpellingText.get();
    // The label may show a prompt from the scene until the first letter is placed.
    if (!IsFirstLetterPlaced) {
        if (word) word->text.clear();
        IsFirstLetterPlaced = true;
    }
    if (word) word->text += static_cast<char>(std::toupper(static_cast<unsigned char>(Character)));
    const auto& buttons = SpellingBeeArea.LetterButtons;
    if (LetterIndex >= 0 && LetterIndex < static_cast<int>(buttons.size()))
        if (Button* button = buttons[static_cast<std::size_t>(LetterIndex)].get()) button->object().setActive(false);
}

// Every held letter is offered again; the buttons keep their click actions.
void GameManager::BtnResetWord() {
    const auto& buttons = SpellingBeeArea.LetterButtons;
    for (int i = 0; i < LetterPick::LetterCount && i < static_cast<int>(buttons.size()); ++i)
        if (Button* button = buttons[static_cast<std::size_t>(i)].get()) button->object().setActive(true);
    if (Text* word = SpellingBeeArea.SpellingText.get()) word->text.clear();
    if (Object* reset = SpellingBeeArea.ResetButton.get()) reset->setActive(false);
}

} // namespace wr
