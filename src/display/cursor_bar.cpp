// The cursor bar: one pixel row under the cursor's cell, drawn on the screen and never in the layer.
// Showing and hiding only tell the damage record; the flush draws the bar after composing.
#include "display/cursor_bar.h"

#include "app/settings.h"
#include "display/damage.h"
#include "display/history_view.h"
#include "display/screen_ops.h"
#include "display/surfaces.h"

int cursorShownAt = -1;

namespace {

bool barEnabled = true;  // the shell has not hidden the cursor

// The bottom pixel row of the cell with this linear index.
SDL_Rect barRect(int cell) {
    return SDL_Rect{static_cast<Sint16>(cell % columns * charWidth),
                    static_cast<Sint16>((cell / columns + 1) * charHeight - 1),
                    static_cast<Uint16>(charWidth), 1};
}

}  // namespace

void hideCursorBar() {
    if (cursorShownAt < 0) return;
    const SDL_Rect bar = barRect(cursorShownAt);
    cursorShownAt = -1;
    markCursorBarHidden(bar);
}

void showCursorBar() {
    if (cursorShownAt == cursorPos) return;
    hideCursorBar();
    // While the view is back the bar would mark a cell of the live screen, which does not show.
    if (!barEnabled || viewRowsBack() > 0 || !screenSurface || !textLayer) return;
    cursorShownAt = cursorPos;
    markCursorBarShown(barRect(cursorShownAt));
}

void setCursorBarEnabled(bool enabled) {
    barEnabled = enabled;
    if (!enabled) hideCursorBar();
}

bool cursorBarEnabled() { return barEnabled; }
