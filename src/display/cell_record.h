// The screen's record of its cells: for each text cell the glyph code, the two colours and the style last
// drawn there, as the drawing call was given them, kept by the glyph drawing and the screen operations,
// so that any row can be drawn again from it (the history view, the invariant tests).
#pragma once

#include <SDL.h>

#include "app/settings.h"
#include "display/glyph.h"

// One cell of a row's record, as the drawing call was given it.
struct RecordedCell {
    unsigned char code;  // the glyph
    Uint16 fg;           // the colours as passed
    Uint16 bg;
    GlyphStyle style;
};

// A GlyphStyle as one byte of bits, and back: the only place that knows the fields.
unsigned char packStyle(const GlyphStyle& style);
GlyphStyle unpackStyle(unsigned char bits);

// The bytes of one row's record (a block) at the current geometry: 6 a cell, and 7 for its blank tail
// (where it starts and its pen). Read only through recordedCell and drawRecordedRow.
inline int rowRecordBytes() { return columns * 6 + 7; }
RecordedCell recordedCell(const unsigned char* block, int column);

// True while the drawing keeps the record: a history is kept, the record fits the geometry and the
// layer, and no redraw from the record is under way. Without it each hook costs this one test.
extern bool cellRecordOn;
// The geometry or the layer changes: the record is kept no more until it is cleared for the new ones.
void stopCellRecord();

// Every cell blank in colour, for the current geometry (the layer was filled with colour). The record is
// kept only while GENERAL scrollback keeps a history; otherwise it has no rows.
void clearCellRecord(int colour);
// The record of text row r, or null outside the rows the layer holds.
unsigned char* recordedRow(int r);

// The whole text area scrolled up by k rows, as the layer's ring turned: with keepLeaving the rows that
// left its top enter the history; the k rows freed at the bottom are blank in colour.
void recordScrolledUpKept(int k, bool keepLeaving, int colour);
// The whole text area scrolled down by k rows: the k rows freed at the top are blank in colour.
void recordScrolledDownKept(int k, int colour);
// The hooks' work while the record is kept (the inline hooks below call them).
void recordGlyphsKept(int row, int column, const unsigned char* codes, int count, int bg, int fg,
                      const GlyphStyle& style);
void recordErasedCellsKept(int firstRow, int lastRow, int column, int count, int colour);
void recordBlankRowsKept(int firstRow, int lastRow, int colour);
void recordShiftedCellsKept(int row, int from, int to, int count);
void recordMovedRowsKept(int from, int to, int count);

// Hooks of the drawing operations: text rows and columns, clipped to the screen.
inline void recordScrolledUp(int k, bool keepLeaving, int colour) {
    if (cellRecordOn) recordScrolledUpKept(k, keepLeaving, colour);
}
inline void recordScrolledDown(int k, int colour) {
    if (cellRecordOn) recordScrolledDownKept(k, colour);
}
inline void recordGlyphs(int row, int column, const unsigned char* codes, int count, int bg, int fg,
                         const GlyphStyle& style) {
    if (cellRecordOn) recordGlyphsKept(row, column, codes, count, bg, fg, style);
}
inline void recordErasedCells(int firstRow, int lastRow, int column, int count, int colour) {
    if (cellRecordOn) recordErasedCellsKept(firstRow, lastRow, column, count, colour);
}
// Whole rows erased: a row's blank tail from its first column on, so no cell is written.
inline void recordBlankRows(int firstRow, int lastRow, int colour) {
    if (cellRecordOn) recordBlankRowsKept(firstRow, lastRow, colour);
}
inline void recordShiftedCells(int row, int from, int to, int count) {
    if (cellRecordOn) recordShiftedCellsKept(row, from, to, count);
}
// count rows from text row from on copied to text row to on, overlapping ranges kept intact.
inline void recordMovedRows(int from, int to, int count) {
    if (cellRecordOn) recordMovedRowsKept(from, to, count);
}

// Draws a row's record into text row r of the layer through the glyph drawing, leaving the record as it
// is; cells of one colour pair and style go in one run.
void drawRecordedRow(const unsigned char* block, int r);
// Draws glyphs as drawStyledGlyphRow does, leaving the record as it is (what the view shows over it).
void drawUnrecordedGlyphs(int row, int column, const unsigned char* codes, int count, int bg, int fg,
                          const GlyphStyle& style);
// Draws every live row again from its record.
void redrawRecordedScreen();
