/*
 * Loads the word list on a worker thread and answers lookups from it on the main thread. LoadJSon
 * starts the worker, whose result travels through the future pending_ into datalist and index_.
 * finishLoad is the one place that takes that result. Both the task posted by the worker and
 * findEntry or dictionary call it, so a lookup made early waits for the load instead of giving a
 * false "not found". Searches from the tool go through search and WordExists to the same findEntry
 * that IsWordAvailable uses.
 */
#include "spelling/DictionaryChecker.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/app/MainThreadQueue.h"
#include "platform/io/JsonTableReader.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Host.h"

namespace wr {

namespace {

// ASCII only: a locale must not turn the bytes of a UTF-8 letter into others.
std::string lowerCase(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Bytes outside a to z pass unchanged, so an accented UTF-8 letter stays intact but is not
// capitalised.
std::string upperCase(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The file of a text resource: Assets/Resources/<name>.json, else .txt, as Resources::loadText finds it.
std::optional<std::filesystem::path> textResourceFile(Resources& resources, const std::string& name) {
    for (const char* extension : {".json", ".txt"}) {
        std::optional<std::filesystem::path> path = resources.resourcePath(name, extension);
        std::error_code ec;
        // The error_code overload keeps a failed file check from throwing; the loop then just
        // tries the next extension.
        if (path && std::filesystem::exists(*path, ec)) return path;
    }
    return std::nullopt;
}

// The file's entries, in the columns of DictionaryEntries; an entry needs its Word.
const JsonTableReader& dictionaryReader() {
    // A function-local static is built once even when threads race for it, which matters because
    // the worker calls this.
    static const JsonTableReader reader("List", {{"Word", true}, {"Description", false}});
    return reader;
}

} // namespace

void DictionaryChecker::onStart() {
    // A duplicate must return before LoadJSon, or it would read the whole file again.
    if (DictionaryChecker* first = Instance.get(); first && first != this) {
        world().destroy(object());
        return;
    }
    Instance = ref<DictionaryChecker>();
    world().dontDestroyOnLoad(object());
    LoadJSon();
}

void DictionaryChecker::LoadJSon() {
    // The name is checked before any path is made from it, so a refused name never reaches the
    // file system.
    if (!Resources::isSafeName(DictionaryName)) {
        logLoadProblem("the name must stay inside Assets/Resources");
        return;
    }
    std::optional<std::filesystem::path> file = textResourceFile(world().resources(), DictionaryName);
    if (!file) {
        logLoadProblem("there is no text resource of that name in Assets/Resources");
        return;
    }
    jsonFile = file->string();
    MainThreadQueue& mainThread = world().mainThread();
    Ref<DictionaryChecker> self = ref<DictionaryChecker>();
    // The worker gets its own copy of the path and touches no member of the component; self is
    // only resolved inside the task that runs on the main thread. The queue is captured by
    // reference, so it must outlive the worker.
    pending_ = std::async(std::launch::async, [path = *file, &mainThread, self] {
        Parsed parsed;
        JsonTableReader::Result read = dictionaryReader().readFile(path);
        if (read.failure) {
            parsed.failure = read.failure->text();
        } else {
            parsed.data.List = DictionaryEntries(std::move(read.table));
            // The index is built from the list already stored in parsed, so its entry numbers
            // refer to the same list that is installed later.
            parsed.index = DictionaryIndex(parsed.data.List);
            parsed.skipped = read.skipped;
            if (read.firstSkipped) parsed.firstSkipped = read.firstSkipped->text();
        }
        // The task is posted before the result is returned, so it may run while the future is not
        // yet ready. That is harmless: get() in finishLoad waits out the short gap.
        mainThread.post([self] {
            if (DictionaryChecker* checker = self.get()) checker->finishLoad();
        });
        return parsed;
    });
}

void DictionaryChecker::finishLoad() {
    // get() leaves the future invalid, so of the posted task and the first query, whichever comes
    // second returns here. The same test covers a load that never started because of a bad name or
    // a missing file.
    if (!pending_.valid()) return;
    Parsed parsed = pending_.get();
    if (parsed.failure) {
        logLoadProblem(*parsed.failure);
        return;
    }
    // Skipped entries are only reported; the rest of the list is still installed below.
    if (parsed.skipped > 0)
        world().log().engineError("Dictionary \"" + DictionaryName + "\": " + std::to_string(parsed.skipped) +
                                  (parsed.skipped == 1 ? " entry" : " entries") + " skipped, the first at " +
                                  parsed.firstSkipped);
    // Moving the list keeps its text in place; the index holds entry numbers only.
    datalist = std::move(parsed.data);
    // List and index must be replaced together, since the entry numbers in index_ mean nothing for
    // another list.
    index_ = std::move(parsed.index);
}

void DictionaryChecker::logLoadProblem(const std::string& problem) {
    world().log().engineError("Dictionary \"" + DictionaryName + "\" not loaded: " + problem +
                              "; every word counts as not in the dictionary");
}

const DictonaryJson& DictionaryChecker::dictionary() {
    finishLoad();
    return datalist;
}

std::optional<DictonaryData> DictionaryChecker::findEntry(const std::string& word) {
    finishLoad();
    // Only the query is lower-cased: "Cat" is looked up as "cat" and finds an entry spelled "cat",
    // not one spelled "Cat".
    if (std::optional<std::size_t> entry = index_.find(datalist.List, lowerCase(word))) return datalist.List[*entry];
    return std::nullopt;
}

bool DictionaryChecker::IsWordAvailable(std::string Word) { return findEntry(Word).has_value(); }

void DictionaryChecker::BtnSearchWord() { search(TextField.get(), Result.get()); }

void DictionaryChecker::search(const InputField* field, Text* result) {
    // A null field counts as empty: length 0 is logged and the empty-field message is shown.
    const std::string text = field ? field->text : std::string();
    world().log().error("Length : " + std::to_string(field ? field->characterCount() : 0));
    if (text.empty()) {
        if (result) result->text = upperCase("Text Field Is Empty. No Word Entered. Enter A Word To Search.");
        return;
    }
    WordExists(text, result);
}

void DictionaryChecker::WordExists(std::string word, Text* result) {
    if (std::optional<DictonaryData> entry = findEntry(word)) {
        // Without a result widget the lookup still runs but its answer is shown nowhere.
        if (result)
            result->text = upperCase("Word : " + std::string(entry->Word) + "\nDescription : " + std::string(entry->Description));
        return;
    }
    if (result) result->text = upperCase("Word Does Not Exists!!!");
}

} // namespace wr
