#include "spelling/DictionaryIndex.h"

namespace wr {

DictionaryIndex::DictionaryIndex(const std::vector<DictonaryData>& list) : entries_(list.data()) {
    firstEntry_.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string& word = list[i].Word;
        if (!word.empty()) firstEntry_.emplace(word, static_cast<std::uint32_t>(i));  // keeps the first
    }
}

const DictonaryData* DictionaryIndex::find(std::string_view word) const {
    auto it = firstEntry_.find(word);
    return it == firstEntry_.end() ? nullptr : entries_ + it->second;
}

} // namespace wr
