// The cursor bar: one pixel row under the cursor's cell, drawn on the screen and never in the layer.
// Showing and hiding only record the change; the flush draws the bar after composing.
#include "display/cursor_bar.h"

#include <algorithm>

#include "app/settings.h"
#include "display/damage.h"
#include "display/screen_ops.h"
#include "display/surfaces.h"

int cursorShownAt = -1;

namespace {

bool barMoved = false;    // shown since the last flush
bool barVisible = false;  // no composition has covered the bar since it was shown
bool barEnabled = true;   // the shell has not hidden the cursor

// The bottom pixel row of the cell with this linear index.
SDL_Rect barRect(int cell) {
    return SDL_Rect{static_cast<Sint16>(cell % columns * charWidth),
                    static_cast<Sint16>((cell / columns + 1) * charHeight - 1),
                    static_cast<Uint16>(charWidth), 1};
}

bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

void hideCursorBar() {
    if (cursorShownAt < 0) return;
    const SDL_Rect bar = barRect(cursorShownAt);
    cursorShownAt = -1;
    barVisible = false;
    barMoved = false;
    markDamaged(bar);  // the bar's row gets back what the picture and the layer hold there
}

void showCursorBar() {
    if (cursorShownAt == cursorPos) return;
    hideCursorBar();
    if (!barEnabled || !screenSurface || !textLayer) return;
    cursorShownAt = cursorPos;
    barVisible = true;
    barMoved = true;
}

void setCursorBarEnabled(bool enabled) {
    barEnabled = enabled;
    if (!enabled) hideCursorBar();
}

bool cursorBarEnabled() { return barEnabled; }

void cursorBarCoveredBy(const SDL_Rect& rect) {
    if (barVisible && overlap(rect, barRect(cursorShownAt))) barVisible = false;
}

bool cursorBarMoved() { return barMoved; }

bool drawMovedCursorBar(SDL_Rect& drawn) {
    const bool draw = barMoved && barVisible && screenSurface;
    barMoved = false;
    if (!draw) return false;
    const SDL_Rect bar = barRect(cursorShownAt);
    if (bar.y < 0 || bar.y >= screenSurface->h) return false;
    if (!lockIfNeeded(screenSurface)) return false;
    auto* pixels =
        reinterpret_cast<Uint16*>(static_cast<Uint8*>(screenSurface->pixels) + bar.y * screenSurface->pitch);
    const int left = std::max<int>(bar.x, 0);
    const int right = std::min(bar.x + charWidth, screenSurface->w);
    std::fill(pixels + left, pixels + std::max(left, right), static_cast<Uint16>(cursorColor));
    unlockIfNeeded(screenSurface);
    drawn = bar;
    return true;
}
