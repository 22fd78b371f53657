/*
 * Turns the player's touch on a pickup into a held letter. The trigger takes the current
 * LetterCount as the slot, hands slot and letter to LevelFlow, raises the count, plays the effects
 * and switches the pickup off. The slot is also kept in ParseLetter, because the button's action
 * runs later, when LetterCount has moved on.
 */
#include "spelling/LetterPick.h"

#include <cctype>
#include <string>

#include "audio/SoundManager.h"
#include "core/Constants.h"
#include "core/LevelFlow.h"
#include "platform/scene/Host.h"
#include "runner/ParticlesHandler.h"

namespace wr {

namespace {

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

} // namespace

void LetterPick::SetSpellLetter(char Letter) {
    SpellLetter = Letter;
    if (Text* label = SpellText.get()) label->text = std::string(1, upper(Letter));
}

void LetterPick::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(Constants::PlayerTag)) return;
    const int slot = LetterCount;
    ParseLetter = slot;
    fillSlot(slot);
    LetterCount = slot + 1;
    if (ParticlesHandler* particles = ParticlesHandler::Instance.get())
        particles->PlayLetterPickParticles(position(), LidColor);
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->PlayLetterPickSound(std::string(1, SpellLetter));
    switchOff();
}

void LetterPick::fillSlot(int slot) {
    // The action captures a Ref and resolves it on each press, so a press does nothing when the
    // Ref comes back empty.
    if (LevelFlow* flow = LevelFlow::Instance.get())
        flow->letterCollected(slot, SpellLetter, [pick = ref<LetterPick>()] {
            if (LetterPick* p = pick.get()) p->placeLetter();
        });
}

void LetterPick::switchOff() {
    if (Collider* collider = OtherCollider.get()) collider->setEnabled(false);
    else world().log().error("No OtherCollider Found");
    if (Object* body = ObjectToDisable.get()) body->setActive(false);
}

void LetterPick::placeLetter() {
    if (LevelFlow* flow = LevelFlow::Instance.get()) flow->letterPressed(SpellLetter, ParseLetter);
}

} // namespace wr
