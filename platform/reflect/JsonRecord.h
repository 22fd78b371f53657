#pragma once
// Fills a plain reflected record (a struct with `static void reflect(TypeBuilder<R>&)`, not a
// component) from JSON text, for small data files read by name (a table, settings). The keys are
// the record's field names, nested records and lists of records included; keys that a record does
// not declare are ignored, absent keys leave the field as it was. A reference field ("#id") has
// nothing to point at here and is refused. Safe to call from any thread: it touches nothing but
// the record. It builds a tree of the whole text first (about 100 MB/s, and several times the
// text's size in memory); long lists of strings read faster and leaner with
// platform/io/JsonTableReader.
#include <optional>
#include <string>
#include <string_view>

#include "platform/reflect/TypeInfo.h"

namespace wr {

// The problem with the text ("line 3, column 7: syntax error ...", "List: expected an array, got
// null"), or nothing when the record was filled. On a problem the record may be partly filled.
std::optional<std::string> readRecordJson(const RecordType& type, void* record, std::string_view text);

template <Reflected R>
    requires(!std::derived_from<R, Component>)
std::optional<std::string> readJson(R& record, std::string_view text) {
    return readRecordJson(FieldTraits<R>::type(), &record, text);
}

} // namespace wr
