// One opaque 6x10 glyph of a key label, written straight into the display and shown at the next flush.
#include "vkeyboard/key_glyph.h"

#include "display/display.h"
#include "display/flush.h"

#include <cstdint>

#include "display/damage.h"
#include "display/surfaces.h"
#include "vkeyboard/key_font.h"

namespace {
constexpr int glyphWidth = 6;
constexpr int glyphHeight = 10;
}  // namespace

void drawKeyGlyph(Display& display, int textRow, int textColumn, unsigned char code, int backColour,
                  int foreColour, bool inverted) {
    SDL_Surface* surface = display.surfaces.screenSurface;
    if (!surface || surface->format->BytesPerPixel != 2) return;
    // A cell reaching past the surface is not drawn at all (checked in cells, so nothing overflows).
    if (textColumn < 0 || textRow < 0 || textColumn >= surface->w / glyphWidth ||
        textRow >= surface->h / glyphHeight)
        return;
    const int left = textColumn * glyphWidth;
    const int top = textRow * glyphHeight;
    // A key may stand on text cells: what the frame drew there before must be composed under it, not over it.
    flushDamageUnder(display, SDL_Rect{static_cast<Sint16>(left), static_cast<Sint16>(top), glyphWidth, glyphHeight});
    if (!lockIfNeeded(surface)) return;

    const unsigned char* glyph = keyFont + code * glyphHeight;
    const auto setPixel = static_cast<uint16_t>(inverted ? backColour : foreColour);
    const auto clearPixel = static_cast<uint16_t>(inverted ? foreColour : backColour);
    auto* base = static_cast<uint8_t*>(surface->pixels);
    for (int i = 0; i < glyphHeight; ++i) {
        auto* row = reinterpret_cast<uint16_t*>(base + (top + i) * surface->pitch) + left;
        for (int j = 0; j < glyphWidth; ++j) row[j] = (glyph[i] & (0x80 >> j)) ? setPixel : clearPixel;
    }

    unlockIfNeeded(surface);
    markDisplayDamaged(display, SDL_Rect{static_cast<Sint16>(left), static_cast<Sint16>(top), glyphWidth, glyphHeight});
}
