// Drawing one glyph into a cell of the text layer, and erasing a cell.
#include "display/glyph.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "display/damage.h"
#include "display/geometry.h"
#include "display/surfaces.h"

namespace {

// The pixels of every glyph row for one pair of colours: row r of the table holds, from bit 7 on, set
// for a set bit and clear for a clear one. A glyph row is then copied, with no branch on its bits.
struct RowTable {
    Uint16 set = 0, clear = 0;
    bool filled = false;
    Uint16 pixels[256][8];
};

constexpr int maxCharHeight = 10;  // the taller font's
constexpr int cachedPairs = 8;  // the colours of a coloured listing fit
RowTable rowTables[cachedPairs];
int lastUsed = 0;
int nextToFill = 0;

// The table for set and clear, each taken as its low 16 bits.
const RowTable& rowTableFor(int setColour, int clearColour) {
    const Uint16 set = static_cast<Uint16>(setColour);
    const Uint16 clear = static_cast<Uint16>(clearColour);
    const RowTable& last = rowTables[lastUsed];
    if (last.filled && last.set == set && last.clear == clear) return last;
    for (int i = 0; i < cachedPairs; ++i)
        if (rowTables[i].filled && rowTables[i].set == set && rowTables[i].clear == clear) {
            lastUsed = i;
            return rowTables[i];
        }
    RowTable& table = rowTables[nextToFill];
    lastUsed = nextToFill;
    nextToFill = (nextToFill + 1) % cachedPairs;
    table.set = set;
    table.clear = clear;
    table.filled = true;
    for (int bits = 0; bits < 256; ++bits)
        for (int j = 0; j < 8; ++j) table.pixels[bits][j] = (bits & (0x80 >> j)) ? set : clear;
    return table;
}

// A pixel row in bold: each set pixel also sets its right neighbour (the copy takes only the cell's width
// of bits). The 4x6 font's glyphs are 3 pixels wide, too narrow for that: there only a pixel alone in its
// row widens, and only where a gap stays before the next one and the spacing column stays clear, so the
// strokes thicken while the letters keep their shapes and stay apart.
template <int Width>
unsigned emboldened(unsigned bits) {
    if (Width != 4) return bits | bits >> 1;
    constexpr unsigned glyphColumns = 0xE0;
    return bits | (bits >> 1 & ~(bits << 1) & ~(bits >> 2) & glyphColumns);
}

// A whole cell of one of the two fonts: each pixel row is a copy of Width pixels from the table. With
// Spill, all eight pixels of the table's row are copied, one store instead of two: the pixels beyond the
// cell are the next cell's, which a run draws next. Bold as emboldened() draws it, Underline the last row.
template <int Width, int Height, bool Spill = false, bool Bold = false, bool Underline = false>
void drawCell(Uint8* start, int pitch, const unsigned char* glyphRows, const RowTable& table) {
    constexpr int copied = Spill ? 8 : Width;
#pragma GCC unroll 10
    for (int i = 0; i < Height; ++i) {
        unsigned bits = glyphRows[i];
        if (Bold) bits = emboldened<Width>(bits);
        if (Underline && i == Height - 1) bits = 0xFF;
        std::memcpy(start + i * pitch, table.pixels[bits], copied * sizeof(Uint16));
    }
}

// count whole cells of one row from start on; all but the last spill into the next cell where that
// saves a store (6 pixels are 12 bytes, 8 are one 16-byte copy).
template <int Width, int Height, bool Bold, bool Underline>
void drawRun(Uint8* start, int pitch, const unsigned char* const* glyphs, int count, const RowTable& table) {
    constexpr bool spill = Width == 6;
    const int step = Width * sizeof(Uint16);
    for (int k = 0; k < count - 1; ++k, start += step)
        drawCell<Width, Height, spill, Bold, Underline>(start, pitch, glyphs[k], table);
    drawCell<Width, Height, false, Bold, Underline>(start, pitch, glyphs[count - 1], table);
}

template <int Width, int Height>
void drawStyledRun(Uint8* start, int pitch, const unsigned char* const* glyphs, int count, const RowTable& table,
                   const GlyphStyle& style) {
    if (style.bold && style.underline)
        drawRun<Width, Height, true, true>(start, pitch, glyphs, count, table);
    else if (style.bold)
        drawRun<Width, Height, true, false>(start, pitch, glyphs, count, table);
    else if (style.underline)
        drawRun<Width, Height, false, true>(start, pitch, glyphs, count, table);
    else
        drawRun<Width, Height, false, false>(start, pitch, glyphs, count, table);
}

// A cell clipped at the layer's edge: pixels first to last - 1 of rows count.
void drawClippedCell(Uint8* start, int pitch, const unsigned char* glyphRows, int count, int first, int last,
                     const RowTable& table) {
    for (int i = 0; i < count; ++i)
        std::memcpy(start + i * pitch, table.pixels[glyphRows[i]] + first, (last - first) * sizeof(Uint16));
}

}  // namespace

// rows (charHeight of them) into the cell, clipped to the layer, with one damage record.
static void drawCellRows(SDL_Surface* layer, int row, int column, const unsigned char* rows,
                         const RowTable& table) {
    const int x0 = column * charWidth;
    const int y0 = row * charHeight;
    // Only the part of the cell that lies inside the layer is written.
    const int left = std::max(x0, 0);
    const int top = std::max(y0, 0);
    const int right = std::min(x0 + charWidth, layer->w);
    const int bottom = std::min(y0 + charHeight, layer->h);
    if (left >= right || top >= bottom) return;

    const unsigned char* glyph = rows + (top - y0);
    if (SDL_MUSTLOCK(layer) && !lockIfNeeded(layer)) return;
    const int layerTop = top;
    Uint8* start = static_cast<Uint8*>(layer->pixels) + layerTop * layer->pitch + left * sizeof(Uint16);
    const bool whole = right - left == charWidth && bottom - top == charHeight;
    if (whole && charWidth == 6 && charHeight == 10)
        drawCell<6, 10>(start, layer->pitch, glyph, table);
    else if (whole && charWidth == 4 && charHeight == 6)
        drawCell<4, 6>(start, layer->pitch, glyph, table);
    else
        drawClippedCell(start, layer->pitch, glyph, bottom - top, left - x0, right - x0, table);
    if (SDL_MUSTLOCK(layer)) unlockIfNeeded(layer);

    SDL_Rect cell{static_cast<Sint16>(left), static_cast<Sint16>(top), static_cast<Uint16>(right - left),
                  static_cast<Uint16>(bottom - top)};
    markDamaged(cell);
}

// The picture is composed under the cell at the next flush.
void drawGlyph(SDL_Surface* screen, SDL_Surface* /*background*/, SDL_Surface* layer, int row, int column,
               int code, int bg, int fg, bool reverse) {
    if (!screen || !layer) return;
    drawCellRows(layer, row, column, fontTable + (code & 0xFF) * charHeight,
                 rowTableFor(reverse ? bg : fg, reverse ? fg : bg));
}

unsigned boldPixelRow(unsigned bits) { return charWidth == 4 ? emboldened<4>(bits) : emboldened<6>(bits); }

// The rows of code as drawn in style: bold as emboldened() draws it, and the underline fills the last row.
// The cell's height comes in checked against the buffer: charHeight itself is a global that the drawing
// between two cells could change, as far as the compiler can tell.
static const unsigned char* styledRows(const unsigned char* glyph, const GlyphStyle& style, int height,
                                       unsigned char (&rows)[maxCharHeight]) {
    for (int i = 0; i < height; ++i) rows[i] = style.bold ? boldPixelRow(glyph[i]) : glyph[i];
    if (style.underline) rows[height - 1] = 0xFF;
    return rows;
}

void drawGlyphRow(int row, int column, const unsigned char* codes, int count, int bg, int fg, bool reverse) {
    drawStyledGlyphRow(row, column, codes, count, bg, fg, GlyphStyle{reverse, false, false});
}

void drawStyledGlyphRow(int row, int column, const unsigned char* codes, int count, int bg, int fg,
                        GlyphStyle style) {
    constexpr int batch = 64;
    const unsigned char* glyphs[batch];
    for (int at = 0; at < count; at += batch) {
        const int part = std::min(batch, count - at);
        for (int k = 0; k < part; ++k) glyphs[k] = fontTable + codes[at + k] * charHeight;
        drawStyledGlyphs(row, column + at, glyphs, part, bg, fg, style);
    }
}

void drawStyledGlyphs(int row, int column, const unsigned char* const* glyphs, int count, int bg, int fg,
                      GlyphStyle style) {
    SDL_Surface* layer = textLayer;
    if (!screenSurface || !layer || count <= 0) return;
    const RowTable& table = rowTableFor(style.reverse ? bg : fg, style.reverse ? fg : bg);
    const bool wholeCells = row >= 0 && column >= 0 && (row + 1) * charHeight <= layer->h &&
                            (column + count) * charWidth <= layer->w;
    const bool tableFont = (charWidth == 6 && charHeight == 10) || (charWidth == 4 && charHeight == 6);
    if (!wholeCells || !tableFont) {
        const int height = charHeight;
        const bool plain = (!style.bold && !style.underline) || height <= 0 || height > maxCharHeight;
        unsigned char rows[maxCharHeight];
        for (int k = 0; k < count; ++k) {
            const unsigned char* glyph = plain ? glyphs[k] : styledRows(glyphs[k], style, height, rows);
            drawCellRows(layer, row, column + k, glyph, table);
        }
        return;
    }
    if (SDL_MUSTLOCK(layer) && !lockIfNeeded(layer)) return;
    Uint8* start = static_cast<Uint8*>(layer->pixels) + row * charHeight * layer->pitch +
                   column * charWidth * sizeof(Uint16);
    if (charWidth == 6)
        drawStyledRun<6, 10>(start, layer->pitch, glyphs, count, table, style);
    else
        drawStyledRun<4, 6>(start, layer->pitch, glyphs, count, table, style);
    if (SDL_MUSTLOCK(layer)) unlockIfNeeded(layer);
    markDamaged(SDL_Rect{static_cast<Sint16>(column * charWidth), static_cast<Sint16>(row * charHeight),
                         static_cast<Uint16>(count * charWidth), static_cast<Uint16>(charHeight)});
}

void eraseCell(SDL_Surface* screen, SDL_Surface* background, SDL_Surface* layer, int row, int column,
               int colour) {
    drawGlyph(screen, background, layer, row, column, ' ', colour, 0, false);
}
