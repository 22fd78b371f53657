#pragma once
// The records of the dictionary file (the text resource "Words_Dictionary"):
// {"List": [{"Word": "smart", "Description": "..."}, ...]}. Keys other than these are ignored.
#include <string>
#include <vector>

#include "platform/reflect/TypeInfo.h"

namespace wr {

// One entry: the word, all lower case, and a short description of it.
struct DictonaryData {
    std::string Word;
    std::string Description;

    static void reflect(TypeBuilder<DictonaryData>& t) {
        t.field("Word", &DictonaryData::Word).field("Description", &DictonaryData::Description);
    }
};

// The whole file: the entries in file order (an object without "List" is an empty dictionary).
struct DictonaryJson {
    std::vector<DictonaryData> List;

    static void reflect(TypeBuilder<DictonaryJson>& t) { t.field("List", &DictonaryJson::List); }
};

} // namespace wr
