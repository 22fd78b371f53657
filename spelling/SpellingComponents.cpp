#include "spelling/SpellingComponents.h"

#include "platform/reflect/ComponentRegistry.h"
#include "spelling/DictionaryChecker.h"
#include "spelling/LetterAssigner.h"
#include "spelling/LetterPick.h"

namespace wr {

void registerSpellingComponents(ComponentRegistry& registry) {
    registry.add<DictionaryChecker>("DictionaryChecker");
    registry.add<LetterAssigner>("LetterAssigner");
    registry.add<LetterPick>("LetterPick");
}

} // namespace wr
