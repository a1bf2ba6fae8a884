// The record of the screen's cells: a ring of row records that turns with the layer's ring, so a scroll
// of the whole text area moves no record either, and a row leaving for the history trades blocks with
// it. A row's block holds its glyph codes, then for each cell its pen: the fg and bg colours as drawn
// and the packed style, five bytes; then its blank tail: the column from which every cell is a blank in
// one pen, and that pen. So an erase to the end of a row, the rows a scroll frees included, writes one
// column and one pen; the cells of the tail are written out only when a cell after them is drawn.
// A row whose cells before the tail all have one pen, as a listing's rows do, is marked uniform and
// keeps that pen only in its first cell's place: a run of text in it writes its codes and no pens. The
// other pens are written out when a cell takes another pen or cells move within the row.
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
Uint16 fgOf(PenKey key) { return static_cast<Uint16>(key); }
Uint16 bgOf(PenKey key) { return static_cast<Uint16>(key >> 16); }
unsigned char styleOf(PenKey key) { return static_cast<unsigned char>(key >> 32); }

void writePen(unsigned char* pen, PenKey key) {
    const Uint16 colours[2] = {fgOf(key), bgOf(key)};
    std::memcpy(pen, colours, sizeof colours);
    pen[4] = styleOf(key);
}

PenKey penAt(const unsigned char* pen) {
    Uint16 colours[2];
    std::memcpy(colours, pen, sizeof colours);
    return penKey(colours[0], colours[1], pen[4]);
}

// The parts of a block of a row of cells columns wide. The tail's column word holds the uniform mark in
// its top bit.
inline unsigned char* pensOf(unsigned char* block, int cells) { return block + cells; }
inline const unsigned char* pensOf(const unsigned char* block, int cells) { return block + cells; }
inline int tailAt(int cells) { return cells * (1 + penBytes); }
constexpr Uint16 uniformMark = 0x8000;

inline Uint16 tailWord(const unsigned char* block, int cells) {
    Uint16 word;
    std::memcpy(&word, block + tailAt(cells), sizeof word);
    return word;
}
inline void setTailWord(unsigned char* block, int cells, Uint16 word) {
    std::memcpy(block + tailAt(cells), &word, sizeof word);
}
inline int blankFromOf(Uint16 word) { return word & ~uniformMark; }
// Every cell before the tail has the first cell's pen: marked so, or at most one such cell.
inline bool uniformOf(Uint16 word) { return (word & uniformMark) || blankFromOf(word) <= 1; }

inline int blankFrom(const unsigned char* block, int cells) { return blankFromOf(tailWord(block, cells)); }
inline PenKey blankPen(const unsigned char* block, int cells) {
    return penAt(block + tailAt(cells) + sizeof(Uint16));
}
// The tail from column on in a pen; the cells before it keep their mark.
inline void setBlankTail(unsigned char* block, int cells, int column, PenKey key) {
    const Uint16 word = tailWord(block, cells);
    setTailWord(block, cells, static_cast<Uint16>(column == 0 ? uniformMark : (word & uniformMark) | column));
    writePen(block + tailAt(cells) + sizeof(Uint16), key);
}
inline void setBlankFrom(unsigned char* block, int cells, int column) {
    setTailWord(block, cells, static_cast<Uint16>((tailWord(block, cells) & uniformMark) | column));
}

// The pen of a cell before the tail.
inline PenKey cellPen(const unsigned char* block, int cells, Uint16 word, int column) {
    return penAt(pensOf(block, cells) + (uniformOf(word) ? 0 : column * penBytes));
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
const unsigned char* fillPenRow(PenKey key, int& last) {
    last = nextPen;
    nextPen = (nextPen + 1) % cachedPens;
    PenRow& row = penRows[last];
    row.key = key;
    row.block.assign(tailAt(recordColumns), ' ');
    for (int k = 0; k < recordColumns; ++k) writePen(pensOf(row.block.data(), recordColumns) + k * penBytes, key);
    return row.block.data();
}

// The pen row of a pen other than the last one: another in the cache, or a new one.
__attribute__((noinline)) const unsigned char* findPenRow(PenKey key, int& last) {
    for (int i = 0; i < cachedPens; ++i)
        if (penRows[i].key == key) {
            last = i;
            return penRows[i].block.data();
        }
    return fillPenRow(key, last);
}

// The pen row of a pen. A run of text draws in the pen of the run before it, an erase in that of the
// erase before it: the one that last served the same kind is tried first.
inline const unsigned char* penRowFor(PenKey key, int& last) {
    return penRows[last].key == key ? penRows[last].block.data() : findPenRow(key, last);
}
int lastGlyphPen = 0;
int lastBlankPen = 0;

// Cells column to column + count - 1 of a row block take the pen row's pens, and its blanks unless
// codes are given.
inline void copyPen(unsigned char* block, const unsigned char* penRow, int column, int count,
                    const unsigned char* codes) {
    std::memcpy(block + column, codes ? codes : penRow + column, count);
    const int pens = recordColumns + column * penBytes;
    std::memcpy(block + pens, penRow + pens, count * penBytes);
}

// A uniform row's pens written out to every cell before the tail, and its mark taken off, so that cells
// can take other pens or move.
__attribute__((noinline)) void writeOutPens(unsigned char* block) {
    const Uint16 word = tailWord(block, recordColumns);
    const int from = blankFromOf(word);
    if (!(word & uniformMark)) return;
    setTailWord(block, recordColumns, static_cast<Uint16>(from));
    if (from < 2) return;
    const unsigned char* penRow = penRowFor(penAt(pensOf(block, recordColumns)), lastGlyphPen);
    const int pens = recordColumns + penBytes;
    std::memcpy(block + pens, penRow + pens, (from - 1) * penBytes);
}

// The blank tail's cells from its column up to column end written out, so cells after them can be.
__attribute__((noinline)) void writeOutBlankTail(unsigned char* block, int from, int end) {
    writeOutPens(block);
    copyPen(block, penRowFor(blankPen(block, recordColumns), lastBlankPen), from, end - from, nullptr);
}

// Cells column to column + count - 1 stay uniform in a pen: every cell before the tail is written over,
// or all of them have that pen already, and no blank in another pen is written out between them.
inline bool staysUniform(const unsigned char* block, Uint16 word, int column, int count, PenKey key) {
    const int from = blankFromOf(word);
    if (column == 0 && count >= from) return true;
    return uniformOf(word) && (from == 0 || penAt(pensOf(block, recordColumns)) == key) &&
           (column <= from || blankPen(block, recordColumns) == key);
}

// Cells column to column + count - 1 of a row that stays uniform in a pen: only their codes (or blanks),
// the blanks between the tail and them, and the row's one pen.
inline void writeUniformCells(unsigned char* block, Uint16 word, int column, int count,
                              const unsigned char* codes, PenKey key) {
    const int from = blankFromOf(word);
    if (column > from) std::memset(block + from, ' ', column - from);
    writePen(pensOf(block, recordColumns), key);
    setTailWord(block, recordColumns, static_cast<Uint16>(uniformMark | std::max(from, column + count)));
    if (codes)
        std::memcpy(block + column, codes, count);
    else
        std::memset(block + column, ' ', count);
}

// Cells column to column + count - 1 of a row that does not stay uniform, each with its pen.
__attribute__((noinline)) void writeMixedCells(unsigned char* block, int column, int count,
                                               const unsigned char* codes, PenKey key, int& last) {
    writeOutPens(block);
    const int from = blankFrom(block, recordColumns);
    if (from < column) writeOutBlankTail(block, from, column);
    copyPen(block, penRowFor(key, last), column, count, codes);
    if (column + count > from) setBlankFrom(block, recordColumns, column + count);
}

// Cells column to column + count - 1 (inside the row) in a pen, with codes or blanks; the tail starts
// after them at the earliest.
inline void writeCells(unsigned char* block, int column, int count, const unsigned char* codes, PenKey key,
                       int& last) {
    const Uint16 word = tailWord(block, recordColumns);
    if (staysUniform(block, word, column, count, key))
        writeUniformCells(block, word, column, count, codes, key);
    else
        writeMixedCells(block, column, count, codes, key, last);
}

// Cells column to column + count - 1 (inside the row) blank in a pen: to the row's end they become the
// blank tail, and cells already in the tail in that pen stay as they are.
inline void eraseCells(unsigned char* block, int column, int count, PenKey key) {
    if (column + count == recordColumns) {
        if (column > 0) {
            const int from = blankFrom(block, recordColumns);
            if (from < column) {
                if (blankPen(block, recordColumns) == key) return;
                writeOutBlankTail(block, from, column);
            }
        }
        setBlankTail(block, recordColumns, column, key);
        return;
    }
    if (column >= blankFrom(block, recordColumns) && blankPen(block, recordColumns) == key) return;
    writeCells(block, column, count, nullptr, key, lastBlankPen);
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

// The ring slot of text row r, 0 <= r < recordRows.
inline int slotOf(int r) {
    const int slot = r + ringTop;
    return slot >= recordRows ? slot - recordRows : slot;
}
inline unsigned char* rowBlock(int r) { return ring[slotOf(r)].get(); }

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
    if (column >= blankFrom(block, columns)) {
        const PenKey key = blankPen(block, columns);
        return RecordedCell{' ', fgOf(key), bgOf(key), unpackStyle(styleOf(key))};
    }
    const PenKey key = cellPen(block, columns, tailWord(block, columns), column);
    return RecordedCell{block[column], fgOf(key), bgOf(key), unpackStyle(styleOf(key))};
}

void clearCellRecord(int colour) {
    recordColumns = columns;
    recordCharHeight = charHeight;
    recordLayer = textLayer;
    // Only a history needs the record; without one the drawing costs what it did before.
    const bool kept = scrollbackRows > 0 && textLayer && charHeight > 0;
    recordRows = kept ? std::min(rows, textLayer->h / charHeight) : 0;
    cellRecordOn = recordRows > 0;
    ringTop = 0;
    ring.resize(recordRows);
    setHistoryRowBytes(rowRecordBytes());
    for (RowBlock& block : ring) {
        block.reset(new unsigned char[rowRecordBytes()]);
        setBlankTail(block.get(), recordColumns, 0, penKey(colour, colour, 0));
    }
    for (PenRow& row : penRows) row.key = noPen;
}

unsigned char* recordedRow(int r) {
    if (!recordFits() || r < 0 || r >= recordRows) return nullptr;
    return rowBlock(r);
}

void stopCellRecord() { cellRecordOn = false; }

void recordScrolledUpKept(int k, bool keepLeaving, int colour) {
    if (k <= 0) return;
    k = std::min(k, recordRows);
    const PenKey key = penKey(colour, colour, 0);
    for (int r = 0; r < k; ++r) {
        RowBlock& block = ring[slotOf(r)];
        if (keepLeaving) keepInHistory(block);
        setBlankTail(block.get(), recordColumns, 0, key);
    }
    ringTop = slotOf(k);  // row k, or row 0 again when every row went
}

void recordScrolledDownKept(int k, int colour) {
    if (!recordFits() || k <= 0) return;
    k = std::min(k, recordRows);
    ringTop = slotOf(recordRows - k);
    recordBlankRowsKept(0, k - 1, colour);
}

void recordGlyphsKept(int row, int column, const unsigned char* codes, int count, int bg, int fg,
                      const GlyphStyle& style) {
    if (static_cast<unsigned>(row) >= static_cast<unsigned>(recordRows)) return;
    // A run inside the row, as nearly every one is, needs no clipping.
    if (column < 0 || count > recordColumns - column) {
        const int first = column;
        if (!clipColumns(column, count)) return;
        codes += column - first;
    }
    writeCells(rowBlock(row), column, count, codes, penKey(fg, bg, packStyle(style)), lastGlyphPen);
}

void recordErasedCellsKept(int firstRow, int lastRow, int column, int count, int colour) {
    if (!clipColumns(column, count)) return;
    const PenKey key = penKey(colour, colour, 0);
    for (int r = std::max(firstRow, 0); r <= std::min(lastRow, recordRows - 1); ++r)
        eraseCells(rowBlock(r), column, count, key);
}

void recordBlankRowsKept(int firstRow, int lastRow, int colour) {
    const PenKey key = penKey(colour, colour, 0);
    for (int r = std::max(firstRow, 0); r <= std::min(lastRow, recordRows - 1); ++r)
        setBlankTail(rowBlock(r), recordColumns, 0, key);
}

void recordShiftedCellsKept(int row, int from, int to, int count) {
    unsigned char* block = recordedRow(row);
    if (!block || count <= 0 || std::min(from, to) < 0 || std::max(from, to) + count > columns) return;
    // The cells move as they are stored: the whole row written out first.
    writeOutPens(block);
    const int blank = blankFrom(block, columns);
    if (blank < columns) writeOutBlankTail(block, blank, columns);
    setBlankFrom(block, columns, columns);
    std::memmove(block + to, block + from, count);
    unsigned char* pens = pensOf(block, columns);
    std::memmove(pens + to * penBytes, pens + from * penBytes, count * penBytes);
}

void recordMovedRowsKept(int from, int to, int count) {
    auto move = [&](int j) {
        unsigned char* source = recordedRow(from + j);
        unsigned char* target = recordedRow(to + j);
        if (source && target) std::memcpy(target, source, rowRecordBytes());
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
    const unsigned char* pens = pensOf(block, columns);
    const Uint16 word = tailWord(block, columns);
    const int blank = blankFromOf(word);
    for (int start = 0; start < blank;) {
        int end = uniformOf(word) ? blank : start + 1;
        while (end < blank && std::memcmp(pens + end * penBytes, pens + start * penBytes, penBytes) == 0) ++end;
        const RecordedCell cell = recordedCell(block, start);
        drawUnrecordedGlyphs(r, start, block + start, end - start, cell.bg, cell.fg, cell.style);
        start = end;
    }
    // The blank tail in runs of spaces.
    static const std::vector<unsigned char> spaces(64, ' ');
    const int most = static_cast<int>(spaces.size());
    const PenKey key = blankPen(block, columns);
    for (int start = blank; start < columns; start += most)
        drawUnrecordedGlyphs(r, start, spaces.data(), std::min(most, columns - start), bgOf(key), fgOf(key),
                             unpackStyle(styleOf(key)));
}

void redrawRecordedScreen() {
    for (int r = 0; r < recordRows; ++r)
        if (const unsigned char* block = recordedRow(r)) drawRecordedRow(block, r);
}
