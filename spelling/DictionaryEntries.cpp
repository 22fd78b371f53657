/*
 * Converts the dictionary between its JSON form and the two-column text table that holds it.
 * Loading checks each array element, gathers words and descriptions as string pairs and then has
 * fromPairs build the table in one go; saving walks the list and writes the objects back in the
 * same order. A table handed in from outside has to pass the column check, because operator[]
 * reads columns 0 and 1 of every row.
 */
#include "spelling/DictionaryEntries.h"

#include <stdexcept>
#include <utility>

namespace wr {

DictionaryEntries::DictionaryEntries() : table_(2, nullptr, 0, {}) {}

DictionaryEntries::DictionaryEntries(StringTable table) : table_(std::move(table)) {
    if (table_.columns() != 2)
        throw std::invalid_argument("DictionaryEntries: the table needs the columns Word and Description");
}

DictionaryEntries DictionaryEntries::fromPairs(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(entries.size());
    for (const auto& [word, description] : entries) rows.push_back({word, description});
    return DictionaryEntries(StringTable::fromRows(2, rows));
}

void FieldTraits<DictionaryEntries>::load(DictionaryEntries& v, const Node& n, LoadContext&) {
    if (!n.isArray()) throwFieldError(n, "an array");
    std::vector<std::pair<std::string, std::string>> entries;
    entries.reserve(n.size());
    for (std::size_t i = 0; i < n.size(); ++i) {
        const Node entry = n.at(i);
        const std::string where = "entry " + std::to_string(i) + ": ";  // counted from 0
        if (!entry.isObject()) throw FieldError(where + "expected an object, got " + entry.dump());
        if (!entry.has("Word") || !entry.member("Word").isString())
            throw FieldError(where + "Word: expected a string, got " + (entry.has("Word") ? entry.member("Word").dump() : "nothing"));
        // Stays empty when the key is missing, so such an entry loads with an empty description
        // and is saved with one.
        std::string description;
        if (entry.has("Description")) {
            const Node d = entry.member("Description");
            if (!d.isString()) throw FieldError(where + "Description: expected a string, got " + d.dump());
            description = d.asString();
        }
        entries.emplace_back(entry.member("Word").asString(), std::move(description));
    }
    // Assigned only after every entry has passed, so a bad entry leaves the old list in place.
    v = DictionaryEntries::fromPairs(entries);
}

void FieldTraits<DictionaryEntries>::save(const DictionaryEntries& v, NodeOut o, const SaveContext&) {
    o.makeArray();
    for (const DictonaryData& entry : v) {
        NodeOut e = o.append();
        e.member("Word").setString(entry.Word);
        e.member("Description").setString(entry.Description);
    }
}

} // namespace wr
