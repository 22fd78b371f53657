#pragma once
namespace wr {
class ComponentRegistry;
// Registers every component type of the engine layer.
void registerPlatformComponents(ComponentRegistry& registry);
} // namespace wr
