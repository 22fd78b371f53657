#pragma once
// What keys do beyond steering: Esc pauses or goes back, Enter presses the screen's main button
// (both press a button that is on screen, found by the operation it is wired to, in order of
// preference, so keys and fingers always do the same thing). Typed text goes to the focused text
// field; with none, on the spelling panel, each typed letter presses the first offered letter
// button showing it, and Backspace takes the last placed letter back.
#include <string>
#include <vector>

namespace wr {

class World;

// Clicks the first active, interactable button wired to one of the operations; false if none.
bool clickButtonWiredTo(World& world, const std::vector<std::string>& operations);
void pressEscape(World& world);
void pressEnter(World& world);
void pressBackspace(World& world);
void typeText(World& world, const std::string& utf8);

} // namespace wr
