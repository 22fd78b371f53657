#pragma once
// The letter slots of the spelling panel, a view over the panel's widgets (SpellingBeeArea): the
// letters the character holds are its health and show as letter buttons and on the collected
// letters line; pressing a button adds its letter to the word being spelled.
//
// Slot i is LetterButtons[i] with LetterText[i]; slots beyond those lists are skipped. The count
// of letters held is LetterPick::LetterCount (shared state), which take() callers and
// loseNewest() keep.
#include <functional>

#include "spelling/SpellingBeeArea.h"

namespace wr {

class LetterSlots {
public:
    // `firstLetterPlaced` is the owner's flag: false until the first letter joins the word, so
    // the word line may show a prompt until then.
    LetterSlots(SpellingBeeArea& area, bool& firstLetterPlaced) : area_(area), firstPlaced_(firstLetterPlaced) {}

    // A letter taken: its button appears (pressing it runs `onPress`), its label shows the
    // letter in capitals and the collected line grows by it.
    void take(int slot, char letter, std::function<void()> onPress);
    // The letter of slot `slot` joins the word (in capitals); its button disappears.
    void place(char letter, int slot);
    // Shows the reset button once a letter has been placed.
    void showResetButton();
    // Every held letter is offered again and the word is cleared; the buttons keep their actions.
    void resetWord(int held);
    // A hurdle hit: the newest letter is lost (slot emptied, button hidden and unwired, the
    // letter shown falling). Returns false, changing nothing, when no letter is held.
    bool loseNewest();

private:
    SpellingBeeArea& area_;
    bool& firstPlaced_;
};

} // namespace wr
