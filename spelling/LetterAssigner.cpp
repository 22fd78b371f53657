/*
 * Pairs letters with pickups by index at level start, logs each letter that has no pickup and
 * passes the word on to LevelFlow.
 */
#include "spelling/LetterAssigner.h"

#include <string>

#include "core/LevelFlow.h"
#include "platform/scene/Host.h"

namespace wr {

void LetterAssigner::onStart() {
    // The count is shared state, so an old value would become the first pickup's slot.
    LetterPick::LetterCount = 0;
    for (std::size_t i = 0; i < SpellLetters.size(); ++i) {
        LetterPick* pick = i < LetterPickers.size() ? LetterPickers[i].get() : nullptr;
        if (pick) pick->SetSpellLetter(SpellLetters[i]);
        else
            world().log().error("LetterAssigner on '" + object().name + "': no pickup in LetterPickers[" +
                                std::to_string(i) + "] for letter " + std::string(1, SpellLetters[i]));
    }
    if (LevelFlow* flow = LevelFlow::Instance.get()) flow->setWordToType(Word);
}

} // namespace wr
