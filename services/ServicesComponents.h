#pragma once
namespace wr {
class ComponentRegistry;
// Registers the component types of services/: start-up and consent, the ad manager and the
// overlay of a stand-in ad network, the analytics bridge.
void registerServicesComponents(ComponentRegistry& registry);
} // namespace wr
