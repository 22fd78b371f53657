#pragma once
namespace wr {
class ComponentRegistry;
// Registers the audio folder's component types.
void registerSoundComponents(ComponentRegistry& registry);
} // namespace wr
