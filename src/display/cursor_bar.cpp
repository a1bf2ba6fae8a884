// The cursor bar: one pixel row under the cursor's cell, drawn on the screen and never in the layer.
#include "display/cursor_bar.h"

#include <algorithm>

#include "app/settings.h"
#include "display/screen_ops.h"
#include "display/surfaces.h"

int cursorShownAt = -1;

// The bottom pixel row of the cell with this linear index.
static SDL_Rect barRect(int cell) {
    return SDL_Rect{static_cast<Sint16>(cell % columns * charWidth),
                    static_cast<Sint16>((cell / columns + 1) * charHeight - 1),
                    static_cast<Uint16>(charWidth), 1};
}

void hideCursorBar() {
    if (cursorShownAt < 0) return;
    const SDL_Rect bar = barRect(cursorShownAt);
    composeRect(bar);
    pushRect(bar);
    cursorShownAt = -1;
}

void showCursorBar() {
    if (cursorShownAt == cursorPos) return;
    hideCursorBar();
    if (!screenSurface || !textLayer) return;
    const SDL_Rect bar = barRect(cursorPos);
    if (backgroundSurface) {
        SDL_Rect source = bar;
        SDL_Rect destination = bar;
        SDL_UpperBlit(backgroundSurface, &source, screenSurface, &destination);
    }
    if (bar.y < 0 || bar.y >= screenSurface->h) return;
    if (!lockIfNeeded(screenSurface)) return;
    auto* pixels =
        reinterpret_cast<Uint16*>(static_cast<Uint8*>(screenSurface->pixels) + bar.y * screenSurface->pitch);
    const int left = std::max<int>(bar.x, 0);
    const int right = std::min(bar.x + charWidth, screenSurface->w);
    std::fill(pixels + left, pixels + std::max(left, right), static_cast<Uint16>(cursorColor));
    unlockIfNeeded(screenSurface);
    pushRect(bar);
    cursorShownAt = cursorPos;
}
