// The cursor bar: one pixel row under the cursor's cell, drawn on the screen and never in the layer.
// A chunk of output hides the bar and shows it where the interpreter placed it last; the blink hides
// it and shows it under the cursor. Both take effect at the flush, after the rows they drew, and only
// tell the damage record; the flush draws the bar after composing.
#include "display/cursor_bar.h"

#include "display/damage.h"
#include "display/geometry.h"
#include "display/surfaces.h"

int cursorShownAt = -1;

namespace {

bool hidePending = false;    // the bar was hidden since the last flush
int drawnAt = -1;            // the cell the damage record last had the bar under
bool shownCovered = false;   // output drew over that cell after placing the bar: it stays unseen there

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
    cursorShownAt = showsItsCursor(t) ? t.barAfterOutput : -1;
    shownCovered = t.barCovered;
}

}  // namespace

void hideCursorBar(Terminal& t) {
    takeOutput(t);
    hidePending = hidePending || cursorShownAt >= 0;
    cursorShownAt = -1;
}

void showCursorBar(Terminal& t) {
    takeOutput(t);
    const int at = t.cursorPos();
    if (cursorShownAt == at) return;
    hidePending = hidePending || cursorShownAt >= 0;
    cursorShownAt = showsItsCursor(t) ? at : -1;
    shownCovered = false;
}

bool cursorBarChanged() { return hidePending || cursorShownAt != drawnAt; }

void placeCursorBar(Terminal& t) {
    takeOutput(t);
    if (!showsItsCursor(t)) cursorShownAt = -1;
    if ((hidePending || cursorShownAt != drawnAt) && drawnAt >= 0) {
        markCursorBarHidden(barRect(drawnAt));
        drawnAt = -1;
    }
    hidePending = false;
    if (cursorShownAt < 0 || cursorShownAt == drawnAt) return;
    drawnAt = cursorShownAt;
    if (!shownCovered) markCursorBarShown(barRect(drawnAt));
}

void forgetCursorBar() {
    cursorShownAt = drawnAt = -1;
    hidePending = shownCovered = false;
}
