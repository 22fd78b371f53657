/*
 * Passes the input field and result line to the loaded dictionary, or writes a notice when there
 * is none.
 */
#include "spelling/WordSearch.h"

#include "spelling/DictionaryChecker.h"

namespace wr {

void WordSearch::BtnSearchWord() {
    if (DictionaryChecker* dictionary = DictionaryChecker::Instance.get()) {
        dictionary->search(TextField.get(), Result.get());
        return;
    }
    if (Text* result = Result.get()) result->text = "THE DICTIONARY IS NOT LOADED.";
}

} // namespace wr
