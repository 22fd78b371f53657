#include "spelling/LetterPick.h"

#include <cctype>
#include <string>

#include "audio/SoundManager.h"
#include "core/Constants.h"
#include "core/GameManager.h"
#include "platform/scene/Host.h"
#include "runner/ParticlesHandler.h"

namespace wr {

namespace {

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

template <class T>
T* slotEntry(const std::vector<Ref<T>>& list, int slot) {
    return slot >= 0 && slot < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(slot)].get() : nullptr;
}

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
    GameManager* game = GameManager::Instance.get();
    if (!game) return;
    const SpellingBeeArea& area = game->SpellingBeeArea;
    if (Button* button = slotEntry(area.LetterButtons, slot)) {
        button->object().setActive(true);
        button->onClick.addListener([pick = ref<LetterPick>()] {
            if (LetterPick* p = pick.get()) p->placeLetter();
        });
    }
    if (Text* label = slotEntry(area.LetterText, slot)) label->text = std::string(1, upper(SpellLetter));
    if (Text* collected = area.CollectedLetterText.get()) collected->text += upper(SpellLetter);
}

void LetterPick::switchOff() {
    if (Collider* collider = OtherCollider.get()) collider->setEnabled(false);
    else world().log().error("No OtherCollider Found");
    if (Object* body = ObjectToDisable.get()) body->setActive(false);
}

void LetterPick::placeLetter() {
    GameManager* game = GameManager::Instance.get();
    if (!game) return;
    game->PlaceCharacter(SpellLetter, ParseLetter);
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->PlayButtonSound();
    Object* reset = game->SpellingBeeArea.ResetButton.get();
    if (reset && !reset->activeSelf()) reset->setActive(true);
}

} // namespace wr
