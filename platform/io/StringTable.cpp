/*
 * Builds and copies tables whose cells are offset and length pairs into one shared block of text.
 * Offsets count from the start of that block, so a copy can take the cells unchanged and duplicate
 * only the bytes.
 */
#include "platform/io/StringTable.h"

#include <cstring>
#include <stdexcept>
#include <utility>

namespace wr {

StringTable::StringTable(std::size_t columns, std::unique_ptr<char[]> text, std::size_t textSize,
                         std::vector<Cell> cells)
    : columns_(columns), text_(std::move(text)), textSize_(textSize), cells_(std::move(cells)) {
    // Zero columns is tested first because % 0 is undefined. With 3 columns, 6 cells make two rows
    // and 7 are refused.
    if (columns_ == 0 ? !cells_.empty() : cells_.size() % columns_ != 0)
        throw std::invalid_argument("StringTable: the cells do not fill whole rows");
}

StringTable::StringTable(const StringTable& other)
    : columns_(other.columns_), text_(std::make_unique_for_overwrite<char[]>(other.textSize_)),
      textSize_(other.textSize_), cells_(other.cells_) {
    if (textSize_ > 0) std::memcpy(text_.get(), other.text_.get(), textSize_);
}

StringTable& StringTable::operator=(const StringTable& other) {
    // The copy is complete before the old text is released, so a failed allocation leaves this
    // table as it was.
    if (this != &other) *this = StringTable(other);
    return *this;
}

StringTable StringTable::fromRows(std::size_t columns, const std::vector<std::vector<std::string>>& rows) {
    std::size_t total = 0;
    for (const auto& row : rows) {
        if (row.size() != columns) throw std::invalid_argument("StringTable: a row has the wrong number of cells");
        for (const std::string& s : row) total += s.size();
    }
    // Offsets are 32 bits wide, so a larger total would wrap.
    if (total > UINT32_MAX) throw std::length_error("StringTable: more than 4 GB of text");
    auto text = std::make_unique_for_overwrite<char[]>(total);
    std::vector<Cell> cells;
    cells.reserve(rows.size() * columns);
    std::size_t at = 0;
    for (const auto& row : rows) {
        for (const std::string& s : row) {
            if (!s.empty()) std::memcpy(text.get() + at, s.data(), s.size());
            // The row "ab", "", "cde" gives offsets 0, 2, 2 and lengths 2, 0, 3.
            cells.push_back({static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(s.size())});
            at += s.size();
        }
    }
    return StringTable(columns, std::move(text), total, std::move(cells));
}

} // namespace wr
