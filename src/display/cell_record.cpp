// The record of the screen's cells, kept beside the layer's pixels in the same ring of rows: the record
// of text row r lives with the layer's band of that row, so a turn of the ring turns the record too.
#include "display/cell_record.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/settings.h"
#include "display/surfaces.h"

namespace {

std::vector<unsigned char> bands;  // one row record per band of the layer
int recordColumns = 0;             // the geometry the record was made for
int recordRows = 0;
bool drawingFromRecord = false;    // a redraw is under way: what it draws is already recorded

constexpr unsigned char reverseBit = 1;
constexpr unsigned char boldBit = 2;
constexpr unsigned char underlineBit = 4;

int bandRows() { return textLayer && charHeight > 0 ? std::min(rows, textLayer->h / charHeight) : 0; }

bool recordFitsGeometry() { return recordColumns == columns && recordRows == bandRows() && !bands.empty(); }

void fillBlank(const CellRow& row, int column, int count, int colour) {
    std::memset(row.codes + column, ' ', count);
    std::memset(row.styles + column, 0, count);
    std::fill(row.fg + column, row.fg + column + count, static_cast<Uint16>(colour));
    std::fill(row.bg + column, row.bg + column + count, static_cast<Uint16>(colour));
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

int rowRecordBytes() { return columns * 6; }

CellRow cellRowOf(unsigned char* block) {
    return CellRow{block, block + columns, reinterpret_cast<Uint16*>(block + 2 * columns),
                   reinterpret_cast<Uint16*>(block + 4 * columns)};
}

void clearCellRecord(int colour) {
    recordColumns = columns;
    recordRows = bandRows();
    bands.assign(static_cast<std::size_t>(recordRows) * rowRecordBytes(), 0);
    for (int r = 0; r < recordRows; ++r) fillBlank(cellRowOf(recordedRow(r)), 0, columns, colour);
}

unsigned char* recordedRow(int r) {
    if (!recordFitsGeometry() || r < 0 || r >= recordRows) return nullptr;
    return bands.data() + static_cast<std::size_t>(layerBandRow(r) / charHeight) * rowRecordBytes();
}

void recordGlyphs(int row, int column, const unsigned char* codes, int count, int bg, int fg,
                  const GlyphStyle& style) {
    if (drawingFromRecord) return;
    unsigned char* block = recordedRow(row);
    const int first = column;
    if (!block || !clipColumns(column, count)) return;
    const CellRow cells = cellRowOf(block);
    std::memcpy(cells.codes + column, codes + (column - first), count);
    std::memset(cells.styles + column, packStyle(style), count);
    std::fill(cells.fg + column, cells.fg + column + count, static_cast<Uint16>(fg));
    std::fill(cells.bg + column, cells.bg + column + count, static_cast<Uint16>(bg));
}

void recordErasedCells(int firstRow, int lastRow, int column, int count, int colour) {
    if (!clipColumns(column, count)) return;
    for (int r = std::max(firstRow, 0); r <= lastRow; ++r)
        if (unsigned char* block = recordedRow(r)) fillBlank(cellRowOf(block), column, count, colour);
}

void recordShiftedCells(int row, int from, int to, int count) {
    unsigned char* block = recordedRow(row);
    if (!block || count <= 0 || std::min(from, to) < 0 || std::max(from, to) + count > columns) return;
    const CellRow cells = cellRowOf(block);
    std::memmove(cells.codes + to, cells.codes + from, count);
    std::memmove(cells.styles + to, cells.styles + from, count);
    std::memmove(cells.fg + to, cells.fg + from, count * sizeof(Uint16));
    std::memmove(cells.bg + to, cells.bg + from, count * sizeof(Uint16));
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
    const CellRow cells = cellRowOf(const_cast<unsigned char*>(block));
    for (int start = 0; start < columns;) {
        int end = start + 1;
        while (end < columns && cells.styles[end] == cells.styles[start] && cells.fg[end] == cells.fg[start] &&
               cells.bg[end] == cells.bg[start])
            ++end;
        drawUnrecordedGlyphs(r, start, cells.codes + start, end - start, cells.bg[start], cells.fg[start],
                             unpackStyle(cells.styles[start]));
        start = end;
    }
}

void redrawRecordedScreen() {
    for (int r = 0; r < recordRows; ++r)
        if (const unsigned char* block = recordedRow(r)) drawRecordedRow(block, r);
}
