// The screen's record of its cells: for each text cell the glyph code, the two colours and the style last
// drawn there, as the drawing call was given them, kept by the glyph drawing and the screen operations,
// so that any row can be drawn again from it (the history view, the invariant tests).
#pragma once

#include <SDL.h>

#include "display/glyph.h"

// One row's cells in one block of rowRecordBytes(): the codes, the styles, the fg and the bg colours.
struct CellRow {
    unsigned char* codes;  // columns glyph codes
    unsigned char* styles; // columns packed GlyphStyles
    Uint16* fg;            // columns foreground colours, as passed to the drawing call
    Uint16* bg;            // columns background colours
};

// A GlyphStyle as one byte of bits, and back: the only place that knows the fields.
unsigned char packStyle(const GlyphStyle& style);
GlyphStyle unpackStyle(unsigned char bits);

// The bytes of one row's record at the current geometry (6 a cell).
int rowRecordBytes();
CellRow cellRowOf(unsigned char* block);

// Every cell blank in colour, for the current geometry (the layer was filled with colour).
void clearCellRecord(int colour);
// The record of text row r, or null outside the rows the layer holds.
unsigned char* recordedRow(int r);

// Hooks of the drawing operations: text rows and columns, clipped to the screen.
void recordGlyphs(int row, int column, const unsigned char* codes, int count, int bg, int fg,
                  const GlyphStyle& style);
void recordErasedCells(int firstRow, int lastRow, int column, int count, int colour);
void recordShiftedCells(int row, int from, int to, int count);
// count rows from text row from on copied to text row to on, overlapping ranges kept intact.
void recordMovedRows(int from, int to, int count);

// Draws a row's record into text row r of the layer through the glyph drawing, leaving the record as it
// is; cells of one colour pair and style go in one run.
void drawRecordedRow(const unsigned char* block, int r);
// Draws glyphs as drawStyledGlyphRow does, leaving the record as it is (what the view shows over it).
void drawUnrecordedGlyphs(int row, int column, const unsigned char* codes, int count, int bg, int fg,
                          const GlyphStyle& style);
// Draws every live row again from its record.
void redrawRecordedScreen();
