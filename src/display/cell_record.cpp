// The record of the screen's cells: a ring of row records that turns with the layer's ring, so a scroll
// of the whole text area moves no record either, and a row leaving for the history trades blocks with
// it. A row's block holds its glyph codes, then for each cell its pen: the fg and bg colours as drawn
// and the packed style, five bytes.
#include "display/cell_record.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "app/settings.h"
#include "display/history.h"
#include "display/surfaces.h"

namespace {

constexpr int penBytes = 5;  // fg, bg (each 16 bits, in the machine's order), style

std::vector<RowBlock> ring;        // recordRows row records
int ringTop = 0;                   // the ring slot of text row 0
int recordColumns = 0;             // the geometry the record was made for
int recordCharHeight = 0;
int recordRows = 0;
int recordRowBytes = 0;
const SDL_Surface* recordLayer = nullptr;

constexpr unsigned char reverseBit = 1;
constexpr unsigned char boldBit = 2;
constexpr unsigned char underlineBit = 4;

// A pen as one number, compared in one step; no pen has all 64 bits set.
using PenKey = std::uint64_t;
constexpr PenKey noPen = ~PenKey{0};

PenKey penKey(int fg, int bg, unsigned char style) {
    return static_cast<Uint16>(fg) | static_cast<PenKey>(static_cast<Uint16>(bg)) << 16 |
           static_cast<PenKey>(style) << 32;
}

// A whole row of blank cells in one pen: what a run of glyphs or an erase copies its pens from, so that
// recording costs two copies instead of a loop over the cells. The pens of a coloured listing fit.
struct PenRow {
    PenKey key = noPen;
    std::vector<unsigned char> block;
};
constexpr int cachedPens = 4;
PenRow penRows[cachedPens];
int nextPen = 0;

// Fills the next cache slot with a pen, which becomes last.
const unsigned char* fillPenRow(PenKey key, int fg, int bg, unsigned char style, int& last) {
    last = nextPen;
    nextPen = (nextPen + 1) % cachedPens;
    PenRow& row = penRows[last];
    row.key = key;
    row.block.assign(recordRowBytes, ' ');
    const Uint16 colours[2] = {static_cast<Uint16>(fg), static_cast<Uint16>(bg)};
    for (int k = 0; k < recordColumns; ++k) {
        unsigned char* pen = row.block.data() + recordColumns + k * penBytes;
        std::memcpy(pen, colours, sizeof colours);
        pen[4] = style;
    }
    return row.block.data();
}

// The pen row of a pen. A run of text draws in the pen of the run before it, an erase in that of the
// erase before it: the one that last served the same kind is tried first.
inline const unsigned char* penRowFor(int fg, int bg, unsigned char style, int& last) {
    const PenKey key = penKey(fg, bg, style);
    if (penRows[last].key == key) return penRows[last].block.data();
    for (int i = 0; i < cachedPens; ++i)
        if (penRows[i].key == key) {
            last = i;
            return penRows[i].block.data();
        }
    return fillPenRow(key, fg, bg, style, last);
}
int lastGlyphPen = 0;
int lastBlankPen = 0;

// Cells column to column + count - 1 of a row block take the pen row's pens, and its blanks unless
// codes are given; a whole row of blanks is one copy.
inline void copyPen(unsigned char* block, const unsigned char* penRow, int column, int count,
                    const unsigned char* codes) {
    if (!codes && count == recordColumns) {
        std::memcpy(block, penRow, recordRowBytes);
        return;
    }
    std::memcpy(block + column, codes ? codes : penRow + column, count);
    const int pens = recordColumns + column * penBytes;
    std::memcpy(block + pens, penRow + pens, count * penBytes);
}

// Cells column to column + count - 1, clipped to the row; false when none is left.
inline bool clipColumns(int& column, int& count) {
    const long long end = std::min<long long>(static_cast<long long>(column) + count, recordColumns);
    column = std::max(column, 0);
    if (end <= column) return false;
    count = static_cast<int>(end - column);
    return true;
}

// The record fits the geometry and the layer of now: one made for others has no rows.
inline bool recordFits() {
    return recordColumns == columns && recordCharHeight == charHeight && recordLayer == textLayer;
}

// The block of text row r, 0 <= r < recordRows.
inline unsigned char* rowBlock(int r) {
    int slot = r + ringTop;
    if (slot >= recordRows) slot -= recordRows;
    return ring[slot].get();
}

}  // namespace

bool cellRecordOn = false;

unsigned char packStyle(const GlyphStyle& style) {
    return static_cast<unsigned char>((style.reverse ? reverseBit : 0) | (style.bold ? boldBit : 0) |
                                      (style.underline ? underlineBit : 0));
}

GlyphStyle unpackStyle(unsigned char bits) {
    GlyphStyle style{};
    style.reverse = bits & reverseBit;
    style.bold = bits & boldBit;
    style.underline = bits & underlineBit;
    return style;
}

RecordedCell recordedCell(const unsigned char* block, int column) {
    const unsigned char* pen = block + columns + column * penBytes;
    Uint16 colours[2];
    std::memcpy(colours, pen, sizeof colours);
    return RecordedCell{block[column], colours[0], colours[1], unpackStyle(pen[4])};
}

void clearCellRecord(int colour) {
    recordColumns = columns;
    recordCharHeight = charHeight;
    recordLayer = textLayer;
    recordRowBytes = rowRecordBytes();
    // Only a history needs the record; without one the drawing costs what it did before.
    const bool kept = scrollbackRows > 0 && textLayer && charHeight > 0;
    recordRows = kept ? std::min(rows, textLayer->h / charHeight) : 0;
    cellRecordOn = recordRows > 0;
    ringTop = 0;
    ring.resize(recordRows);
    for (RowBlock& block : ring) block.reset(new unsigned char[recordRowBytes]);
    for (PenRow& row : penRows) row.key = noPen;
    const unsigned char* blank = penRowFor(colour, colour, 0, lastBlankPen);
    for (int r = 0; r < recordRows; ++r) copyPen(rowBlock(r), blank, 0, columns, nullptr);
}

unsigned char* recordedRow(int r) {
    if (!recordFits() || r < 0 || r >= recordRows) return nullptr;
    return rowBlock(r);
}

void keepRecordedRowInHistory(int r) {
    if (!recordFits() || r < 0 || r >= recordRows) return;
    int slot = r + ringTop;
    if (slot >= recordRows) slot -= recordRows;
    keepInHistory(ring[slot]);
}

void turnCellRecord(int k) {
    if (recordRows > 0 && k >= 0) ringTop = (ringTop + k % recordRows) % recordRows;
}

void recordGlyphsKept(int row, int column, const unsigned char* codes, int count, int bg, int fg,
                      const GlyphStyle& style) {
    const int first = column;
    if (!recordFits() || row < 0 || row >= recordRows || !clipColumns(column, count)) return;
    const unsigned char* penRow = penRowFor(fg, bg, packStyle(style), lastGlyphPen);
    copyPen(rowBlock(row), penRow, column, count, codes + (column - first));
}

void recordErasedCellsKept(int firstRow, int lastRow, int column, int count, int colour) {
    if (!recordFits() || !clipColumns(column, count)) return;
    const unsigned char* blank = penRowFor(colour, colour, 0, lastBlankPen);
    for (int r = std::max(firstRow, 0); r <= std::min(lastRow, recordRows - 1); ++r)
        copyPen(rowBlock(r), blank, column, count, nullptr);
}

void recordShiftedCellsKept(int row, int from, int to, int count) {
    unsigned char* block = recordedRow(row);
    if (!block || count <= 0 || std::min(from, to) < 0 || std::max(from, to) + count > columns) return;
    std::memmove(block + to, block + from, count);
    unsigned char* pens = block + columns;
    std::memmove(pens + to * penBytes, pens + from * penBytes, count * penBytes);
}

void recordMovedRowsKept(int from, int to, int count) {
    auto move = [&](int j) {
        unsigned char* source = recordedRow(from + j);
        unsigned char* target = recordedRow(to + j);
        if (source && target) std::memcpy(target, source, recordRowBytes);
    };
    if (to < from)
        for (int j = 0; j < count; ++j) move(j);
    else
        for (int j = count - 1; j >= 0; --j) move(j);
}

void drawUnrecordedGlyphs(int row, int column, const unsigned char* codes, int count, int bg, int fg,
                          const GlyphStyle& style) {
    const bool recording = cellRecordOn;
    cellRecordOn = false;
    drawStyledGlyphRow(row, column, codes, count, bg, fg, style);
    cellRecordOn = recording;
}

void drawRecordedRow(const unsigned char* block, int r) {
    const unsigned char* pens = block + columns;
    for (int start = 0; start < columns;) {
        int end = start + 1;
        while (end < columns && std::memcmp(pens + end * penBytes, pens + start * penBytes, penBytes) == 0) ++end;
        const RecordedCell cell = recordedCell(block, start);
        drawUnrecordedGlyphs(r, start, block + start, end - start, cell.bg, cell.fg, cell.style);
        start = end;
    }
}

void redrawRecordedScreen() {
    for (int r = 0; r < recordRows; ++r)
        if (const unsigned char* block = recordedRow(r)) drawRecordedRow(block, r);
}
