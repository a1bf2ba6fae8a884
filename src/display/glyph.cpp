// Drawing one glyph into a cell of the text layer, pixel by pixel, and erasing a cell.
#include "display/glyph.h"

#include <algorithm>

#include "app/settings.h"
#include "display/damage.h"
#include "display/surfaces.h"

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

    const unsigned char* glyph = fontTable + (code & 0xFF) * charHeight;
    const Uint16 setPixel = static_cast<Uint16>(reverse ? bg : fg);
    const Uint16 clearPixel = static_cast<Uint16>(reverse ? fg : bg);
    if (!lockIfNeeded(layer)) return;
    for (int y = top; y < bottom; ++y) {
        const unsigned char bits = glyph[y - y0];
        auto* pixels = reinterpret_cast<Uint16*>(static_cast<Uint8*>(layer->pixels) + layerPixelRow(y) * layer->pitch);
        for (int x = left; x < right; ++x) pixels[x] = (bits & (0x80 >> (x - x0))) ? setPixel : clearPixel;
    }
    unlockIfNeeded(layer);

    SDL_Rect cell{static_cast<Sint16>(left), static_cast<Sint16>(top), static_cast<Uint16>(right - left),
                  static_cast<Uint16>(bottom - top)};
    markDamaged(cell);
}

void eraseCell(SDL_Surface* screen, SDL_Surface* background, SDL_Surface* layer, int row, int column,
               int colour) {
    drawGlyph(screen, background, layer, row, column, ' ', colour, 0, false);
}
