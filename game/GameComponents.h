#pragma once
namespace wr {
class ComponentRegistry;
// Registers every component type of the game: this folder's own (the level flow) and, through
// each subsystem folder's registration, theirs.
void registerGameComponents(ComponentRegistry& registry);
// Only this folder's types (tests that build a world of a few subsystems).
void registerFlowComponents(ComponentRegistry& registry);
} // namespace wr
