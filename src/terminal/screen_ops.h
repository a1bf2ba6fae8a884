// The screen operations both interpreters change a terminal through: cursor moves, glyphs into cells,
// scrolling, erasing, and the insertion and deletion of cells and lines. Each notes what it changed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "terminal/cell_words.h"
#include "terminal/terminal.h"

// The basic subset's cursor moves, on a linear position: past the last row the screen scrolls (the
// freed rows and their strips in bgColour), before cell 0 the cursor stops there.
void carriageReturn(Terminal& t);
void advanceCursor(Terminal& t, long long n);  // 64 bits: moves by columns x a huge parameter
void backspace(Terminal& t);
void lineFeed(Terminal& t);
void tabForward(Terminal& t);
void cursorUp(Terminal& t, int n);
void cursorDown(Terminal& t, int n);
void cursorForward(Terminal& t, int n);
void cursorBackward(Terminal& t, int n);
void cursorToColumn(Terminal& t, int n);
void cursorToRow(Terminal& t, int n);
void cursorTo(Terminal& t, int row, int column);
// The basic subset's edits, in bgColour.
void eraseToLineEnd(Terminal& t);
void eraseToScreenEnd(Terminal& t);
void insertCells(Terminal& t, int n);
void deleteCells(Terminal& t, int n);
void insertLine(Terminal& t);

// Rows first to last (inclusive) move up, or down, by count; the rows they free are blank in colour.
// A scroll up of the whole screen keeps the rows leaving its top in the history.
void scrollRowsUp(Terminal& t, int first, int last, int count, int colour);
void scrollRowsDown(Terminal& t, int first, int last, int count, int colour);
// scrollRowsUp for a deletion of rows: what leaves the top is never kept.
void deleteRows(Terminal& t, int first, int last, int count, int colour);
// count cells of one row from column on, blank in colour.
void eraseCellSpan(Terminal& t, int row, int column, int count, int colour);
// Whole rows first to last, blank in colour.
void eraseRows(Terminal& t, int first, int last, int colour);

// count glyph codes into the cells of row from column on, in pen; cells past the row's end are dropped.
template <typename Code>
void putCells(Terminal& t, int row, int column, const Code* codes, int count, const Pen& pen) {
    if (row < 0 || row >= t.rows() || column < 0) return;
    count = std::min(count, t.columns() - column);
    if (count <= 0) return;
    // Each cell is the pen's bits with the code's: one OR and one store, where a bitfield written in place
    // costs a load, a mask and a store.
    const std::uint64_t penBits = bitsOf(cellOf(0, pen));
    const std::uint64_t codeUnit = bitsOf(cellOf(1, Pen{0, 0, 0}));
    // Bytes, the bulk of any output, several at a time where a cell's code is its low bits (known when
    // compiling).
    if (std::is_same_v<Code, unsigned char> && codeUnit == 1) {
        storeByteCells(t.row(row) + column, reinterpret_cast<const unsigned char*>(codes), count, penBits);
    } else {
        CellWord* cells = reinterpret_cast<CellWord*>(t.row(row) + column);
        for (int k = 0; k < count; ++k) cells[k] = penBits | (static_cast<std::uint64_t>(codes[k]) & 0x1FFFFF) * codeUnit;
    }
    t.changeCells(row, column, column + count);
}

// The pen of the basic subset's glyphs: fgColour on bgColour, swapped by SGR 7.
inline Pen basicPen(const Terminal& t) {
    return Pen{static_cast<std::uint16_t>(t.fgColour), static_cast<std::uint16_t>(t.bgColour),
               static_cast<std::uint8_t>(t.reverseVideo ? styleReverse : 0)};
}
