/*
 * Moves letters between the held slots and the word by changing the panel's widgets, which also
 * store the text. Taking a letter fills a slot, placing it hides the button and records the slot,
 * and taking back or resetting undoes that. These steps change placed_ and the spelling line
 * together, so that the line's last character belongs to the last recorded slot. A missing widget
 * is skipped and the remaining steps still run.
 */
#include "spelling/LetterSlots.h"

#include <cctype>
#include <string>

#include "spelling/LetterPick.h"

namespace wr {

namespace {

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

template <class T>
T* slotEntry(const std::vector<Ref<T>>& list, int slot) {
    // An index outside the list gives null just as an empty Ref does, so callers need only one
    // check.
    return slot >= 0 && slot < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(slot)].get() : nullptr;
}

std::string lastLetter(const std::string& letters) {
    return letters.empty() ? std::string() : letters.substr(letters.size() - 1);
}

void showDroppedLetter(Text& label, const std::string& letter) {
    label.text = letter;
    label.object().setActive(true);
}

} // namespace

void LetterSlots::take(int slot, char letter, std::function<void()> onPress) {
    if (Button* button = slotEntry(area_.LetterButtons, slot)) {
        button->object().setActive(true);
        button->onClick.addListener(std::move(onPress));
    }
    if (Text* label = slotEntry(area_.LetterText, slot)) label->text = std::string(1, upper(letter));
    if (Text* collected = area_.CollectedLetterText.get()) collected->text += upper(letter);
}

void LetterSlots::place(char letter, int slot) {
    Text* word = area_.SpellingText.get();
    if (!firstPlaced_) {
        if (word) word->text.clear();
        firstPlaced_ = true;
    }
    if (word) word->text += upper(letter);
    if (Button* button = slotEntry(area_.LetterButtons, slot)) button->object().setActive(false);
    placed_.push_back(slot);
}

Button* LetterSlots::offeredButton(char letter, int held) const {
    for (int i = 0; i < held; ++i) {
        Button* button = slotEntry(area_.LetterButtons, i);
        const Text* label = slotEntry(area_.LetterText, i);
        // A placed letter is passed over because its button is hidden: with "E" in slots 0 and 2
        // and slot 0 already placed, slot 2 is returned. Labels hold capitals, so the letter is
        // raised to match.
        if (button && label && button->object().activeSelf() && label->text.size() == 1 && label->text[0] == upper(letter))
            return button;
    }
    return nullptr;
}

bool LetterSlots::takeBack() {
    if (placed_.empty()) return false;
    const int slot = placed_.back();
    placed_.pop_back();
    if (Text* word = area_.SpellingText.get(); word && !word->text.empty()) word->text.pop_back();
    if (Button* button = slotEntry(area_.LetterButtons, slot)) button->object().setActive(true);
    if (placed_.empty())
        if (Object* reset = area_.ResetButton.get()) reset->setActive(false);
    return true;
}

void LetterSlots::showResetButton() {
    Object* reset = area_.ResetButton.get();
    if (reset && !reset->activeSelf()) reset->setActive(true);
}

void LetterSlots::resetWord(int held) {
    // Stops at the held count, since the buttons beyond it have no letter to offer.
    for (int i = 0; i < held; ++i)
        if (Button* button = slotEntry(area_.LetterButtons, i)) button->object().setActive(true);
    if (Text* word = area_.SpellingText.get()) word->text.clear();
    if (Object* reset = area_.ResetButton.get()) reset->setActive(false);
    placed_.clear();
}

bool LetterSlots::loseNewest() {
    if (LetterPick::LetterCount <= 0) return false;
    // Slots count from 0, so the lowered count is the newest slot: with 3 letters held it is slot
    // 2, which the next pickup then fills again.
    const int slot = --LetterPick::LetterCount;
    if (Text* label = slotEntry(area_.LetterText, slot)) label->text.clear();
    if (Button* button = slotEntry(area_.LetterButtons, slot)) {
        button->object().setActive(false);
        // Otherwise the next letter taken into this slot would add its action to the old one, and
        // a press would run both.
        button->onClick.removeAllListeners();
    }
    Text* collected = area_.CollectedLetterText.get();
    // Read before the collected line is shortened below, as the falling letter is copied from its
    // end.
    const std::string lost = collected ? lastLetter(collected->text) : std::string();
    Text* drop = area_.DropLeterObject.get();
    // A previous loss still showing: this one shows on the second label as well.
    if (drop && drop->object().activeSelf())
        if (Text* second = area_.SecondaryDropLeterObject.get()) showDroppedLetter(*second, lost);
    if (drop) showDroppedLetter(*drop, lost);
    if (collected && !collected->text.empty()) collected->text.pop_back();
    return true;
}

} // namespace wr
