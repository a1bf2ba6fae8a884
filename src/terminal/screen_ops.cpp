// Cursor moves, scrolling, erasing and the insertion and deletion of cells and lines on the grid.
#include "terminal/screen_ops.h"

#include <algorithm>
#include <limits>

namespace {

// An erased cell is a blank in its colour on itself, as a fill draws it (a scroll frees a row every line).
void blankCells(Terminal& t, int r, int from, int to, int colour) {
    const std::uint16_t fill = static_cast<std::uint16_t>(colour);
    if (from < to) storeBlankCells(t.row(r) + from, to - from, bitsOf(blankCell(Pen{fill, fill, 0})));
}

// A whole row blank in colour; with strip its strip takes the colour too.
void blankRow(Terminal& t, int r, int colour, bool strip) {
    blankCells(t, r, 0, t.columns(), colour);
    t.wrapped(r) = false;
    if (strip) t.strip(r) = static_cast<std::uint16_t>(colour);
}

// Row to takes row from's cells, strip and wrap.
void copyRow(Terminal& t, int from, int to) {
    std::copy(t.row(from), t.row(from) + t.columns(), t.row(to));
    t.strip(to) = t.strip(from);
    t.wrapped(to) = t.wrapped(from);
}

// Rows first to last, whole and with their strips, changed.
void changeRows(Terminal& t, int first, int last) {
    for (int r = first; r <= last; ++r) t.changeRow(r);
}

// Rows first to last clipped to the screen; false when none is left or nothing moves.
bool clipRows(const Terminal& t, int& first, int& last, int count) {
    first = std::max(first, 0);
    last = std::min(last, t.rows() - 1);
    return first <= last && count > 0;
}

// scrollRowsUp and deleteRows; only a scroll of the whole screen may keep the rows leaving its top.
// With strips the freed rows' strips take the colour (the basic subset's scroll), otherwise they keep
// what their rows had.
void moveRowsUp(Terminal& t, int first, int last, int count, int colour, bool keepLeaving, bool strips) {
    if (!clipRows(t, first, last, count)) return;
    const int span = last - first + 1;
    const int moved = std::min(count, span);
    if (first == 0 && last == t.rows() - 1) {
        t.turnUp(moved, keepLeaving);
    } else {
        for (int r = first; r + moved <= last; ++r) copyRow(t, r + moved, r);
        changeRows(t, first, last);
    }
    for (int r = last + 1 - moved; r <= last; ++r) blankRow(t, r, colour, strips);
}

// The usual scroll, a line feed on the bottom row of the whole screen, without the general case's set-up.
void turnUpOneRow(Terminal& t, int colour, bool strip) {
    t.turnUpByOne();
    blankRow(t, t.rows() - 1, colour, strip);
}

void scrollUpWhole(Terminal& t, int k) {
    if (k == 1)
        turnUpOneRow(t, t.bgColour, true);
    else
        moveRowsUp(t, 0, t.rows() - 1, k, t.bgColour, true, true);
}

// The cursor n cells on (n may be negative) within its row or onto the next one, scrolling at the bottom:
// the moves of text and the line feeds of any output, in 32 bits and by comparison (the handheld divides in
// software, 64 bits in a long call). False for any other move.
bool moveCursorNearby(Terminal& t, long long n) {
    const int columns = t.columns();
    const int row = t.cursorRow;
    const long long to = t.cursorColumn + n;  // before the row's start (negative) or beyond the next row: far
    if (row < 0 || row >= t.rows() || static_cast<unsigned long long>(to) >= 2ULL * static_cast<unsigned>(columns))
        return false;
    int column = static_cast<int>(to);
    if (column >= columns) {
        column -= columns;
        if (row + 1 == t.rows())
            scrollUpWhole(t, 1);
        else
            t.cursorRow = row + 1;
    }
    t.cursorColumn = column;
    return true;
}

// The cursor at a linear position that may lie far outside the screen (64 bits, so no parameter overflows
// it): past the last row the text scrolls, before cell 0 the cursor stops there.
void placeCursorFar(Terminal& t, long long position) {
    const int columns = t.columns();
    const int rows = t.rows();
    const long long r = position / columns;
    if (r >= rows) {
        const long long k = r - rows + 1;
        position -= columns * k;
        scrollUpWhole(t, static_cast<int>(std::min<long long>(k, rows)));
    }
    t.setCursorPos(static_cast<int>(std::max(position, 0LL)));
}

// The bar shows under the cell the cursor was placed at last.
void markCursorPlace(Terminal& t) {
    t.cursorMark.cell = t.cursorPos();
    t.cursorMark.covered = false;
}

void placeCursor(Terminal& t, long long position) {
    if (!moveCursorNearby(t, position - t.cursorPos())) placeCursorFar(t, position);
    markCursorPlace(t);
}

// Inserting opens n blank cells at the cursor, deleting closes them; the rest of the row follows.
// The bar hides until the next move.
void editCellsInRow(Terminal& t, int n, bool inserting) {
    t.cursorMark.cell = -1;
    const int r = t.cursorRow;
    const int k = t.cursorColumn;
    const int rest = t.columns() - k;
    n = std::clamp(n, 0, rest);
    Cell* cells = t.row(r);
    if (inserting) {
        std::copy_backward(cells + k, cells + k + rest - n, cells + t.columns());
        blankCells(t, r, k, k + n, t.bgColour);
    } else {
        std::copy(cells + k + n, cells + t.columns(), cells + k);
        blankCells(t, r, t.columns() - n, t.columns(), t.bgColour);
    }
    t.changeCells(r, k, t.columns(), true);
}

}  // namespace

void carriageReturn(Terminal& t) { t.cursorColumn = 0; }

void advanceCursor(Terminal& t, long long n) {
    if (!moveCursorNearby(t, n)) placeCursorFar(t, t.cursorPos() + n);
    markCursorPlace(t);
}

void backspace(Terminal& t) { advanceCursor(t, -1); }
void lineFeed(Terminal& t) { advanceCursor(t, t.columns()); }
void tabForward(Terminal& t) { advanceCursor(t, 8 - t.cursorColumn % 8); }
void cursorUp(Terminal& t, int n) { advanceCursor(t, -static_cast<long long>(t.columns()) * n); }
void cursorDown(Terminal& t, int n) { advanceCursor(t, static_cast<long long>(t.columns()) * n); }
void cursorForward(Terminal& t, int n) { advanceCursor(t, n); }
void cursorBackward(Terminal& t, int n) { advanceCursor(t, -n); }

void cursorToColumn(Terminal& t, int n) {
    placeCursor(t, static_cast<long long>(t.cursorRow) * t.columns() + n - 1);
}

void cursorToRow(Terminal& t, int n) { placeCursor(t, (n - 1LL) * t.columns() + t.cursorColumn); }

void cursorTo(Terminal& t, int row, int column) {
    placeCursor(t, (row - 1LL) * t.columns() + (column - 1LL));
}

void eraseToLineEnd(Terminal& t) {
    blankCells(t, t.cursorRow, t.cursorColumn, t.columns(), t.bgColour);
    t.changeCells(t.cursorRow, t.cursorColumn, t.columns());
}

void eraseToScreenEnd(Terminal& t) {
    eraseToLineEnd(t);
    for (int r = t.cursorRow + 1; r < t.rows(); ++r) {
        blankCells(t, r, 0, t.columns(), t.bgColour);
        t.changeCells(r, 0, t.columns());
    }
}

void insertCells(Terminal& t, int n) { editCellsInRow(t, n, true); }

void deleteCells(Terminal& t, int n) { editCellsInRow(t, n, false); }

// The row's strip takes bgColour too, as the basic subset always had it.
void insertLine(Terminal& t) {
    const int r = t.cursorRow;
    for (int j = t.rows() - 1; j > r; --j) copyRow(t, j - 1, j);
    blankRow(t, r, t.bgColour, true);
    changeRows(t, r, t.rows() - 1);
    markCursorPlace(t);
}

void scrollRowsUp(Terminal& t, int first, int last, int count, int colour) {
    if (count == 1 && first == 0 && last == t.rows() - 1)
        turnUpOneRow(t, colour, false);
    else
        moveRowsUp(t, first, last, count, colour, true, false);
}

void deleteRows(Terminal& t, int first, int last, int count, int colour) {
    moveRowsUp(t, first, last, count, colour, false, false);
}

void scrollRowsDown(Terminal& t, int first, int last, int count, int colour) {
    if (!clipRows(t, first, last, count)) return;
    const int span = last - first + 1;
    const int moved = std::min(count, span);
    if (first == 0 && last == t.rows() - 1) {
        // Turning the ring back brings the bottom rows round to the top.
        t.turnDown(moved);
    } else {
        for (int r = last; r - moved >= first; --r) copyRow(t, r - moved, r);
        changeRows(t, first, last);
    }
    for (int r = first; r < first + moved; ++r) blankRow(t, r, colour, false);
}

void eraseCellSpan(Terminal& t, int row, int column, int count, int colour) {
    if (row < 0 || row >= t.rows()) return;
    const int left = std::clamp(column, 0, t.columns());
    const long long end = static_cast<long long>(column) + count;
    const int right = static_cast<int>(std::clamp<long long>(end, left, t.columns()));
    if (left == right) return;
    blankCells(t, row, left, right, colour);
    t.changeCells(row, left, right);
}

void eraseRows(Terminal& t, int first, int last, int colour) {
    first = std::max(first, 0);
    last = std::min(last, t.rows() - 1);
    if (first > last) return;
    for (int r = first; r <= last; ++r) {
        blankRow(t, r, colour, false);
        t.changeCells(r, 0, t.columns());
    }
    if (first == 0 && last == t.rows() - 1) t.changeAll();
}
