// Drawing glyphs into cells of the text layer, and erasing a cell.
#pragma once

#include <SDL.h>

struct CellGeometry;
struct Display;

// The pixels of every glyph row for one pair of colours: row r of the table holds, from bit 7 on, set
// for a set bit and clear for a clear one. A glyph row is then copied, with no branch on its bits.
struct RowTable {
    Uint16 set = 0, clear = 0;
    bool filled = false;
    alignas(16) Uint16 pixels[256][8];  // aligned, so a row copies in whole words where unaligned loads are missing
};

// The tables of the pairs of colours drawn last.
struct RowTableCache {
    static constexpr int cachedPairs = 8;  // the colours of a coloured listing fit
    RowTable tables[cachedPairs];
    int lastUsed = 0;
    int nextToFill = 0;
};

// The glyph of code (a byte of the Latin-1 font) into cell (row, column) of the text layer.
void drawGlyph(Display& display, int row, int column, int code, int bg, int fg, bool reverse);
// How the console draws a glyph beyond its two colours.
struct GlyphStyle {
    bool reverse;    // the colours swapped
    bool bold;       // each set pixel also sets its right neighbour, inside the cell (4x6: gaps kept)
    bool underline;  // the cell's last pixel row set
};

// A glyph's pixel row (bit 7 leftmost) as bold draws it in the current font.
unsigned boldPixelRow(const CellGeometry& geometry, unsigned bits);

// count glyphs, codes[0] first, into the cells of the text layer from (row, column) on along one row, with
// the same pixels as drawGlyph gives each: one table lookup and one damaged span for a run of text.
void drawGlyphRow(Display& display, int row, int column, const unsigned char* codes, int count, int bg, int fg,
                  bool reverse);
// drawGlyphRow in a style; the cells outside the layer are clipped as drawGlyph clips them.
void drawStyledGlyphRow(Display& display, int row, int column, const unsigned char* codes, int count, int bg,
                        int fg, GlyphStyle style);
// drawStyledGlyphRow with each cell's glyph given as its pixel rows (charHeight bytes, bit 7 leftmost).
void drawStyledGlyphs(Display& display, int row, int column, const unsigned char* const* glyphs, int count,
                      int bg, int fg, GlyphStyle style);
