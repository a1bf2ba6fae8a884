// The history as a ring of rows, each a block of cells of its own, that grows as rows come, up to its
// limit. A row enters by trading blocks with the screen, so no cell is copied, and past the limit the
// oldest row's block goes back to the screen: a full history allocates nothing.
#include "terminal/history.h"

#include <algorithm>

void History::setLimit(int limit) {
    limit_ = std::max(limit, 0);
    clear();
}

void History::clear() {
    std::vector<Entry>().swap(ring_);
    oldest_ = count_ = 0;
    rowsEver_ = 0;
}

// The ring grows by doubling to the limit, so it rotates and grows once per doubling.
History::Entry& History::nextEntry() {
    if (count_ == limit_) {
        Entry& entry = ring_[oldest_];
        if (++oldest_ == capacity()) oldest_ = 0;
        return entry;
    }
    if (count_ == capacity()) {
        std::rotate(ring_.begin(), ring_.begin() + oldest_, ring_.end());
        oldest_ = 0;
        ring_.resize(std::min(limit_, std::max(64, capacity() * 2)));
    }
    int next = oldest_ + count_;
    if (next >= capacity()) next -= capacity();
    ++count_;
    return ring_[next];
}

// Out of line: a ring still growing, or a block of another width (kept before a reflow) to give back.
__attribute__((noinline)) void History::keepAnyRow(std::unique_ptr<Cell[]>& block, int width, std::uint16_t strip,
                                                   bool wrapped) {
    if (limit_ == 0 || width <= 0) return;
    ++rowsEver_;
    Entry& entry = nextEntry();
    const int givenBack = entry.cells ? entry.blockCells : 0;
    entry.cells.swap(block);
    if (givenBack != width) block.reset(new Cell[width]);
    entry.width = static_cast<std::uint16_t>(width);
    entry.strip = strip;
    entry.wrapped = wrapped;
    entry.blockCells = static_cast<std::uint16_t>(width);
    entry.reusable = true;
}

std::vector<OwnedRow> History::takeAll() {
    // Made empty and filled in place: no row moved twice.
    std::vector<OwnedRow> rows(static_cast<std::size_t>(count_));
    // The slot walked round the ring rather than taken modulo its size: ARMv5 has no divide.
    for (int k = 0, slot = oldest_; k < count_; ++k) {
        Entry& entry = ring_[slot];
        OwnedRow& row = rows[static_cast<std::size_t>(k)];
        row.cells = std::move(entry.cells);
        row.width = entry.width;
        row.strip = entry.strip;
        row.wrapped = entry.wrapped;
        row.capacity = entry.blockCells;
        row.reusable = entry.reusable;
        if (++slot == capacity()) slot = 0;
    }
    rowsEver_ -= count_;
    std::vector<Entry>().swap(ring_);
    oldest_ = count_ = 0;
    return rows;
}

bool History::putBack(std::vector<OwnedRow>& rows, long count) {
    const long dropped = std::max(count - limit_, 0L);
    for (long k = 0; k < dropped; ++k) rows[k].cells.reset();
    const int kept = static_cast<int>(count - dropped);
    rowsEver_ += count;
    if (kept == 0) return dropped > 0;
    // As large as the steps nextEntry takes would make it, and with the capacity a vector grown in those
    // steps would have (at least twice the size before each), allocated once.
    std::size_t size = 0;
    std::size_t reserved = 0;
    while (size < static_cast<std::size_t>(kept)) {
        const std::size_t next = static_cast<std::size_t>(std::min(limit_, std::max(64, static_cast<int>(size) * 2)));
        if (next > reserved) reserved = std::max(2 * size, next);
        size = next;
    }
    std::vector<Entry>().swap(ring_);
    ring_.reserve(reserved);
    ring_.resize(size);
    for (int k = 0; k < kept; ++k) {
        OwnedRow& row = rows[dropped + k];
        Entry& entry = ring_[k];
        entry.cells = std::move(row.cells);
        entry.width = static_cast<std::uint16_t>(row.width);
        entry.strip = row.strip;
        entry.blockCells = static_cast<std::uint16_t>(row.capacity);
        entry.wrapped = row.wrapped;
        entry.reusable = row.reusable;
    }
    oldest_ = 0;
    count_ = kept;
    return dropped > 0;
}

HistoryRow History::row(int back) const {
    if (back < 1 || back > count_) return HistoryRow{nullptr, 0, 0, false};
    int slot = oldest_ + count_ - back;
    if (slot >= capacity()) slot -= capacity();
    const Entry& entry = ring_[slot];
    return HistoryRow{entry.cells.get(), entry.width, entry.strip, entry.wrapped};
}

long History::bytes() const {
    long total = static_cast<long>(ring_.capacity() * sizeof(Entry));
    for (const Entry& entry : ring_)
        if (entry.cells) total += static_cast<long>(entry.blockCells * sizeof(Cell));
    return total;
}
