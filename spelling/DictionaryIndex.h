#pragma once
// Finds a dictionary entry by its word in constant time: the answer is the first entry in list
// order whose Word is exactly the given text (case-sensitive), as a walk of the list would find.
// Entries with an empty Word are never found.
//
// An open-addressing hash table of entry numbers (four bytes a slot, at most half of the slots
// in use; about 1 MB for 104,000 words). The bits of a slot that the entry numbers leave free
// hold more bits of the word's hash, so a probe rarely has to look at a word that is not the one
// asked for. It holds no text: each query is given the list the index was built from, which must
// not have changed since.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "spelling/DictionaryEntries.h"

namespace wr {

class DictionaryIndex {
public:
    DictionaryIndex() = default;
    explicit DictionaryIndex(const DictionaryEntries& list);

    // The number of the first entry of `list` whose Word equals `word`, or nothing.
    std::optional<std::size_t> find(const DictionaryEntries& list, std::string_view word) const;
    // The distinct words indexed.
    std::size_t size() const { return count_; }

private:
    // Low entryBits_ bits: entry number + 1 (0: a free slot); the bits above: the hash's tag.
    std::uint32_t entryMask() const { return entryBits_ >= 32 ? UINT32_MAX : (1u << entryBits_) - 1; }
    std::uint32_t tagOf(std::uint64_t hash) const { return static_cast<std::uint32_t>(hash >> 32) & ~entryMask(); }
    std::size_t entryOf(std::uint32_t slot) const { return (slot & entryMask()) - 1; }

    std::vector<std::uint32_t> slots_;
    std::size_t mask_ = 0;
    unsigned entryBits_ = 0;
    std::size_t count_ = 0;
};

} // namespace wr
