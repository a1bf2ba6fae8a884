// The scaled window: screen rectangles copied into it pixel by pixel, each as a square.
#include "display/window_scale.h"

#include <algorithm>
#include <vector>

namespace {

// rect of the screen, clipped to it, into the window as squares of scale x scale pixels (both are 16 bits
// a pixel in the same format); returns the window's rectangle it filled.
SDL_Rect copyScaled(const Surfaces& surfaces, const SDL_Rect& rect) {
    const SDL_Surface* screen = surfaces.screenSurface;
    SDL_Surface* window = surfaces.window;
    const int scale = surfaces.scale;
    const int left = std::max<int>(rect.x, 0);
    const int top = std::max<int>(rect.y, 0);
    const int right = std::min<int>(rect.x + rect.w, screen->w);
    const int bottom = std::min<int>(rect.y + rect.h, screen->h);
    if (right <= left || bottom <= top) return SDL_Rect{0, 0, 0, 0};
    for (int y = top; y < bottom; ++y) {
        const Uint16* from =
            reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(screen->pixels) + y * screen->pitch);
        for (int copy = 0; copy < scale; ++copy) {
            Uint16* to =
                reinterpret_cast<Uint16*>(static_cast<Uint8*>(window->pixels) + (y * scale + copy) * window->pitch);
            for (int x = left; x < right; ++x) std::fill_n(to + x * scale, scale, from[x]);
        }
    }
    return SDL_Rect{static_cast<Sint16>(left * scale), static_cast<Sint16>(top * scale),
                    static_cast<Uint16>((right - left) * scale), static_cast<Uint16>((bottom - top) * scale)};
}

}  // namespace

int screenCoordinate(const Surfaces& surfaces, int windowCoordinate) {
    return surfaces.window ? windowCoordinate / surfaces.scale : windowCoordinate;
}

void showScreenRects(const Surfaces& surfaces, int count, const SDL_Rect* rects) {
    if (!surfaces.window) {
        SDL_UpdateRects(surfaces.screenSurface, count, const_cast<SDL_Rect*>(rects));
        return;
    }
    if (!lockIfNeeded(surfaces.window)) return;
    std::vector<SDL_Rect> shown;
    for (int i = 0; i < count; ++i) {
        const SDL_Rect filled = copyScaled(surfaces, rects[i]);
        if (filled.w > 0) shown.push_back(filled);
    }
    unlockIfNeeded(surfaces.window);
    if (!shown.empty()) SDL_UpdateRects(surfaces.window, static_cast<int>(shown.size()), shown.data());
}
