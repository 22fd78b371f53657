#pragma once
// Finds a dictionary entry by its word in constant time: the answer is the first entry in list
// order whose Word is exactly the given text (case-sensitive), as a walk of the list would find.
// Entries with an empty Word are never found.
//
// The index refers to the words of the list it was built from: that list must outlive it and
// stay unchanged. Moving the list's vector keeps its elements where they are, so the list and its
// index may be moved together.
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "spelling/DictionaryRecords.h"

namespace wr {

class DictionaryIndex {
public:
    DictionaryIndex() = default;
    explicit DictionaryIndex(const std::vector<DictonaryData>& list);

    // The first entry whose Word equals `word`, or nullptr.
    const DictonaryData* find(std::string_view word) const;
    std::size_t size() const { return firstEntry_.size(); }

private:
    const DictonaryData* entries_ = nullptr;  // the list's elements
    std::unordered_map<std::string_view, std::uint32_t> firstEntry_;
};

} // namespace wr
