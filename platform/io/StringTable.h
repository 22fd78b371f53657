#pragma once
// Rows of string cells, a fixed number of columns, all text in one arena: a compact, read-only
// form for large lists of short strings (a word list with descriptions) that costs one allocation
// for the text and eight bytes per cell, instead of one std::string per cell.
//
// A table is built whole (by JsonTableReader, or from rows) and never changes afterwards. Moving
// a table keeps its text where it is, so views returned by cell() stay valid across moves; they
// end with the table. A copy gets its own arena, exactly as large as the text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wr {

class StringTable {
public:
    // Where a cell's text lies in the arena.
    struct Cell {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };

    StringTable() = default;
    // Takes the arena and the cells, row after row (`columns` cells a row). The cells must lie
    // inside the arena's first `textSize` bytes.
    StringTable(std::size_t columns, std::unique_ptr<char[]> text, std::size_t textSize, std::vector<Cell> cells);
    // Copies the rows into a new table; every row has `columns` cells.
    static StringTable fromRows(std::size_t columns, const std::vector<std::vector<std::string>>& rows);

    StringTable(const StringTable& other);
    StringTable& operator=(const StringTable& other);
    StringTable(StringTable&&) noexcept = default;
    StringTable& operator=(StringTable&&) noexcept = default;

    std::size_t columns() const { return columns_; }
    std::size_t rows() const { return columns_ == 0 ? 0 : cells_.size() / columns_; }
    bool empty() const { return cells_.empty(); }
    std::string_view cell(std::size_t row, std::size_t column) const {
        const Cell& c = cells_[row * columns_ + column];
        return {text_.get() + c.offset, c.length};
    }
    // The bytes of text held, for memory accounting.
    std::size_t textSize() const { return textSize_; }

private:
    std::size_t columns_ = 0;
    std::unique_ptr<char[]> text_;
    std::size_t textSize_ = 0;
    std::vector<Cell> cells_;
};

} // namespace wr
