#pragma once
// What keys do beyond steering: Esc pauses or goes back, Enter presses the screen's main button.
// Both press a button that is on screen, found by the operation it is wired to, in order of
// preference, so keys and fingers always do the same thing.
#include <string>
#include <vector>

namespace wr {

class World;

// Clicks the first active, interactable button wired to one of the operations; false if none.
bool clickButtonWiredTo(World& world, const std::vector<std::string>& operations);
void pressEscape(World& world);
void pressEnter(World& world);

} // namespace wr
