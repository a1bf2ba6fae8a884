// The scaled window: screen rectangles copied into it pixel by pixel, each as a square.
#include "display/window_scale.h"

#include <algorithm>
#include <vector>

#include "display/surfaces.h"

namespace {

SDL_Surface* scaledWindow = nullptr;
int scale = 1;

// rect of screenSurface, clipped to it, into the window as squares of scale x scale pixels (both are 16
// bits a pixel in the same format); returns the window's rectangle it filled.
SDL_Rect copyScaled(const SDL_Rect& rect) {
    const int left = std::max<int>(rect.x, 0);
    const int top = std::max<int>(rect.y, 0);
    const int right = std::min<int>(rect.x + rect.w, screenSurface->w);
    const int bottom = std::min<int>(rect.y + rect.h, screenSurface->h);
    if (right <= left || bottom <= top) return SDL_Rect{0, 0, 0, 0};
    for (int y = top; y < bottom; ++y) {
        const Uint16* from = reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(screenSurface->pixels) +
                                                             y * screenSurface->pitch);
        for (int copy = 0; copy < scale; ++copy) {
            Uint16* to = reinterpret_cast<Uint16*>(static_cast<Uint8*>(scaledWindow->pixels) +
                                                   (y * scale + copy) * scaledWindow->pitch);
            for (int x = left; x < right; ++x) std::fill_n(to + x * scale, scale, from[x]);
        }
    }
    return SDL_Rect{static_cast<Sint16>(left * scale), static_cast<Sint16>(top * scale),
                    static_cast<Uint16>((right - left) * scale), static_cast<Uint16>((bottom - top) * scale)};
}

}  // namespace

void setScaledWindow(SDL_Surface* window, int windowScaleAsked) {
    scaledWindow = windowScaleAsked > 1 ? window : nullptr;
    scale = scaledWindow ? windowScaleAsked : 1;
}

int windowScale() { return scale; }

int screenCoordinate(int windowCoordinate) { return windowCoordinate / scale; }

void showScreenRects(int count, const SDL_Rect* rects) {
    if (!scaledWindow) {
        SDL_UpdateRects(screenSurface, count, const_cast<SDL_Rect*>(rects));
        return;
    }
    if (!lockIfNeeded(scaledWindow)) return;
    std::vector<SDL_Rect> shown;
    for (int i = 0; i < count; ++i) {
        const SDL_Rect filled = copyScaled(rects[i]);
        if (filled.w > 0) shown.push_back(filled);
    }
    unlockIfNeeded(scaledWindow);
    if (!shown.empty()) SDL_UpdateRects(scaledWindow, static_cast<int>(shown.size()), shown.data());
}
