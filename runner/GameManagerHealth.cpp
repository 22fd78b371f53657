// The hurdle hit: the letters held are the character's health, and each hit takes the newest one.
#include "core/Constants.h"
#include "core/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Host.h"
#include "platform/services/Vibration.h"
#include "spelling/LetterPick.h"

namespace wr {

namespace {

std::string lastLetter(const std::string& letters) { return letters.empty() ? std::string() : letters.substr(letters.size() - 1); }

void showDroppedLetter(Text& label, const std::string& letter) {
    label.text = letter;
    label.object().setActive(true);
}

} // namespace

void GameManager::UpdatePlayerHealth(Animator* HurdleAnimator) {
    world().vibration().vibrate(100);
    Constants::IsStumbling = true;
    playCharacterState(Constants::StumbleAnimation);
    // No letters left: this hit ends the game. Returning here also keeps LetterCount from going
    // below zero.
    if (LetterPick::LetterCount <= 0) {
        if (HurdleAnimator) HurdleAnimator->setEnabled(false);
        GameOver();
        return;
    }
    // The lowered count is also the index of the newest letter: with 3 held it becomes 2, and slot
    // 2 is emptied. Either list may be shorter than the count, hence the separate bounds checks.
    const int slot = --LetterPick::LetterCount;
    ::wr::SpellingBeeArea& area = SpellingBeeArea;
    if (slot < static_cast<int>(area.LetterText.size()))
        if (Text* label = area.LetterText[static_cast<std::size_t>(slot)].get()) label->text.clear();
    if (slot < static_cast<int>(area.LetterButtons.size()))
        if (Button* button = area.LetterButtons[static_cast<std::size_t>(slot)].get()) {
            button->object().setActive(false);
            // Drops the lost letter's calls so they don't stay on the button.
            button->onClick.removeAllListeners();
        }
    Text* collected = area.CollectedLetterText.get();
    // Read before the pop_back at the end: "CAT" gives "T" here and is left as "CA".
    const std::string lost = collected ? lastLetter(collected->text) : std::string();
    Text* drop = area.DropLeterObject.get();
    // A previous loss still showing: this one shows on the second label as well.
    if (drop && drop->object().activeSelf())
        if (Text* second = area.SecondaryDropLeterObject.get()) showDroppedLetter(*second, lost);
    // Must follow the activeSelf test above; switching the label on earlier would make every loss
    // look like a second one.
    if (drop) showDroppedLetter(*drop, lost);
    if (collected && !collected->text.empty()) collected->text.pop_back();
}

} // namespace wr
