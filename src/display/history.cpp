// The history as a ring of row records, each a block of its own, that grows as rows come, up to its
// limit. A row enters by trading blocks with the screen's record, so no row is copied.
#include "display/history.h"

#include <algorithm>
#include <vector>

namespace {

int limit = 0;
std::vector<RowBlock> ring;  // count rows from slot oldest on, wrapping; grows by doubling up to limit
int rowBytes = 0;            // the row size the ring holds, the screen's record's
int oldest = 0;              // ring slot of the oldest row
int count = 0;
long long rowsEver = 0;

int capacity() { return static_cast<int>(ring.size()); }

// A row taken in below the limit: the ring doubles (its rows in order from slot 0) when it is full.
__attribute__((noinline)) void keepBelowLimit(RowBlock& block) {
    if (count == capacity()) {
        std::rotate(ring.begin(), ring.begin() + oldest, ring.end());
        oldest = 0;
        ring.resize(std::min(limit, std::max(64, capacity() * 2)));
    }
    int next = oldest + count;
    if (next >= capacity()) next -= capacity();
    RowBlock& slot = ring[next];
    if (!slot) slot.reset(new unsigned char[rowBytes]());  // all zero: a row blank in pen 0
    slot.swap(block);
    ++count;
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
    rowsEver = 0;
}

void setHistoryRowBytes(int bytes) {
    if (bytes == rowBytes) return;
    clearHistory();
    rowBytes = bytes;
}

void keepInHistory(RowBlock& block) {
    if (limit == 0 || !block) return;
    ++rowsEver;
    if (count < limit) return keepBelowLimit(block);
    // The oldest row goes: its block becomes the caller's.
    ring[oldest].swap(block);
    if (++oldest == count) oldest = 0;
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
