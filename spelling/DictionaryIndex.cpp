/*
 * Builds and probes a hash table from words to entry numbers. The constructor and find must walk
 * the slots alike: both start at the low bits of the hash, step by one with wrap-around and
 * compare the tag before the text. Slots are never freed, so an empty one ends a search.
 */
#include "spelling/DictionaryIndex.h"

#include <bit>
#include <functional>
#include <stdexcept>

namespace wr {

namespace {

std::uint64_t hashOf(std::string_view word) { return std::hash<std::string_view>{}(word); }

} // namespace

DictionaryIndex::DictionaryIndex(const DictionaryEntries& list) {
    if (list.size() >= UINT32_MAX) throw std::length_error("DictionaryIndex: too many entries");
    // More than twice as many slots as entries, in a power of two so that a mask can wrap the
    // index: 3 entries give 8 slots and mask 7. Free slots always remain to stop the probe loops.
    slots_.assign(std::bit_ceil(list.size() * 2 + 2), 0);
    mask_ = slots_.size() - 1;
    entryBits_ = static_cast<unsigned>(std::bit_width(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string_view word = list[i].Word;
        if (word.empty()) continue;
        const std::uint64_t hash = hashOf(word);
        const std::uint32_t tag = tagOf(hash);
        for (std::size_t s = hash & mask_;; s = (s + 1) & mask_) {
            const std::uint32_t slot = slots_[s];
            if (slot == 0) {
                slots_[s] = tag | static_cast<std::uint32_t>(i + 1);
                ++count_;
                break;
            }
            if ((slot & ~entryMask()) == tag && list[entryOf(slot)].Word == word) break;  // a later entry of a word already there
        }
    }
}

std::optional<std::size_t> DictionaryIndex::find(const DictionaryEntries& list, std::string_view word) const {
    if (slots_.empty() || word.empty()) return std::nullopt;
    const std::uint64_t hash = hashOf(word);
    const std::uint32_t tag = tagOf(hash);
    for (std::size_t s = hash & mask_; slots_[s] != 0; s = (s + 1) & mask_) {
        const std::uint32_t slot = slots_[s];
        if ((slot & ~entryMask()) != tag) continue;
        const std::size_t entry = entryOf(slot);
        if (entry < list.size() && list[entry].Word == word) return entry;
    }
    return std::nullopt;
}

} // namespace wr
