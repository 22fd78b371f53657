#pragma once
namespace wr {
class ComponentRegistry;
// Registers the spelling folder's component types.
void registerSpellingComponents(ComponentRegistry& registry);
} // namespace wr
