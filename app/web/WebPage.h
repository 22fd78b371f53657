#pragma once
// What the game tells the page it runs in (app/web/page.js, which defines the other side under
// Module.page): the first frame is drawn, the bot's report, a notice for the player, the game
// quit, a link to open. Main thread only.
#include <string>

namespace wr::page {

// The first frame is on the canvas (the page notes the time).
void firstFrameDrawn();
// The bot's report as JSON text (the page keeps it as window.wordrunnerReport).
void report(const std::string& json);
// A line for the player, shown on the page for a few seconds (and in the browser's console).
void notice(const std::string& text);
// The game asked to quit: the page goes back to its menu page.
void quit();
// Opens an address in a new tab (window.open); false when the browser refused (a pop-up blocker).
bool openUrl(const std::string& url);
// The page's problem with the saved progress once (storage refused or full), else empty; each
// problem is given once.
std::string takeStorageProblem();
// Starts saving the data folder to the browser's storage when a file in it changed since the
// last save (one save at a time; a change during a save is saved after it).
void saveIfChanged();

} // namespace wr::page
