// Fuzz target: the dictionary file (Words_Dictionary.json), read as the game reads it
// (JsonTableReader with the dictionary's columns). Checked against a second, independent JSON
// reader: the same text gives the same entries and the same skipped count, or a failure exactly
// when the text is not the format; and the index built from the entries finds every word at
// its first entry.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzCheck.h"
#include "platform/io/JsonTableReader.h"
#include "spelling/DictionaryEntries.h"
#include "spelling/DictionaryIndex.h"

namespace {

using Json = nlohmann::json;

const wr::JsonTableReader& reader() {
    static const wr::JsonTableReader r("List", {{"Word", true}, {"Description", false}});
    return r;
}

std::size_t depthOf(const Json& j) {
    std::size_t deepest = 0;
    std::vector<std::pair<const Json*, std::size_t>> open{{&j, 1}};
    while (!open.empty()) {
        auto [v, level] = open.back();
        open.pop_back();
        if (!v->is_structured()) continue;
        deepest = std::max(deepest, level);
        for (const auto& child : *v) open.emplace_back(&child, level + 1);
    }
    return deepest;
}

// What the reader should give for a document the other reader parsed: the rows and the number
// of entries left out; false when it should fail.
bool expected(const Json& doc, std::vector<std::pair<std::string, std::string>>& rows, std::size_t& skipped) {
    if (!doc.is_object() || depthOf(doc) > wr::JsonTableReader::Limits{}.maxDepth) return false;
    auto list = doc.find("List");
    if (list == doc.end()) return true;
    if (!list->is_array()) return false;
    for (const Json& entry : *list) {
        auto word = entry.is_object() ? entry.find("Word") : entry.end();
        const bool hasWord = entry.is_object() && word != entry.end() && word->is_string();
        auto description = hasWord ? entry.find("Description") : entry.end();
        if (!hasWord || (description != entry.end() && !description->is_string())) {
            ++skipped;
            continue;
        }
        rows.emplace_back(word->get<std::string>(), description == entry.end() ? "" : description->get<std::string>());
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    wr::JsonTableReader::Result read = reader().readText(text);

    // A raw NUL byte is never valid JSON, though the other reader takes it for the end of the text.
    if (text.find('\0') != std::string_view::npos) {
        WR_FUZZ_CHECK(read.failure.has_value(), "a NUL byte fails");
        return 0;
    }
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::out_of_range&) {
        return 0;  // a number beyond a double: valid JSON that the other reader cannot hold
    } catch (const Json::exception&) {
        WR_FUZZ_CHECK(read.failure.has_value(), "text that is not JSON fails");
        WR_FUZZ_CHECK(read.table.empty(), "a failure loads nothing");
        return 0;
    }
    std::vector<std::pair<std::string, std::string>> rows;
    std::size_t skipped = 0;
    if (!expected(doc, rows, skipped)) {
        WR_FUZZ_CHECK(read.failure.has_value(), "text that is not the format fails");
        return 0;
    }
    WR_FUZZ_CHECK(!read.failure, read.failure->text().c_str());
    WR_FUZZ_CHECK(read.skipped == skipped, "the same entries are left out");
    WR_FUZZ_CHECK(read.table.rows() == rows.size(), "the same number of entries");
    const wr::DictionaryEntries entries(std::move(read.table));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        WR_FUZZ_CHECK(entries[i].Word == rows[i].first, "the same word");
        WR_FUZZ_CHECK(entries[i].Description == rows[i].second, "the same description");
    }
    const wr::DictionaryIndex index(entries);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto found = index.find(entries, entries[i].Word);
        if (entries[i].Word.empty()) {
            WR_FUZZ_CHECK(!found, "an empty word is never found");
            continue;
        }
        WR_FUZZ_CHECK(found && *found <= i && entries[*found].Word == entries[i].Word, "a word is found at its first entry");
        for (std::size_t j = 0; j < *found; ++j) WR_FUZZ_CHECK(entries[j].Word != entries[i].Word, "the first entry");
    }
    return 0;
}
