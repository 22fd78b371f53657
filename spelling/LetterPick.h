#pragma once
// A letter pickup on the track. Taking it puts its letter into the next free letter slot of the
// spelling panel, whose button then places the letter in the word.
#include "core/SharedState.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"
#include "platform/reflect/FieldTraits.h"

namespace wr {

class LetterPick : public Component {
public:
    Color LidColor{1, 1, 1, 1};
    Ref<Object> ObjectToDisable;
    char SpellLetter = 'A';
    Ref<Text> SpellText;
    Ref<Collider> OtherCollider;
    // Letters collected and still held in this level; also the next free letter slot.
    static inline int& LetterCount = sharedState().LetterCount;
    int ParseLetter = 0;  // the slot this pickup's letter went into

    void SetSpellLetter(char Letter);
    void onTriggerEnter(Collider& other) override;

    static void reflect(TypeBuilder<LetterPick>& t) {
        t.field("LidColor", &LetterPick::LidColor)
            .field("ObjectToDisable", &LetterPick::ObjectToDisable)
            .field("SpellLetter", &LetterPick::SpellLetter)
            .field("SpellText", &LetterPick::SpellText)
            .field("OtherCollider", &LetterPick::OtherCollider);
    }

private:
    void fillSlot(int slot);
    void switchOff();
    // The click action of the slot's button.
    void placeLetter();
};

} // namespace wr
