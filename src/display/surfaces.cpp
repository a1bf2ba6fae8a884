// The surfaces, their locking, and the composition of a rectangle of the display.
#include "display/surfaces.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "display/geometry.h"

SDL_Surface* createTextLayer(const CellGeometry& geometry) {
    return SDL_CreateRGBSurface(0, 320, geometry.textAreaHeight, 16, 0xF800, 0x07E0, 0x001F, 0);
}

void keyAndFillTextLayer(const Surfaces& surfaces) {
    const Uint32 background = static_cast<Uint32>(surfaces.colours.background) & 0xFFFF;
    SDL_SetColorKey(surfaces.textLayer, SDL_SRCCOLORKEY, background);
    SDL_FillRect(surfaces.textLayer, nullptr, background);
}

bool lockIfNeeded(SDL_Surface* surface) {
    if (!SDL_MUSTLOCK(surface)) return true;
    if (SDL_LockSurface(surface) < 0) {
        std::fputs("Unable to lock_surface\n", stderr);
        return false;
    }
    return true;
}

void unlockIfNeeded(SDL_Surface* surface) {
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

namespace {

// count pixels of one colour from pixels on, in 16-byte stores of eight pixels: sixteen of them per step
// where they fit (ten rows of 320 pixels are 25 steps, so the loop costs little beside the stores).
void fillPixels(Uint16* pixels, int count, Uint16 colour) {
    typedef Uint16 EightPixels __attribute__((vector_size(16)));
    const EightPixels eight = {colour, colour, colour, colour, colour, colour, colour, colour};
    constexpr int stepPixels = 16 * 8;
    int i = 0;
    for (; i + stepPixels <= count; i += stepPixels)
#pragma GCC unroll 16
        for (int k = 0; k < stepPixels; k += 8) std::memcpy(pixels + i + k, &eight, sizeof eight);
    for (; i + 8 <= count; i += 8) std::memcpy(pixels + i, &eight, sizeof eight);
    // The last few in one store overlapping the one before, where there was one.
    if (i < count && count >= 8)
        std::memcpy(pixels + count - 8, &eight, sizeof eight);
    else
        for (; i < count; ++i) pixels[i] = colour;
}

// The pixel rows top to bottom - 1 of layer, from x = left to right - 1.
void fillLayerRows(SDL_Surface* layer, int top, int bottom, int left, int right, Uint16 colour) {
    auto rowStart = [layer](int y) {
        return reinterpret_cast<Uint16*>(static_cast<Uint8*>(layer->pixels) + y * layer->pitch);
    };
    if (top >= bottom) return;
    // Whole rows lie one after the other: one fill.
    if (left == 0 && right == layer->w && layer->pitch == right * static_cast<int>(sizeof(Uint16))) {
        fillPixels(rowStart(top), (bottom - top) * right, colour);
        return;
    }
    // Rows but for the 2-pixel strip right of 53 cells of 6: one fill across them and the strip's pixels
    // put back, far cheaper than a fill per row.
    constexpr int tallestKeptBlock = 240;
    if (left == 0 && right + 2 == layer->w && bottom - top <= tallestKeptBlock &&
        layer->pitch == layer->w * static_cast<int>(sizeof(Uint16))) {
        Uint32 kept[tallestKeptBlock];
        for (int y = top; y < bottom - 1; ++y) std::memcpy(&kept[y - top], rowStart(y) + right, sizeof(Uint32));
        fillPixels(rowStart(top), (bottom - top - 1) * layer->w + right, colour);
        for (int y = top; y < bottom - 1; ++y) std::memcpy(rowStart(y) + right, &kept[y - top], sizeof(Uint32));
        return;
    }
    for (int y = top; y < bottom; ++y) fillPixels(rowStart(y) + left, right - left, colour);
}

}  // namespace

void fillLayerRect(const Surfaces& surfaces, SDL_Rect rect, int colour) {
    SDL_Surface* textLayer = surfaces.textLayer;
    if (!textLayer) return;
    const int left = std::max<int>(rect.x, 0);
    const int right = std::min(rect.x + rect.w, textLayer->w);
    if (left >= right || !lockIfNeeded(textLayer)) return;
    fillLayerRows(textLayer, std::max<int>(rect.y, 0), std::min(rect.y + rect.h, textLayer->h), left, right,
                  static_cast<Uint16>(colour));
    unlockIfNeeded(textLayer);
}

namespace {

bool pictureCovers(SDL_Surface* background, const SDL_Rect& rect) {
    return background && rect.x >= 0 && rect.y >= 0 && rect.x + rect.w <= background->w &&
           rect.y + rect.h <= background->h;
}

bool sameFormat(const SDL_PixelFormat& a, const SDL_PixelFormat& b) {
    return a.BytesPerPixel == b.BytesPerPixel && a.Rmask == b.Rmask && a.Gmask == b.Gmask &&
           a.Bmask == b.Bmask && a.Amask == b.Amask;
}

// With no picture the screen under the layer is filled with the background colour, the layer's colour key, so
// every pixel of the composition is the layer's own: keyed or not, the blit leaves the layer's pixel.
// Its rows may then be copied straight, where the surfaces share a format and rect lies inside both.
bool composesAsCopy(const Surfaces& surfaces, const SDL_Rect& rect) {
    const SDL_Surface* screen = surfaces.screenSurface;
    const SDL_Surface* layer = surfaces.textLayer;
    const bool keyIsTheFill = !(layer->flags & SDL_SRCCOLORKEY) ||
                              layer->format->colorkey == static_cast<Uint32>(surfaces.colours.background & 0xFFFF);
    const SDL_Rect& clip = screen->clip_rect;
    const bool inside = rect.x >= 0 && rect.y >= 0 && rect.x + rect.w <= layer->w &&
                        rect.y + rect.h <= layer->h && rect.x + rect.w <= screen->w &&
                        rect.y + rect.h <= screen->h && clip.x == 0 && clip.y == 0 && clip.w == screen->w &&
                        clip.h == screen->h;
    return !surfaces.backgroundSurface && keyIsTheFill && !(layer->flags & SDL_SRCALPHA) &&
           sameFormat(*layer->format, *screen->format) && inside;
}

// rect of the layer copied onto the screen.
void copyLayerRect(const Surfaces& surfaces, const SDL_Rect& rect) {
    SDL_Surface* screen = surfaces.screenSurface;
    SDL_Surface* layer = surfaces.textLayer;
    if (!lockIfNeeded(screen)) return;
    if (!lockIfNeeded(layer)) {
        unlockIfNeeded(screen);
        return;
    }
    const int left = rect.x * layer->format->BytesPerPixel;
    const std::size_t rowBytes = static_cast<std::size_t>(rect.w) * layer->format->BytesPerPixel;
    Uint8* to = static_cast<Uint8*>(screen->pixels) + rect.y * screen->pitch + left;
    const Uint8* from = static_cast<const Uint8*>(layer->pixels) + rect.y * layer->pitch + left;
    for (int k = 0; k < rect.h; ++k, to += screen->pitch, from += layer->pitch) std::memcpy(to, from, rowBytes);
    unlockIfNeeded(layer);
    unlockIfNeeded(screen);
}

}  // namespace

void composeRect(const Surfaces& surfaces, SDL_Rect rect) {
    SDL_Surface* screen = surfaces.screenSurface;
    SDL_Surface* background = surfaces.backgroundSurface;
    SDL_Surface* layer = surfaces.textLayer;
    if (!screen || !layer) return;
    if (composesAsCopy(surfaces, rect)) {
        copyLayerRect(surfaces, rect);
        return;
    }
    // Where no picture lies under a transparent layer pixel the screen would keep stale text.
    if (!pictureCovers(background, rect)) {
        SDL_Rect fill = rect;
        SDL_FillRect(screen, &fill, static_cast<Uint32>(surfaces.colours.background & 0xFFFF));
    }
    // Each blit clips its own copy, so a small picture cannot shrink the layer's blit.
    if (background) {
        SDL_Rect source = rect;
        SDL_Rect destination = rect;
        SDL_UpperBlit(background, &source, screen, &destination);
    }
    SDL_Rect source = rect;
    SDL_Rect destination = rect;
    SDL_UpperBlit(layer, &source, screen, &destination);
}

void shutDownSdl(Surfaces& surfaces) {
    // A scaled window's screen is a surface of ours, which SDL_Quit does not free.
    if (surfaces.window) SDL_FreeSurface(surfaces.screenSurface);
    surfaces.window = nullptr;
    surfaces.scale = 1;
    SDL_Quit();
    surfaces.screenSurface = nullptr;
    surfaces.textLayer = nullptr;
    surfaces.backgroundSurface = nullptr;
}
