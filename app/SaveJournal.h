#pragma once
// --save-journal FILE: every transaction the preference store is asked to take, written to FILE
// as it happens, one JSON object a line:
//   {"saving": {"Coins": 31, "Coins Pending": 0}}   before the transaction begins
//   {"saved": true}                                   once it committed (false: it did not)
// Each line is handed to the system with one write() before the store goes on, so a process
// killed at any moment leaves every line it wrote: the kill test (tools/killtest) reads it to know
// what the store had committed, and what it may have been committing, when the process died.
#include <filesystem>
#include <string>

namespace wr {

class PreferenceStore;

class SaveJournal {
public:
    SaveJournal() = default;
    ~SaveJournal();
    SaveJournal(const SaveJournal&) = delete;
    SaveJournal& operator=(const SaveJournal&) = delete;

    // Starts the file afresh; false with `error` when it cannot be made.
    bool open(const std::filesystem::path& file, std::string& error);
    // Writes the store's transactions from now on; the journal must outlive the store.
    void watch(PreferenceStore& prefs);

private:
    void writeLine(const std::string& line);
    int fd_ = -1;
};

} // namespace wr
