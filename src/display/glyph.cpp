// Drawing one glyph into a cell of the text layer, and erasing a cell.
#include "display/glyph.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "display/display.h"

namespace {

constexpr int maxCharHeight = 10;  // the taller font's

// The table for set and clear, each taken as its low 16 bits.
const RowTable& rowTableFor(RowTableCache& cache, int setColour, int clearColour) {
    const Uint16 set = static_cast<Uint16>(setColour);
    const Uint16 clear = static_cast<Uint16>(clearColour);
    const RowTable& last = cache.tables[cache.lastUsed];
    if (last.filled && last.set == set && last.clear == clear) return last;
    for (int i = 0; i < RowTableCache::cachedPairs; ++i)
        if (cache.tables[i].filled && cache.tables[i].set == set && cache.tables[i].clear == clear) {
            cache.lastUsed = i;
            return cache.tables[i];
        }
    RowTable& table = cache.tables[cache.nextToFill];
    cache.lastUsed = cache.nextToFill;
    cache.nextToFill = (cache.nextToFill + 1) % RowTableCache::cachedPairs;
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

// Whether every pixel row of a run starting at start lies on a 4-byte boundary (both fonts' cells are a
// multiple of 4 bytes wide): then its rows copy in whole words even where unaligned stores are missing
// (ARMv5), which otherwise take a call each.
bool wordAligned(const Uint8* start, int pitch) {
    return ((reinterpret_cast<std::uintptr_t>(start) | static_cast<std::uintptr_t>(pitch)) & 3) == 0;
}

// A whole cell of one of the two fonts: each pixel row is a copy of Width pixels from the table. With
// Spill, all eight pixels of the table's row are copied, one store instead of two: the pixels beyond the
// cell are the next cell's, which a run draws next. Bold as emboldened() draws it, Underline the last row;
// Aligned: start and pitch are as wordAligned() asks.
template <int Width, int Height, bool Spill = false, bool Bold = false, bool Underline = false, bool Aligned = false>
void drawCell(Uint8* start, int pitch, const unsigned char* glyphRows, const RowTable& table) {
    constexpr int copied = Spill ? 8 : Width;
#pragma GCC unroll 10
    for (int i = 0; i < Height; ++i) {
        unsigned bits = glyphRows[i];
        if (Bold) bits = emboldened<Width>(bits);
        if (Underline && i == Height - 1) bits = 0xFF;
        Uint8* to = start + i * pitch;
        const Uint16* row = table.pixels[bits];  // 16 bytes each, from the table's aligned start
        const void* from = __builtin_assume_aligned(row, 16);
        std::memcpy(Aligned ? __builtin_assume_aligned(to, 4) : to, from, copied * sizeof(Uint16));
    }
}

// count whole cells of one row from start on; all but the last spill into the next cell where that
// saves a store (6 pixels are 12 bytes, 8 are one 16-byte copy).
template <int Width, int Height, bool Bold, bool Underline, bool Aligned>
void drawRun(Uint8* start, int pitch, const unsigned char* const* glyphs, int count, const RowTable& table) {
    constexpr bool spill = Width == 6;
    const int step = Width * sizeof(Uint16);
    for (int k = 0; k < count - 1; ++k, start += step)
        drawCell<Width, Height, spill, Bold, Underline, Aligned>(start, pitch, glyphs[k], table);
    drawCell<Width, Height, false, Bold, Underline, Aligned>(start, pitch, glyphs[count - 1], table);
}

template <int Width, int Height, bool Aligned>
void drawStyledRun(Uint8* start, int pitch, const unsigned char* const* glyphs, int count, const RowTable& table,
                   const GlyphStyle& style) {
    if (style.bold && style.underline)
        drawRun<Width, Height, true, true, Aligned>(start, pitch, glyphs, count, table);
    else if (style.bold)
        drawRun<Width, Height, true, false, Aligned>(start, pitch, glyphs, count, table);
    else if (style.underline)
        drawRun<Width, Height, false, true, Aligned>(start, pitch, glyphs, count, table);
    else
        drawRun<Width, Height, false, false, Aligned>(start, pitch, glyphs, count, table);
}

template <int Width, int Height>
void drawStyledRunAnyAlignment(Uint8* start, int pitch, const unsigned char* const* glyphs, int count,
                               const RowTable& table, const GlyphStyle& style) {
    if (wordAligned(start, pitch))
        drawStyledRun<Width, Height, true>(start, pitch, glyphs, count, table, style);
    else
        drawStyledRun<Width, Height, false>(start, pitch, glyphs, count, table, style);
}

// A cell clipped at the layer's edge: pixels first to last - 1 of rows count.
void drawClippedCell(Uint8* start, int pitch, const unsigned char* glyphRows, int count, int first, int last,
                     const RowTable& table) {
    for (int i = 0; i < count; ++i)
        std::memcpy(start + i * pitch, table.pixels[glyphRows[i]] + first, (last - first) * sizeof(Uint16));
}

// glyphRows (charHeight of them) into the cell, clipped to the layer, with one damage record.
void drawCellRows(Display& display, int row, int column, const unsigned char* glyphRows, const RowTable& table) {
    SDL_Surface* layer = display.surfaces.textLayer;
    const int charWidth = display.geometry.charWidth;
    const int charHeight = display.geometry.charHeight;
    const int x0 = column * charWidth;
    const int y0 = row * charHeight;
    // Only the part of the cell that lies inside the layer is written.
    const int left = std::max(x0, 0);
    const int top = std::max(y0, 0);
    const int right = std::min(x0 + charWidth, layer->w);
    const int bottom = std::min(y0 + charHeight, layer->h);
    if (left >= right || top >= bottom) return;

    const unsigned char* glyph = glyphRows + (top - y0);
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
    markDamaged(display, cell);
}

// The rows of a glyph as drawn in style: bold as emboldened() draws it, and the underline fills the last
// row. The cell's height comes in checked against the buffer.
const unsigned char* styledRows(const CellGeometry& geometry, const unsigned char* glyph, const GlyphStyle& style,
                                int height, unsigned char (&styled)[maxCharHeight]) {
    for (int i = 0; i < height; ++i) styled[i] = style.bold ? boldPixelRow(geometry, glyph[i]) : glyph[i];
    if (style.underline) styled[height - 1] = 0xFF;
    return styled;
}

}  // namespace

// The picture is composed under the cell at the next flush.
void drawGlyph(Display& display, int row, int column, int code, int bg, int fg, bool reverse) {
    if (!display.surfaces.screenSurface || !display.surfaces.textLayer) return;
    const CellGeometry& geometry = display.geometry;
    drawCellRows(display, row, column, geometry.fontTable + (code & 0xFF) * geometry.charHeight,
                 rowTableFor(display.rowTables, reverse ? bg : fg, reverse ? fg : bg));
}

unsigned boldPixelRow(const CellGeometry& geometry, unsigned bits) {
    return geometry.charWidth == 4 ? emboldened<4>(bits) : emboldened<6>(bits);
}

void drawGlyphRow(Display& display, int row, int column, const unsigned char* codes, int count, int bg, int fg,
                  bool reverse) {
    drawStyledGlyphRow(display, row, column, codes, count, bg, fg, GlyphStyle{reverse, false, false});
}

void drawStyledGlyphRow(Display& display, int row, int column, const unsigned char* codes, int count, int bg,
                        int fg, GlyphStyle style) {
    constexpr int batch = 64;
    const unsigned char* glyphs[batch];
    const unsigned char* fontTable = display.geometry.fontTable;
    const int charHeight = display.geometry.charHeight;
    for (int at = 0; at < count; at += batch) {
        const int part = std::min(batch, count - at);
        for (int k = 0; k < part; ++k) glyphs[k] = fontTable + codes[at + k] * charHeight;
        drawStyledGlyphs(display, row, column + at, glyphs, part, bg, fg, style);
    }
}

void drawStyledGlyphs(Display& display, int row, int column, const unsigned char* const* glyphs, int count,
                      int bg, int fg, GlyphStyle style) {
    SDL_Surface* layer = display.surfaces.textLayer;
    if (!display.surfaces.screenSurface || !layer || count <= 0) return;
    const int charWidth = display.geometry.charWidth;
    const int charHeight = display.geometry.charHeight;
    const RowTable& table = rowTableFor(display.rowTables, style.reverse ? bg : fg, style.reverse ? fg : bg);
    const bool wholeCells = row >= 0 && column >= 0 && (row + 1) * charHeight <= layer->h &&
                            (column + count) * charWidth <= layer->w;
    const bool tableFont = (charWidth == 6 && charHeight == 10) || (charWidth == 4 && charHeight == 6);
    if (!wholeCells || !tableFont) {
        const int height = charHeight;
        const bool plain = (!style.bold && !style.underline) || height <= 0 || height > maxCharHeight;
        unsigned char styled[maxCharHeight];
        for (int k = 0; k < count; ++k) {
            const unsigned char* glyph =
                plain ? glyphs[k] : styledRows(display.geometry, glyphs[k], style, height, styled);
            drawCellRows(display, row, column + k, glyph, table);
        }
        return;
    }
    if (SDL_MUSTLOCK(layer) && !lockIfNeeded(layer)) return;
    Uint8* start = static_cast<Uint8*>(layer->pixels) + row * charHeight * layer->pitch +
                   column * charWidth * sizeof(Uint16);
    if (charWidth == 6)
        drawStyledRunAnyAlignment<6, 10>(start, layer->pitch, glyphs, count, table, style);
    else
        drawStyledRunAnyAlignment<4, 6>(start, layer->pitch, glyphs, count, table, style);
    if (SDL_MUSTLOCK(layer)) unlockIfNeeded(layer);
    markDamaged(display, SDL_Rect{static_cast<Sint16>(column * charWidth), static_cast<Sint16>(row * charHeight),
                                  static_cast<Uint16>(count * charWidth), static_cast<Uint16>(charHeight)});
}
