#pragma once
// The records of the dictionary file (the text resource "Words_Dictionary"):
// {"List": [{"Word": "smart", "Description": "..."}, ...]}. Keys other than these are ignored.
// An entry is a DictonaryData (spelling/DictionaryEntries.h): views of its Word and Description
// into the list's one text arena.
#include "platform/reflect/TypeInfo.h"
#include "spelling/DictionaryEntries.h"

namespace wr {

// The whole file: the entries in file order (an object without "List" is an empty dictionary).
struct DictonaryJson {
    DictionaryEntries List;

    static void reflect(TypeBuilder<DictonaryJson>& t) { t.field("List", &DictonaryJson::List); }
};

} // namespace wr
