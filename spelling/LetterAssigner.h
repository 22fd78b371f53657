#pragma once
// One per level: hands the level's letters to its pickups when the level starts, resets the
// letter count and gives the game manager the hint word.
#include <string>
#include <vector>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/reflect/FieldTraits.h"
#include "spelling/LetterPick.h"

namespace wr {

class LetterAssigner : public Component {
public:
    std::vector<char> SpellLetters;
    std::vector<Ref<LetterPick>> LetterPickers;
    std::string Word = "smart";

    void onStart() override;

    static void reflect(TypeBuilder<LetterAssigner>& t) {
        t.field("SpellLetters", &LetterAssigner::SpellLetters)
            .field("LetterPickers", &LetterAssigner::LetterPickers)
            .field("Word", &LetterAssigner::Word);
    }
};

} // namespace wr
