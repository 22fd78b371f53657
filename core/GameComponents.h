#pragma once
namespace wr {
class ComponentRegistry;
// Registers every component type of the game (each folder registers its own).
void registerGameComponents(ComponentRegistry& registry);
} // namespace wr
