// Drawing one glyph into a cell of the text layer, and erasing a cell.
#include "display/glyph.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "app/settings.h"
#include "display/damage.h"
#include "display/surfaces.h"

namespace {

// For each glyph row byte, its eight pixels from bit 7 on as masks: all ones for a set bit, zero for a
// clear one. A pixel is then clear ^ ((set ^ clear) & mask), with no branch on the bit.
using PixelMasks = std::array<std::array<Uint16, 8>, 256>;

PixelMasks makePixelMasks() {
    PixelMasks masks{};
    for (int bits = 0; bits < 256; ++bits)
        for (int j = 0; j < 8; ++j) masks[bits][j] = (bits & (0x80 >> j)) ? 0xFFFF : 0;
    return masks;
}

const PixelMasks pixelMasks = makePixelMasks();

// Four pixels of one colour in one word: every 16-bit lane holds it, whatever the byte order.
uint64_t fourPixels(Uint16 colour) { return colour * 0x0001000100010001ull; }

// Four (or two) pixels of a glyph row at once: clear ^ ((set ^ clear) & mask), lane by lane.
template <typename Word>
void storePixels(Uint16* pixels, const Uint16* masks, uint64_t clear, uint64_t difference) {
    Word mask;
    std::memcpy(&mask, masks, sizeof mask);
    const Word value = static_cast<Word>(clear ^ (difference & mask));
    std::memcpy(pixels, &value, sizeof value);
}

// The cell's rows top to bottom, in words for the two fonts' whole cells (6 = 4 + 2 pixels, 4 pixels),
// pixel by pixel from pixel first to last of a cell clipped at the layer's edge.
template <int Width>
void drawRows(Uint8* start, int pitch, const unsigned char* glyphRows, int count, int first, int last,
              Uint16 setPixel, Uint16 clearPixel) {
    const uint64_t clear = fourPixels(clearPixel);
    const uint64_t difference = fourPixels(setPixel ^ clearPixel);
    for (int i = 0; i < count; ++i) {
        auto* pixels = reinterpret_cast<Uint16*>(start + i * pitch);
        const Uint16* masks = pixelMasks[glyphRows[i]].data();
        if (Width == 6 || Width == 4) storePixels<uint64_t>(pixels, masks, clear, difference);
        if (Width == 6) storePixels<uint32_t>(pixels + 4, masks + 4, clear, difference);
        if (Width == 0)
            for (int j = first; j < last; ++j)
                pixels[j - first] = static_cast<Uint16>(clearPixel ^ ((setPixel ^ clearPixel) & masks[j]));
    }
}

}  // namespace

// The picture is composed under the cell at the next flush.
void drawGlyph(SDL_Surface* screen, SDL_Surface* /*background*/, SDL_Surface* layer, int row, int column,
               int code, int bg, int fg, bool reverse) {
    if (!screen || !layer) return;
    const int x0 = column * charWidth;
    const int y0 = row * charHeight;
    // Only the part of the cell that lies inside the layer is written.
    const int left = std::max(x0, 0);
    const int top = std::max(y0, 0);
    const int right = std::min(x0 + charWidth, layer->w);
    const int bottom = std::min(y0 + charHeight, layer->h);
    if (left >= right || top >= bottom) return;

    const unsigned char* glyph = fontTable + (code & 0xFF) * charHeight + (top - y0);
    const Uint16 setPixel = static_cast<Uint16>(reverse ? bg : fg);
    const Uint16 clearPixel = static_cast<Uint16>(reverse ? fg : bg);
    if (!lockIfNeeded(layer)) return;
    // A cell lies within one band of the layer's ring, so its pixel rows follow one another.
    Uint8* start = static_cast<Uint8*>(layer->pixels) + layerPixelRow(top) * layer->pitch + left * 2;
    const int count = bottom - top;
    const bool wholeRow = right - left == charWidth;
    if (wholeRow && charWidth == 6)
        drawRows<6>(start, layer->pitch, glyph, count, 0, 6, setPixel, clearPixel);
    else if (wholeRow && charWidth == 4)
        drawRows<4>(start, layer->pitch, glyph, count, 0, 4, setPixel, clearPixel);
    else
        drawRows<0>(start, layer->pitch, glyph, count, left - x0, right - x0, setPixel, clearPixel);
    unlockIfNeeded(layer);

    SDL_Rect cell{static_cast<Sint16>(left), static_cast<Sint16>(top), static_cast<Uint16>(right - left),
                  static_cast<Uint16>(bottom - top)};
    markDamaged(cell);
}

void eraseCell(SDL_Surface* screen, SDL_Surface* background, SDL_Surface* layer, int row, int column,
               int colour) {
    drawGlyph(screen, background, layer, row, column, ' ', colour, 0, false);
}
