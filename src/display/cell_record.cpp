// The record of the screen's cells: a ring of row records that turns with the layer's ring, so a scroll
// of the whole text area moves no record either. A row's block holds its glyph codes, then for each cell
// its pen: the fg and bg colours as drawn and the packed style, five bytes.
#include "display/cell_record.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/settings.h"
#include "display/surfaces.h"

namespace {

constexpr int penBytes = 5;  // fg, bg (each 16 bits, in the machine's order), style

std::vector<unsigned char> ring;   // recordRows row records
int ringTop = 0;                   // the ring slot of text row 0
int recordColumns = 0;             // the geometry the record was made for
int recordCharHeight = 0;
int recordRows = 0;
const SDL_Surface* recordLayer = nullptr;
bool drawingFromRecord = false;    // a redraw is under way: what it draws is already recorded

constexpr unsigned char reverseBit = 1;
constexpr unsigned char boldBit = 2;
constexpr unsigned char underlineBit = 4;

// A whole row of blank cells in one pen: what a run of glyphs or an erase copies its pens from, so that
// recording costs two copies instead of a loop over the cells. The pens of a coloured listing fit.
struct PenRow {
    unsigned char pen[penBytes] = {};
    bool filled = false;
    std::vector<unsigned char> block;
};
constexpr int cachedPens = 4;
PenRow penRows[cachedPens];
int lastPen = 0;
int nextPen = 0;

void makePen(unsigned char* pen, int fg, int bg, unsigned char style) {
    const Uint16 colours[2] = {static_cast<Uint16>(fg), static_cast<Uint16>(bg)};
    std::memcpy(pen, colours, sizeof colours);
    pen[4] = style;
}

const unsigned char* penRowFor(int fg, int bg, unsigned char style) {
    unsigned char pen[penBytes];
    makePen(pen, fg, bg, style);
    if (penRows[lastPen].filled && std::memcmp(penRows[lastPen].pen, pen, penBytes) == 0)
        return penRows[lastPen].block.data();
    for (int i = 0; i < cachedPens; ++i)
        if (penRows[i].filled && std::memcmp(penRows[i].pen, pen, penBytes) == 0) {
            lastPen = i;
            return penRows[i].block.data();
        }
    lastPen = nextPen;
    nextPen = (nextPen + 1) % cachedPens;
    PenRow& row = penRows[lastPen];
    std::memcpy(row.pen, pen, penBytes);
    row.filled = true;
    row.block.assign(rowRecordBytes(), ' ');
    for (int k = 0; k < columns; ++k) std::memcpy(row.block.data() + columns + k * penBytes, pen, penBytes);
    return row.block.data();
}

// Cells column to column + count - 1 of a row block take the pen row's pens, and its blanks unless
// codes are given.
void copyPen(unsigned char* block, const unsigned char* penRow, int column, int count,
             const unsigned char* codes) {
    std::memcpy(block + column, codes ? codes : penRow + column, count);
    std::memcpy(block + columns + column * penBytes, penRow + columns + column * penBytes, count * penBytes);
}

// Cells column to column + count - 1, clipped to the row; false when none is left.
bool clipColumns(int& column, int& count) {
    const long long end = std::min<long long>(static_cast<long long>(column) + count, columns);
    column = std::max(column, 0);
    if (end <= column) return false;
    count = static_cast<int>(end - column);
    return true;
}

}  // namespace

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

int rowRecordBytes() { return columns * (1 + penBytes); }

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
    // Only a history needs the record; without one the drawing costs what it did before.
    const bool kept = scrollbackRows > 0 && textLayer && charHeight > 0;
    recordRows = kept ? std::min(rows, textLayer->h / charHeight) : 0;
    ringTop = 0;
    ring.assign(static_cast<std::size_t>(recordRows) * rowRecordBytes(), 0);
    for (PenRow& row : penRows) row.filled = false;
    const unsigned char* blank = penRowFor(colour, colour, 0);
    for (int r = 0; r < recordRows; ++r) copyPen(recordedRow(r), blank, 0, columns, nullptr);
}

unsigned char* recordedRow(int r) {
    // A record made for another geometry or layer has no rows.
    const bool fits = recordColumns == columns && recordCharHeight == charHeight && recordLayer == textLayer;
    if (!fits || r < 0 || r >= recordRows) return nullptr;
    int slot = r + ringTop;
    if (slot >= recordRows) slot -= recordRows;
    return ring.data() + static_cast<std::size_t>(slot) * rowRecordBytes();
}

void turnCellRecord(int k) {
    if (recordRows > 0 && k >= 0) ringTop = (ringTop + k % recordRows) % recordRows;
}

void recordGlyphs(int row, int column, const unsigned char* codes, int count, int bg, int fg,
                  const GlyphStyle& style) {
    if (drawingFromRecord) return;
    unsigned char* block = recordedRow(row);
    const int first = column;
    if (!block || !clipColumns(column, count)) return;
    copyPen(block, penRowFor(fg, bg, packStyle(style)), column, count, codes + (column - first));
}

void recordErasedCells(int firstRow, int lastRow, int column, int count, int colour) {
    if (!clipColumns(column, count)) return;
    const unsigned char* blank = penRowFor(colour, colour, 0);
    for (int r = std::max(firstRow, 0); r <= lastRow; ++r)
        if (unsigned char* block = recordedRow(r)) copyPen(block, blank, column, count, nullptr);
}

void recordShiftedCells(int row, int from, int to, int count) {
    unsigned char* block = recordedRow(row);
    if (!block || count <= 0 || std::min(from, to) < 0 || std::max(from, to) + count > columns) return;
    std::memmove(block + to, block + from, count);
    unsigned char* pens = block + columns;
    std::memmove(pens + to * penBytes, pens + from * penBytes, count * penBytes);
}

void recordMovedRows(int from, int to, int count) {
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
    drawingFromRecord = true;
    drawStyledGlyphRow(row, column, codes, count, bg, fg, style);
    drawingFromRecord = false;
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
