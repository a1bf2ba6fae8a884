// The cursor bar: one pixel row under the cursor's cell, drawn on the screen and never in the layer.
// Placing it only tells the damage record; the flush draws the bar after composing.
#include "display/cursor_bar.h"

#include "app/settings.h"
#include "display/damage.h"
#include "display/surfaces.h"

int cursorShownAt = -1;

namespace {

bool barOn = false;      // the blink's phase, or output since it
bool barChanged = false;

// The bottom pixel row of the cell with this linear index.
SDL_Rect barRect(int cell) {
    return SDL_Rect{static_cast<Sint16>(cell % columns * charWidth),
                    static_cast<Sint16>((cell / columns + 1) * charHeight - 1),
                    static_cast<Uint16>(charWidth), 1};
}

void hideShownBar() {
    if (cursorShownAt < 0) return;
    const SDL_Rect bar = barRect(cursorShownAt);
    cursorShownAt = -1;
    markCursorBarHidden(bar);
}

}  // namespace

void hideCursorBar() {
    barChanged = barChanged || barOn;
    barOn = false;
}

void showCursorBar() {
    barChanged = barChanged || !barOn;
    barOn = true;
}

bool cursorBarOn() { return barOn; }

bool cursorBarChanged() { return barChanged; }

void placeCursorBar(const Terminal& t) {
    barChanged = false;
    const bool wanted = barOn && t.cursorVisible && t.viewRowsBack() == 0 && screenSurface && textLayer;
    const int at = t.cursorPos();
    if (!wanted || at != cursorShownAt) hideShownBar();
    if (!wanted) return;
    if (at == cursorShownAt && cursorBarIntact()) return;
    cursorShownAt = at;
    markCursorBarShown(barRect(at));
}
