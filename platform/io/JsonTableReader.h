#pragma once
// A lean, streaming reader for one shape of JSON file: an object whose list key holds an array of
// flat entries with string fields,
//
//   {"List": [{"Word": "smart", "Description": "quick to learn"}, ...], "Other": ...}
//
// filled into a StringTable (one row per entry, one column per declared field, in declaration
// order). It is written for a large word list: the file is read in small chunks and each string
// is decoded straight into the table's arena, so the memory held is the decoded text plus eight
// bytes a cell, never the whole file; the arena is reserved at the file's size and only the
// pages written become resident.
//
// The text must be JSON (RFC 8259: UTF-8, escapes, numbers, literals, nesting), checked as it is
// read. Keys other than the list key and the declared fields are skipped, whatever their value;
// a key given twice counts once, the last time. An object without the list key is an empty table.
//
// Faults are of two kinds:
// - The text is not the format (not JSON, invalid UTF-8, the top is not an object, the list is
//   not an array, nesting deeper than Limits::maxDepth, a file larger than Limits::maxBytes, a
//   file that cannot be opened or read): `failure` tells the position and the problem, and the
//   table is empty.
// - An entry is not an object, lacks a required field, or has a declared field that is not a
//   string: that entry is left out, the rest loads; `skipped` counts them and `firstSkipped`
//   tells the first one.
// Positions are line and column, both from 1, the column counted in bytes. Nesting is followed
// without recursion, so no input can exhaust the stack; every byte is looked at a bounded number
// of times, so no input can make it hang.
//
// Safe on any thread: a reader holds only its settings.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/StringTable.h"

namespace wr {

class JsonTableReader {
public:
    struct Column {
        std::string key;
        bool required = false;  // an entry without it is left out
    };
    struct Limits {
        std::size_t maxDepth = 64;               // objects and arrays inside each other, the top one counting 1
        std::uint64_t maxBytes = 1ull << 30;     // larger files are refused (the arena counts in 32 bits)
        std::size_t chunkBytes = 64 * 1024;      // read from a file at a time
    };
    struct Problem {
        std::size_t line = 1;
        std::size_t column = 1;
        std::string message;
        // "line 3, column 7: <message>"
        std::string text() const;
    };
    struct Result {
        StringTable table;
        std::optional<Problem> failure;  // set: the text is not the format, and the table is empty
        std::size_t skipped = 0;         // entries left out
        std::optional<Problem> firstSkipped;
    };

    JsonTableReader(std::string listKey, std::vector<Column> columns);
    JsonTableReader(std::string listKey, std::vector<Column> columns, Limits limits);

    Result readFile(const std::filesystem::path& path) const;
    // The same for a text already in memory.
    Result readText(std::string_view text) const;

private:
    std::string listKey_;
    std::vector<Column> columns_;
    Limits limits_;
};

} // namespace wr
