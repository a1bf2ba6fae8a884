// The history as one ring of row records that grows as rows come, up to its limit.
#include "display/history.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "display/cell_record.h"

namespace {

int limit = 0;
std::vector<unsigned char> ring;  // capacity rows of rowBytes each
int rowBytes = 0;                  // the row size the ring holds, fixed by its first row
int capacity = 0;                  // rows the ring has room for, up to limit
int oldest = 0;                    // ring slot of the oldest row
int count = 0;
long long rowsEver = 0;

unsigned char* slot(int index) { return ring.data() + static_cast<std::size_t>(index) * rowBytes; }

// Room for one more row: the ring doubles (its rows in order from slot 0) until it reaches the limit.
void makeRoom() {
    if (count < capacity || capacity == limit) return;
    const int grown = std::min(limit, std::max(64, capacity * 2));
    std::vector<unsigned char> larger(static_cast<std::size_t>(grown) * rowBytes);
    for (int k = 0; k < count; ++k)
        std::memcpy(larger.data() + static_cast<std::size_t>(k) * rowBytes, slot((oldest + k) % capacity),
                    rowBytes);
    ring.swap(larger);
    capacity = grown;
    oldest = 0;
}

}  // namespace

void setHistoryLimit(int rowsKept) {
    limit = std::clamp(rowsKept, 0, mostHistoryRows);
    clearHistory();
}

int historyLimit() { return limit; }

void clearHistory() {
    std::vector<unsigned char>().swap(ring);
    capacity = count = oldest = 0;
    rowBytes = 0;
    rowsEver = 0;
}

void keepInHistory(const unsigned char* block) {
    if (limit == 0 || !block) return;
    // A change of geometry starts the history afresh: its rows would not fit the screen.
    if (rowBytes != rowRecordBytes()) {
        clearHistory();
        rowBytes = rowRecordBytes();
    }
    makeRoom();
    if (count < capacity) {
        std::memcpy(slot((oldest + count) % capacity), block, rowBytes);
        ++count;
    } else {
        std::memcpy(slot(oldest), block, rowBytes);
        oldest = (oldest + 1) % capacity;
    }
    ++rowsEver;
}

int historyRowCount() { return count; }

long long historyRowsEver() { return rowsEver; }

const unsigned char* historyRow(int back) {
    if (back < 1 || back > count) return nullptr;
    return slot((oldest + count - back) % capacity);
}

long historyBytes() { return static_cast<long>(ring.size()); }
