// Drawing glyphs into cells of the text layer, and erasing a cell.
#pragma once

#include <SDL.h>

void drawGlyph(SDL_Surface* screen, SDL_Surface* background, SDL_Surface* layer, int row, int column,
               int code, int bg, int fg, bool reverse);
void eraseCell(SDL_Surface* screen, SDL_Surface* background, SDL_Surface* layer, int row, int column,
               int colour);
// How the console draws a glyph beyond its two colours.
struct GlyphStyle {
    bool reverse;    // the colours swapped
    bool bold;       // each set pixel also sets its right neighbour, inside the cell (4x6: gaps kept)
    bool underline;  // the cell's last pixel row set
};

// A glyph's pixel row (bit 7 leftmost) as bold draws it in the current font.
unsigned boldPixelRow(unsigned bits);

// count glyphs, codes[0] first, into the cells of the text layer from (row, column) on along one row, with
// the same pixels as drawGlyph gives each: one table lookup and one damaged span for a run of text.
void drawGlyphRow(int row, int column, const unsigned char* codes, int count, int bg, int fg, bool reverse);
// drawGlyphRow in a style; the cells outside the layer are clipped as drawGlyph clips them.
void drawStyledGlyphRow(int row, int column, const unsigned char* codes, int count, int bg, int fg,
                        GlyphStyle style);
// drawStyledGlyphRow with each cell's glyph given as its pixel rows (charHeight bytes, bit 7 leftmost).
void drawStyledGlyphs(int row, int column, const unsigned char* const* glyphs, int count, int bg, int fg,
                      GlyphStyle style);
