#pragma once
namespace wr {
class ComponentRegistry;
// Registers this folder's component types.
void registerAudioComponents(ComponentRegistry& registry);
} // namespace wr
