#pragma once
// The letter slots of the spelling panel, a view over the panel's widgets (SpellingBeeArea): the
// letters the character holds are its health and show as letter buttons and on the collected
// letters line; pressing a button adds its letter to the word being spelled.
//
// Slot i is LetterButtons[i] with LetterText[i]; slots beyond those lists are skipped. The count
// of letters held is LetterPick::LetterCount (shared state), which take() callers and
// loseNewest() keep.
#include <functional>
#include <vector>

#include "spelling/SpellingBeeArea.h"

namespace wr {

class LetterSlots {
public:
    // `firstLetterPlaced` is the owner's flag: false until the first letter joins the word, so
    // the word line may show a prompt until then. `placed` is the owner's record of the slots
    // whose letters are in the word, in order.
    LetterSlots(SpellingBeeArea& area, bool& firstLetterPlaced, std::vector<int>& placed)
        : area_(area), firstPlaced_(firstLetterPlaced), placed_(placed) {}

    // A letter taken: its button appears (pressing it runs `onPress`), its label shows the
    // letter in capitals and the collected line grows by it.
    void take(int slot, char letter, std::function<void()> onPress);
    // The letter of slot `slot` joins the word (in capitals); its button disappears.
    void place(char letter, int slot);
    // Shows the reset button once a letter has been placed.
    void showResetButton();
    // The button of the first of the `held` slots still offered whose letter is `letter` (any
    // case), or null.
    Button* offeredButton(char letter, int held) const;
    // The last letter placed leaves the word and its button is offered again; false when the
    // word is empty. The reset button goes once the word is empty.
    bool takeBack();
    // Every held letter is offered again and the word is cleared; the buttons keep their actions.
    void resetWord(int held);
    // A hurdle hit: the newest letter is lost (slot emptied, button hidden and unwired, the
    // letter shown falling). Returns false, changing nothing, when no letter is held.
    bool loseNewest();

private:
    SpellingBeeArea& area_;
    bool& firstPlaced_;
    std::vector<int>& placed_;
};

} // namespace wr
