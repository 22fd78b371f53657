#include "spelling/DictionaryChecker.h"

#include <cctype>
#include <utility>

#include "platform/app/MainThreadQueue.h"
#include "platform/reflect/JsonRecord.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Host.h"

namespace wr {

namespace {

std::string lowerCase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string upperCase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

void DictionaryChecker::onStart() {
    if (DictionaryChecker* first = Instance.get(); first && first != this) {
        world().destroy(object());
        return;
    }
    Instance = ref<DictionaryChecker>();
    world().dontDestroyOnLoad(object());
    LoadJSon();
}

void DictionaryChecker::LoadJSon() {
    std::optional<std::string> text = world().resources().loadText(DictionaryName);
    if (!text) {
        logLoadProblem("there is no text resource of that name in Assets/Resources");
        return;
    }
    jsonFile = DictionaryName;
    jsonString = std::move(*text);
    MainThreadQueue& mainThread = world().mainThread();
    Ref<DictionaryChecker> self = ref<DictionaryChecker>();
    pending_ = std::async(std::launch::async, [text = std::string_view(jsonString), &mainThread, self] {
        Parsed parsed;
        parsed.problem = readJson(parsed.data, text);
        if (parsed.problem) parsed.data = DictonaryJson{};
        else parsed.index = DictionaryIndex(parsed.data.List);
        mainThread.post([self] {
            if (DictionaryChecker* checker = self.get()) checker->finishLoad();
        });
        return parsed;
    });
}

void DictionaryChecker::finishLoad() {
    if (!pending_.valid()) return;
    Parsed parsed = pending_.get();
    jsonString.clear();
    jsonString.shrink_to_fit();
    if (parsed.problem) {
        logLoadProblem(*parsed.problem);
        return;
    }
    // Moving the list keeps its elements in place, so the index stays valid.
    datalist = std::move(parsed.data);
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

const DictonaryData* DictionaryChecker::findEntry(const std::string& word) {
    finishLoad();
    return index_.find(lowerCase(word));
}

bool DictionaryChecker::IsWordAvailable(std::string Word) { return findEntry(Word) != nullptr; }

void DictionaryChecker::BtnSearchWord() { search(TextField.get(), Result.get()); }

void DictionaryChecker::search(const InputField* field, Text* result) {
    const std::string text = field ? field->text : std::string();
    world().log().error("Length : " + std::to_string(field ? field->characterCount() : 0));
    if (text.empty()) {
        if (result) result->text = upperCase("Text Field Is Empty. No Word Entered. Enter A Word To Search.");
        return;
    }
    WordExists(text, result);
}

void DictionaryChecker::WordExists(std::string word, Text* result) {
    if (const DictonaryData* entry = findEntry(word)) {
        if (result) result->text = upperCase("Word : " + entry->Word + "\nDescription : " + entry->Description);
        return;
    }
    if (result) result->text = upperCase("Word Does Not Exists!!!");
}

} // namespace wr
