// The cursor bar: one pixel row under the cursor's cell, drawn on the screen and never in the layer.
// A chunk of output hides the bar and shows it where the interpreter placed it last; the blink hides
// it and shows it under the cursor. Both take effect at the flush, after the rows they drew, and only
// tell the damage record; the flush draws the bar after composing.
#include "display/cursor_bar.h"

#include "config/settings.h"
#include "display/damage.h"
#include "display/renderer.h"
#include "display/surfaces.h"

int cursorShownAt = -1;

namespace {

bool hidePending = false;  // the bar was hidden since the last flush
int wantedAt = -1;         // the cell the bar is to show under, -1 for none
bool wantedCovered = false;  // output drew over that cell after placing the bar: it stays unseen there

// The bottom pixel row of the cell with this linear index.
SDL_Rect barRect(int cell) {
    return SDL_Rect{static_cast<Sint16>(cell % columns * charWidth),
                    static_cast<Sint16>((cell / columns + 1) * charHeight - 1),
                    static_cast<Uint16>(charWidth), 1};
}

bool showsItsCursor(const Terminal& t) {
    return t.cursorVisible && t.viewRowsBack() == 0 && screenSurface && textLayer;
}

// Output hid the bar and showed it again where the interpreter left it.
void takeOutput(Terminal& t) {
    if (!t.tookOutput) return;
    t.tookOutput = false;
    hidePending = true;
    wantedAt = showsItsCursor(t) ? t.barAfterOutput : -1;
    wantedCovered = t.barCovered;
}

}  // namespace

void hideCursorBar() {
    if (Terminal* shown = shownTerminal()) takeOutput(*shown);
    hidePending = hidePending || wantedAt >= 0;
    wantedAt = -1;
}

void showCursorBar() {
    Terminal* shown = shownTerminal();
    if (!shown) return;
    takeOutput(*shown);
    const int at = shown->cursorPos();
    if (wantedAt == at) return;
    hidePending = hidePending || wantedAt >= 0;
    wantedAt = showsItsCursor(*shown) ? at : -1;
    wantedCovered = false;
}

bool cursorBarChanged() { return hidePending || wantedAt != cursorShownAt; }

void placeCursorBar(Terminal& t) {
    takeOutput(t);
    if (!showsItsCursor(t)) wantedAt = -1;
    if ((hidePending || wantedAt != cursorShownAt) && cursorShownAt >= 0) {
        markCursorBarHidden(barRect(cursorShownAt));
        cursorShownAt = -1;
    }
    hidePending = false;
    if (wantedAt < 0 || wantedAt == cursorShownAt) return;
    cursorShownAt = wantedAt;
    if (!wantedCovered) markCursorBarShown(barRect(cursorShownAt));
}
