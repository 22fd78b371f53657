#pragma once
// The game's dictionary: is a spelled word a real word? One instance per run: the first
// DictionaryChecker to start becomes Instance, survives scene loads and loads the text resource
// DictionaryName ("Words_Dictionary", JSON: {"List": [{"Word": ..., "Description": ...}]}) once;
// copies that start later (in scenes loaded afterwards) destroy their own object.
//
// The start reads the resource's text on the main thread and hands the parse and the index to a
// worker thread, so the start costs only the file read; the first query waits for the worker if
// it is still running. The result is installed on the main thread (by that query, or by a task
// the worker posts to the main-thread queue, whichever comes first). Until then the dictionary
// is the empty record from construction.
//
// Answers are those of a walk of the list: the first entry whose Word equals the query converted
// to lower case, compared exactly (an entry with an upper-case letter never matches). They come
// from an index built once. A missing or unreadable file logs one error line naming the resource
// and the problem; the dictionary then stays empty and every word is reported as not found.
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
        std::optional<std::string> problem;
    };

    void LoadJSon();
    void WordExists(std::string word, Text* result);
    // Installs the worker's result once (main thread); waits for it when it is not ready.
    void finishLoad();
    void logLoadProblem(const std::string& problem);
    const DictonaryData* findEntry(const std::string& word);

    DictonaryJson wordDictionary;  // editor-visible; not read by any behaviour
    std::string jsonFile;          // the name of the loaded text resource, once loaded
    DictonaryJson datalist;        // the dictionary in memory
    // The resource's text while the worker reads it; released once the dictionary is built,
    // since nothing reads it afterwards.
    std::string jsonString;
    std::string dataToLoad;        // not read by any behaviour
    DictionaryIndex index_;        // over datalist.List
    std::future<Parsed> pending_;  // last: joined before the text it reads is destroyed
};

} // namespace wr
