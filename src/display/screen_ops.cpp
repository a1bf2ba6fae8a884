// Cursor moves, scrolling, erasing and the insertion and deletion of cells and lines in the text layer.
#include "display/screen_ops.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "app/settings.h"
#include "display/cell_record.h"
#include "display/cursor_bar.h"
#include "display/damage.h"
#include "display/glyph.h"
#include "display/surfaces.h"

int cursorPos = 0;

static int cursorRow() { return cursorPos / columns; }
static int cursorColumn() { return cursorPos % columns; }

static SDL_Rect rectOf(int x, int y, int width, int height) {
    return SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(width),
                    static_cast<Uint16>(height)};
}

static void fillLayer(SDL_Rect rect) { fillLayerRect(rect, bgColor); }

// The pixels the cells cover; the strip right of them (2 pixels with 53 cells of 6) is never filled, so
// it shows the picture as the layout has it.
static int textWidth() { return columns * charWidth; }

// Text rows that both the geometry and the layer's memory hold.
static int layerRows() { return std::min(rows, textLayer->h / charHeight); }

// Moves the text up by k rows by turning the layer's ring; the freed rows at the bottom take bgColor,
// in the basic interpreter the strip right of the cells too, as it always has.
static void scrollUp(int k) {
    scrollRowsUp(0, rows - 1, k, bgColor);
    if (!screenSurface || !textLayer || k <= 0) return;
    const int moved = std::min(k, layerRows());
    fillLayerRect(rectOf(textWidth(), (layerRows() - moved) * charHeight, 320 - textWidth(), moved * charHeight),
                  bgColor);
}

void carriageReturn() { cursorPos = cursorRow() * columns; }

// Puts the cursor at a linear position that may lie far outside the screen (64 bits, so no parameter
// overflows it): past the last row the text scrolls, before cell 0 the cursor stops there.
static void placeCursor(long long position) {
    const long long r = position / columns;
    hideCursorBar();
    if (r >= rows) {
        const long long k = r - rows + 1;
        position -= columns * k;
        scrollUp(static_cast<int>(std::min<long long>(k, rows)));
    }
    cursorPos = static_cast<int>(std::max(position, 0LL));
    showCursorBar();
}

void advanceCursor(long long n) { placeCursor(cursorPos + n); }

void backspace() { advanceCursor(-1); }
void lineFeed() { advanceCursor(columns); }
void tabForward() { advanceCursor(8 - cursorColumn() % 8); }
void cursorUp(int n) { advanceCursor(-static_cast<long long>(columns) * n); }
void cursorDown(int n) { advanceCursor(static_cast<long long>(columns) * n); }
void cursorForward(int n) { advanceCursor(n); }
void cursorBackward(int n) { advanceCursor(-n); }

void cursorToColumn(int n) {
    placeCursor(static_cast<long long>(cursorRow()) * columns + n - 1);
}

void cursorToRow(int n) {
    placeCursor((n - 1LL) * columns + cursorColumn());
}

void cursorTo(int row, int column) {
    placeCursor((row - 1LL) * columns + (column - 1LL));
}

// The cells of row r from column first on erased as eraseCell erases each, a space in bgColor, but drawn
// as runs of spaces: the same pixels, with one table lookup and one damaged span per run.
static void eraseCellsToRowEnd(int r, int first) {
    static const std::array<unsigned char, 64> spaces = [] {
        std::array<unsigned char, 64> run;
        run.fill(' ');
        return run;
    }();
    const int most = static_cast<int>(spaces.size());
    for (int j = first; j < columns; j += most)
        drawGlyphRow(r, j, spaces.data(), std::min(most, columns - j), bgColor, 0, false);
}

void eraseToLineEnd() { eraseCellsToRowEnd(cursorRow(), cursorColumn()); }

void eraseToScreenEnd() {
    eraseToLineEnd();
    for (int r = cursorRow() + 1; r < rows; ++r) eraseCellsToRowEnd(r, 0);
}

// Moves the cells of the cursor's row that stay, from column `from` to column `to`, pixel row by pixel row.
static void shiftCellsInRow(int r, int from, int to, int count) {
    const int bytesPerPixel = textLayer->format->BytesPerPixel;
    const std::size_t length = static_cast<std::size_t>(count) * charWidth * bytesPerPixel;
    for (int y = r * charHeight; y < (r + 1) * charHeight; ++y) {
        Uint8* row = layerRowStart(y);
        std::memmove(row + to * charWidth * bytesPerPixel, row + from * charWidth * bytesPerPixel, length);
    }
}

// Inserting opens n blank cells at the cursor, deleting closes them; the rest of the row follows.
static void editCellsInRow(int n, bool inserting) {
    hideCursorBar();
    if (!screenSurface || !textLayer || cursorRow() >= layerRows()) return;
    const int r = cursorRow();
    const int k = cursorColumn();
    const int rest = columns - k;
    n = std::clamp(n, 0, rest);
    if (!lockIfNeeded(textLayer)) return;
    if (inserting) {
        shiftCellsInRow(r, k, k + n, rest - n);
        fillLayer(rectOf(k * charWidth, r * charHeight, n * charWidth, charHeight));
        recordShiftedCells(r, k, k + n, rest - n);
        recordErasedCells(r, r, k, n, bgColor);
    } else {
        shiftCellsInRow(r, k + n, k, rest - n);
        fillLayer(rectOf((columns - n) * charWidth, r * charHeight, n * charWidth, charHeight));
        recordShiftedCells(r, k + n, k, rest - n);
        recordErasedCells(r, r, columns - n, n, bgColor);
    }
    unlockIfNeeded(textLayer);
    markDamaged(rectOf(k * charWidth, r * charHeight, 320 - k * charWidth, charHeight));
}

void insertCells(int n) { editCellsInRow(n, true); }

void deleteCells(int n) { editCellsInRow(n, false); }

void insertLine() {
    const int r = cursorRow();
    hideCursorBar();
    if (screenSurface && textLayer && r < layerRows() && lockIfNeeded(textLayer)) {
        // Band by band from the bottom up, as the ring may wrap anywhere between them.
        const std::size_t bandBytes = static_cast<std::size_t>(charHeight) * textLayer->pitch;
        for (int j = layerRows() - 1; j > r; --j)
            std::memcpy(layerRowStart(j * charHeight), layerRowStart((j - 1) * charHeight), bandBytes);
        fillLayer(rectOf(0, r * charHeight, 320, charHeight));  // the strip too, as the basic one always has
        recordMovedRows(r, r + 1, layerRows() - 1 - r);
        recordErasedCells(r, r, 0, columns, bgColor);
        unlockIfNeeded(textLayer);
        markDamaged(rectOf(0, r * charHeight, 320, (rows - r) * charHeight));
    }
    showCursorBar();
}

// count bands (text rows) of the layer from band from on to band to on, band by band, as the ring may
// wrap anywhere between them; overlapping ranges are copied in the order that keeps them intact.
static void moveBands(int from, int to, int count) {
    if (count <= 0 || !lockIfNeeded(textLayer)) return;
    recordMovedRows(from, to, count);
    const std::size_t bandBytes = static_cast<std::size_t>(charHeight) * textLayer->pitch;
    auto moveBand = [&](int j) {
        std::memcpy(layerRowStart((to + j) * charHeight), layerRowStart((from + j) * charHeight), bandBytes);
    };
    if (to < from)
        for (int j = 0; j < count; ++j) moveBand(j);
    else
        for (int j = count - 1; j >= 0; --j) moveBand(j);
    unlockIfNeeded(textLayer);
}

// Rows first to last clipped to those the layer holds; false when none is left or nothing moves.
static bool clipRows(int& first, int& last, int count) {
    if (!screenSurface || !textLayer) return false;
    first = std::max(first, 0);
    last = std::min(last, layerRows() - 1);
    return first <= last && count > 0;
}

// scrollRowsUp and deleteRows; only a scroll of the whole text area may keep the rows leaving its top.
static void moveRowsUp(int first, int last, int count, int colour, bool keepLeaving) {
    if (!clipRows(first, last, count)) return;
    const int span = last - first + 1;
    const int moved = std::min(count, span);
    if (first == 0 && last == layerRows() - 1) {
        if (keepLeaving)
            for (int r = 0; r < moved; ++r) keepRecordedRowInHistory(r);
        turnLayerRing(moved);
        turnCellRecord(moved);
        markTextAreaDamaged();
    } else {
        moveBands(first + moved, first, span - moved);
        markDamaged(rectOf(0, first * charHeight, 320, span * charHeight));
    }
    fillLayerRect(rectOf(0, (last + 1 - moved) * charHeight, textWidth(), moved * charHeight), colour);
    recordErasedCells(last + 1 - moved, last, 0, columns, colour);
}

void scrollRowsUp(int first, int last, int count, int colour) { moveRowsUp(first, last, count, colour, true); }

void deleteRows(int first, int last, int count, int colour) { moveRowsUp(first, last, count, colour, false); }

void scrollRowsDown(int first, int last, int count, int colour) {
    if (!clipRows(first, last, count)) return;
    const int span = last - first + 1;
    const int moved = std::min(count, span);
    if (first == 0 && last == layerRows() - 1) {
        // Turning the ring by all but moved rows brings the bottom rows round to the top.
        turnLayerRing(span - moved);
        turnCellRecord(span - moved);
        markTextAreaDamaged();
    } else {
        moveBands(first, first + moved, span - moved);
        markDamaged(rectOf(0, first * charHeight, 320, span * charHeight));
    }
    fillLayerRect(rectOf(0, first * charHeight, textWidth(), moved * charHeight), colour);
    recordErasedCells(first, first + moved - 1, 0, columns, colour);
}

void eraseCellSpan(int row, int column, int count, int colour) {
    if (!screenSurface || !textLayer || row < 0 || row >= rows) return;
    const int left = std::clamp(column, 0, columns);
    const long long end = static_cast<long long>(column) + count;
    const int right = static_cast<int>(std::clamp<long long>(end, left, columns));
    if (left == right) return;
    const SDL_Rect span = rectOf(left * charWidth, row * charHeight, (right - left) * charWidth, charHeight);
    fillLayerRect(span, colour);
    recordErasedCells(row, row, left, right - left, colour);
    markDamaged(span);
}

void eraseRows(int first, int last, int colour) {
    if (!screenSurface || !textLayer) return;
    first = std::max(first, 0);
    last = std::min(last, rows - 1);
    if (first > last) return;
    const SDL_Rect area = rectOf(0, first * charHeight, textWidth(), (last - first + 1) * charHeight);
    fillLayerRect(area, colour);
    recordErasedCells(first, last, 0, columns, colour);
    if (first == 0 && last == rows - 1)
        markTextAreaDamaged();
    else
        markDamaged(area);
}
