// The history: the records of the rows that left the top of the whole text area, newest last, up to a
// limit past which the oldest goes.
#pragma once

#include <memory>

constexpr int mostHistoryRows = 10000;

// Rows kept at most, 0 to mostHistoryRows; setting it empties the history.
void setHistoryLimit(int limit);
int historyLimit();
// A row record's memory, as long as setHistoryRowBytes said.
using RowBlock = std::unique_ptr<unsigned char[]>;
// Takes a row record in, giving back in its place a block of the same size to be written over (the
// oldest row's past the limit); nothing when the limit is 0.
void keepInHistory(RowBlock& block);
// The size of the row records to come (the screen's record's, made for the geometry): another size
// starts the history afresh, as its rows would not fit the screen.
void setHistoryRowBytes(int bytes);
void clearHistory();
int historyRowCount();
// Rows kept since the start, dropped ones included: the number of the next row to come.
long long historyRowsEver();
// The row kept back rows before the end (1 is the newest), or null past the oldest.
const unsigned char* historyRow(int back);
// The bytes the history holds now.
long historyBytes();
