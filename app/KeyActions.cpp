/*
 * Turns keys into the clicks and edits a player could make on screen. A focused text field comes
 * first for Enter, Backspace and typing; without one, Enter looks for a button and the other two
 * go to the game manager, if there is one. Escape looks for a button whether or not a field has
 * the focus.
 */
#include "app/KeyActions.h"

#include "game/GameManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UISystem.h"
#include "platform/world/World.h"

namespace wr {

namespace {

// An inactive object hides its whole subtree from the search, whereas a disabled button is only
// passed over and its children are still searched. An object is tested before its children.
Object* findButton(Object& o, const std::string& op) {
    if (!o.activeInHierarchy()) return nullptr;
    if (auto* b = o.getComponent<Button>(); b && b->enabled() && b->interactable)
        for (const auto& call : b->onClick.calls)
            if (call.method == op) return &o;
    // Later children are drawn on top: prefer them.
    for (auto it = o.children().rbegin(); it != o.children().rend(); ++it)
        if (auto* f = findButton(**it, op)) return f;
    return nullptr;
}

} // namespace

bool clickButtonWiredTo(World& world, const std::vector<std::string>& operations) {
    // Operations form the outer loop, so preference beats drawing order: with buttons for
    // btnResume and btnPause both on screen, Escape clicks btnResume even if the other lies on
    // top. The first match ends the search and its click decides the result.
    for (const auto& op : operations)
        for (auto it = world.roots().rbegin(); it != world.roots().rend(); ++it)
            if (Object* b = findButton(**it, op)) return world.ui().click(*b);
    return false;
}

void pressEscape(World& world) {
    clickButtonWiredTo(world, {"btnResume", "HidePanel", "btnBack", "btnPause", "btnMainMenu"});
}

void pressEnter(World& world) {
    if (world.ui().focusedField()) {
        world.ui().submit();
        return;
    }
    clickButtonWiredTo(world, {"BtnSearchWord", "StartGame", "BtnCheckWord", "NextLevel", "Retry", "btnResume", "Btn_Play", "btnNext"});
}

void pressBackspace(World& world) {
    if (world.ui().focusedField()) world.ui().backspace();
    else if (GameManager* game = GameManager::Instance.get()) game->takeBackLetter();
}

void typeText(World& world, const std::string& utf8) {
    if (world.ui().focusedField()) {
        world.ui().typeText(utf8);
        return;
    }
    // Only plain English letters pass. Every byte of a longer UTF-8 character lies outside both
    // ranges, so "é1a" types just the a.
    if (GameManager* game = GameManager::Instance.get())
        for (char c : utf8)
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) game->typeLetter(c);
}

} // namespace wr
