#pragma once
// The dictionary's entries in file order (the List of DictonaryJson), held compactly: every Word
// and Description lies in one text arena (a two-column StringTable), and an entry is read as a
// DictonaryData of two views into it. About 104,000 entries take their text plus 16 bytes each,
// with no allocation per entry.
//
// The views stay valid as long as the list they came from, also when the list is moved; a copy
// of the list has its own text. The list never changes once built.
//
// As an editor field (in a scene file) the list is written as JSON: an array of objects with a
// string "Word" (required) and a string "Description"; other keys are ignored.
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/StringTable.h"
#include "platform/reflect/FieldTraits.h"

namespace wr {

// One entry: the word, all lower case, and a short description of it.
struct DictonaryData {
    std::string_view Word;
    std::string_view Description;
};

class DictionaryEntries {
public:
    static constexpr std::size_t WordColumn = 0;
    static constexpr std::size_t DescriptionColumn = 1;

    class Iterator {
    public:
        // Entries are made on reading (values, not references): an input iterator by the old
        // rules, a forward one by the C++20 concepts.
        using iterator_category = std::input_iterator_tag;
        using iterator_concept = std::forward_iterator_tag;
        using value_type = DictonaryData;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = DictonaryData;

        Iterator() = default;
        Iterator(const DictionaryEntries* list, std::size_t i) : list_(list), i_(i) {}
        DictonaryData operator*() const { return (*list_)[i_]; }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++i_;
            return before;
        }
        bool operator==(const Iterator& other) const { return i_ == other.i_; }

    private:
        const DictionaryEntries* list_ = nullptr;
        std::size_t i_ = 0;
    };

    DictionaryEntries();
    // A table of two columns: WordColumn and DescriptionColumn.
    explicit DictionaryEntries(StringTable table);
    // Copies the entries (tests, editor values).
    static DictionaryEntries fromPairs(const std::vector<std::pair<std::string, std::string>>& entries);

    std::size_t size() const { return table_.rows(); }
    bool empty() const { return table_.empty(); }
    DictonaryData operator[](std::size_t i) const {
        return {table_.cell(i, WordColumn), table_.cell(i, DescriptionColumn)};
    }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }
    // The bytes of text held, for memory accounting.
    std::size_t textSize() const { return table_.textSize(); }

private:
    StringTable table_;
};

template <>
struct FieldTraits<DictionaryEntries> {
    static void load(DictionaryEntries& v, const Node& n, LoadContext&);
    static void save(const DictionaryEntries& v, NodeOut o, const SaveContext&);
    static void remap(DictionaryEntries&, const RemapTable&) {}
};

} // namespace wr
