#pragma once
namespace wr {
class ComponentRegistry;
// Registers the runner folder's component types.
void registerRunnerComponents(ComponentRegistry& registry);
} // namespace wr
