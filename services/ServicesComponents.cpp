/*
 * Hands each of the five component types included above to the given registry with one add call,
 * so a further type needs both its include and its line here.
 */
#include "services/ServicesComponents.h"

#include "platform/reflect/ComponentRegistry.h"
#include "services/AdOverlay.h"
#include "services/AdsManagerWrapper.h"
#include "services/LoopingFill.h"
#include "services/MetrixAnalytics.h"
#include "services/SplashScreen.h"

namespace wr {

void registerServicesComponents(ComponentRegistry& registry) {
    registry.add<SplashScreen>();
    registry.add<AdsManagerWrapper>();
    registry.add<MetrixAnalytics>();
    registry.add<AdOverlay>();
    registry.add<LoopingFill>();
}

} // namespace wr
