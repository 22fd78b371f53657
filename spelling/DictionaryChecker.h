#pragma once
// The game's dictionary: is a spelled word a real word? One instance per run: the first
// DictionaryChecker to start becomes Instance, survives scene loads and loads the text resource
// DictionaryName ("Words_Dictionary", JSON: {"List": [{"Word": ..., "Description": ...}]}) once;
// copies that start later (in scenes loaded afterwards) destroy their own object.
//
// The start finds the resource's file on the main thread and hands the rest to a worker thread:
// reading the file in chunks, parsing it (platform/io/JsonTableReader) into the compact list of
// DictonaryJson (one text arena, see spelling/DictionaryEntries.h) and building the index. The
// whole text is never held at once. The first query waits for the worker if it is still running.
// The result is installed on the main thread (by that query, or by a task the worker posts to the
// main-thread queue, whichever comes first). Until then the dictionary is the empty record from
// construction.
//
// Answers are those of a walk of the list: the first entry whose Word equals the query converted
// to lower case (ASCII letters only; other bytes are compared as they are), compared exactly (an
// entry with an upper-case letter never matches). They come from an index built once. Any query
// text is answered: empty, very long, non-letters, any UTF-8.
//
// Bad files log one error line naming the resource, the position (line, column) and the problem:
// - missing, unreadable, not JSON, the top not an object, "List" not an array, nesting too deep,
//   too large: nothing loads, and every word is reported as not found;
// - an entry that is not an object, lacks a string "Word" or has a "Description" that is not a
//   string: that entry is skipped and the rest loads (the line counts the skipped entries and
//   names the first).
#include <cstddef>
#include <future>
#include <optional>
#include <string>

#include "core/SharedState.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "spelling/DictionaryIndex.h"
#include "spelling/DictionaryRecords.h"

namespace wr {

class DictionaryChecker : public Component {
public:
    Ref<InputField> TextField;  // the word-search tool's input
    Ref<Text> Result;           // the word-search tool's result line
    std::string DictionaryName = "Words_Dictionary";
    static inline InstanceRef<DictionaryChecker> Instance;

    void onStart() override;

    // True when Word, lower-cased, is a word of the dictionary. Waits for a load still running.
    bool IsWordAvailable(std::string Word);
    // The word-search tool's button: logs the input's length, then shows the word's description,
    // a not-found message or an empty-field message in Result, in capitals.
    void BtnSearchWord();
    // The same search for another scene's word-search widgets (spelling/WordSearch): a copy of
    // this component in a later scene removes itself, so its own fields would lead nowhere.
    void search(const InputField* field, Text* result);

    // The dictionary in memory (empty until loaded); waits for a load still running.
    const DictonaryJson& dictionary();

    static void reflect(TypeBuilder<DictionaryChecker>& t) {
        t.field("TextField", &DictionaryChecker::TextField)
            .field("Result", &DictionaryChecker::Result)
            .field("DictionaryName", &DictionaryChecker::DictionaryName)
            .field("wordDictionary", &DictionaryChecker::wordDictionary)
            .method("BtnSearchWord", &DictionaryChecker::BtnSearchWord);
    }

private:
    struct Parsed {
        DictonaryJson data;
        DictionaryIndex index;
        std::optional<std::string> failure;  // nothing loaded
        std::size_t skipped = 0;             // entries left out
        std::string firstSkipped;
    };

    void LoadJSon();
    void WordExists(std::string word, Text* result);
    // Installs the worker's result once (main thread); waits for it when it is not ready.
    void finishLoad();
    void logLoadProblem(const std::string& problem);
    std::optional<DictonaryData> findEntry(const std::string& word);

    DictonaryJson wordDictionary;  // editor-visible; not read by any behaviour
    std::string jsonFile;          // the file of the text resource, once found
    DictonaryJson datalist;        // the dictionary in memory
    // Stays empty: the worker reads the file in chunks, so the whole text is never held (10 MB).
    std::string jsonString;
    std::string dataToLoad;        // not read by any behaviour
    DictionaryIndex index_;        // over datalist.List
    std::future<Parsed> pending_;  // the worker; its destruction waits for it
};

} // namespace wr
