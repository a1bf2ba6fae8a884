// The history as a ring of row records, each a block of its own, that grows as rows come, up to its
// limit. A row enters by trading blocks with the screen's record, so no row is copied.
#include "display/history.h"

#include <algorithm>
#include <vector>

#include "display/cell_record.h"

namespace {

int limit = 0;
std::vector<RowBlock> ring;  // count rows from slot oldest on, wrapping; grows by doubling up to limit
int rowBytes = 0;            // the row size the ring holds, fixed by its first row
int oldest = 0;              // ring slot of the oldest row
int count = 0;
long long rowsEver = 0;

int capacity() { return static_cast<int>(ring.size()); }

// Room for one more row: the ring doubles (its rows in order from slot 0) until it reaches the limit.
void makeRoom() {
    if (count < capacity() || capacity() == limit) return;
    std::rotate(ring.begin(), ring.begin() + oldest, ring.end());
    oldest = 0;
    ring.resize(std::min(limit, std::max(64, capacity() * 2)));
}

}  // namespace

void setHistoryLimit(int rowsKept) {
    limit = std::clamp(rowsKept, 0, mostHistoryRows);
    clearHistory();
}

int historyLimit() { return limit; }

void clearHistory() {
    std::vector<RowBlock>().swap(ring);
    count = oldest = 0;
    rowBytes = 0;
    rowsEver = 0;
}

void keepInHistory(RowBlock& block) {
    if (limit == 0 || !block) return;
    // A change of geometry starts the history afresh: its rows would not fit the screen.
    if (rowBytes != rowRecordBytes()) {
        clearHistory();
        rowBytes = rowRecordBytes();
    }
    if (count == capacity()) makeRoom();
    if (count < capacity()) {
        int next = oldest + count;
        if (next >= capacity()) next -= capacity();
        RowBlock& slot = ring[next];
        if (!slot) slot.reset(new unsigned char[rowBytes]);
        slot.swap(block);
        ++count;
    } else {
        // The oldest row goes: its block becomes the caller's.
        ring[oldest].swap(block);
        if (++oldest == capacity()) oldest = 0;
    }
    ++rowsEver;
}

int historyRowCount() { return count; }

long long historyRowsEver() { return rowsEver; }

const unsigned char* historyRow(int back) {
    if (back < 1 || back > count) return nullptr;
    int slot = oldest + count - back;
    if (slot >= capacity()) slot -= capacity();
    return ring[slot].get();
}

long historyBytes() {
    long bytes = static_cast<long>(ring.size() * sizeof(RowBlock));
    for (const RowBlock& block : ring)
        if (block) bytes += rowBytes;
    return bytes;
}
