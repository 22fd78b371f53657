/*
 * Names the folder's component types in one place; a new type needs its own add call here to reach
 * the registry.
 */
#include "spelling/SpellingComponents.h"

#include "platform/reflect/ComponentRegistry.h"
#include "spelling/DictionaryChecker.h"
#include "spelling/LetterAssigner.h"
#include "spelling/LetterPick.h"
#include "spelling/WordSearch.h"

namespace wr {

void registerSpellingComponents(ComponentRegistry& registry) {
    registry.add<DictionaryChecker>();
    registry.add<LetterAssigner>();
    registry.add<LetterPick>();
    registry.add<WordSearch>();
}

} // namespace wr
