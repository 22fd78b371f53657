#pragma once
// The player's saved progress in the browser: the data folder (/data: the preference store and the
// local analytics store, the same SQLite files as on the desktop) lives in the browser's IndexedDB.
//
// The page (page.js) mounts /data on IndexedDB and loads it before the game starts. After every
// frame in which a file of it changed (a preference written, a purchase committed, reports
// written), the frame ends by starting a save of the changed files to IndexedDB, one save at a
// time, in one IndexedDB transaction (all changed files or none); the page saves again when it is
// hidden or closed. So a value is in the browser's storage a few milliseconds after the frame that
// wrote it, and survives a reload or a closed tab from then on.
//
// Storage refused (a private window that has no IndexedDB, a full quota): the game runs on with the
// folder in memory and says once, in the log and on the page, that progress will not be kept. A
// save that fails is tried again after the next frame; three failures in a row count as refused
// (and it goes on trying).
// Main thread only.
#include <string>

namespace wr {

class Log;

class WebStorage {
public:
    explicit WebStorage(Log& log) : log_(log) {}
    // Call after each frame.
    void afterFrame();

private:
    Log& log_;
    bool told_ = false;
};

} // namespace wr
