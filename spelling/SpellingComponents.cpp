#include "spelling/SpellingComponents.h"

#include "platform/reflect/ComponentRegistry.h"
#include "spelling/DictionaryChecker.h"
#include "spelling/LetterAssigner.h"
#include "spelling/LetterPick.h"

namespace wr {

void registerSpellingComponents(ComponentRegistry& registry) {
    registry.add<DictionaryChecker>();
    registry.add<LetterAssigner>();
    registry.add<LetterPick>();
}

} // namespace wr
