/*
 * Adds the economy components to the registry; a further component type of this folder needs its
 * own add line here.
 */
#include "economy/EconomyComponents.h"

#include "economy/CharacterSelection.h"
#include "economy/CoinsEffect.h"
#include "platform/reflect/ComponentRegistry.h"

namespace wr {

void registerEconomyComponents(ComponentRegistry& registry) {
    registry.add<CoinsEffect>();
    registry.add<CharacterSelection>();
}

} // namespace wr
