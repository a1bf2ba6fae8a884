// The history: the rows that left the top of the whole screen, newest last, up to a limit past which
// the oldest goes. Each row keeps its own width, so rows kept before a change of geometry stay whole.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "terminal/cell.h"

// A row with its own block of cells, as a reflow takes rows out of the history and puts them back.
struct OwnedRow {
    std::unique_ptr<Cell[]> cells;
    int width = 0;
    std::uint16_t strip = 0;
    bool wrapped = false;
    int capacity = 0;       // cells the block holds, width or more
    bool reusable = false;  // a narrower layout may keep the block: it is as large as when the row was kept
};

// A kept row as the history hands it out.
struct HistoryRow {
    const Cell* cells;   // width of them
    int width;
    std::uint16_t strip;  // the colour right of the cells (the 6x10 font leaves 2 pixels of 320)
    bool wrapped;        // the text went on into the next row
};

class History {
public:
    // Rows kept at most (none below 0); setting it empties the history.
    void setLimit(int limit);
    int limit() const { return limit_; }
    // A row leaving the screen's top, width cells in block: the block goes into the history, and block
    // takes the oldest row's in exchange past the limit (a new one below it), so no cell is copied.
    // Without a history the block stays where it is.
    // A full ring's step, as every scroll of a long output takes it, is inline: the oldest row's block,
    // as wide as this one, is traded for it.
    void keep(std::unique_ptr<Cell[]>& block, int width, std::uint16_t strip, bool wrapped) {
        if (count_ == limit_ && limit_ > 0 && width > 0) {
            Entry& entry = ring_[oldest_];
            if (entry.cells && entry.blockCells == width) {
                ++rowsEver_;
                if (++oldest_ == capacity()) oldest_ = 0;
                entry.cells.swap(block);
                entry.width = static_cast<std::uint16_t>(width);
                entry.strip = strip;
                entry.wrapped = wrapped;
                entry.reusable = true;
                return;
            }
        }
        keepAnyRow(block, width, strip, wrapped);
    }
    void clear();
    // Every row taken out, oldest first: the history is left empty, its limit kept, and the next rows
    // come after them in rowsEver.
    std::vector<OwnedRow> takeAll();
    // The first count of rows put into the emptied history, oldest first, their blocks taken over; past
    // the limit the oldest go. The ring is as large as its growth one row at a time would have made it.
    // Returns whether any went.
    bool putBack(std::vector<OwnedRow>& rows, long count);
    int rowCount() const { return count_; }
    // Rows kept since the start, dropped ones included: the number of the next row to come.
    long long rowsEver() const { return rowsEver_; }
    // The row kept back rows before the end (1 is the newest); cells null past the oldest.
    HistoryRow row(int back) const;
    // The bytes the history holds on the heap: the rows' blocks and the ring's entries.
    long bytes() const;

private:
    struct Entry {
        std::unique_ptr<Cell[]> cells;
        std::uint16_t width = 0;
        std::uint16_t strip = 0;
        std::uint16_t blockCells = 0;  // width or more, when a reflow kept a wider row's block
        bool wrapped = false;
        bool reusable = false;
    };
    int capacity() const { return static_cast<int>(ring_.size()); }
    void keepAnyRow(std::unique_ptr<Cell[]>& block, int width, std::uint16_t strip, bool wrapped);
    Entry& nextEntry();

    int limit_ = 0;
    std::vector<Entry> ring_;  // count_ rows from slot oldest_ on, wrapping; grows by doubling to the limit
    int oldest_ = 0;
    int count_ = 0;
    long long rowsEver_ = 0;
};
