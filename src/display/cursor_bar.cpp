// The cursor bar: one pixel row under the cursor's cell, drawn on the screen and never in the layer.
// A chunk of output hides the bar and shows it where the interpreter placed it last; the blink hides
// it and shows it under the cursor. Both take effect at the flush, after the rows they drew, and only
// tell the damage record; the flush draws the bar after composing.
#include "display/cursor_bar.h"

#include "display/display.h"

namespace {

// The bottom pixel row of the cell with this linear index.
SDL_Rect barRect(const CellGeometry& geometry, int cell) {
    return SDL_Rect{static_cast<Sint16>(cell % geometry.columns * geometry.charWidth),
                    static_cast<Sint16>((cell / geometry.columns + 1) * geometry.charHeight - 1),
                    static_cast<Uint16>(geometry.charWidth), 1};
}

bool showsItsCursor(const Surfaces& surfaces, const Terminal& t) {
    return t.cursorVisible && t.viewRowsBack() == 0 && surfaces.screenSurface && surfaces.textLayer;
}

// Output hid the bar and showed it again where the interpreter left it.
void takeOutput(Display& display, Terminal& t) {
    if (!t.cursorMark.pending) return;
    CursorBar& bar = display.cursorBar;
    t.cursorMark.pending = false;
    bar.hidePending = true;
    bar.shownAt = showsItsCursor(display.surfaces, t) ? t.cursorMark.cell : -1;
    bar.shownCovered = t.cursorMark.covered;
}

}  // namespace

void hideCursorBar(Display& display, Terminal* shown) {
    CursorBar& bar = display.cursorBar;
    if (shown) takeOutput(display, *shown);
    bar.hidePending = bar.hidePending || bar.shownAt >= 0;
    bar.shownAt = -1;
}

void showCursorBar(Display& display, Terminal* shown) {
    if (!shown) return;
    CursorBar& bar = display.cursorBar;
    takeOutput(display, *shown);
    const int at = shown->cursorPos();
    if (bar.shownAt == at) return;
    bar.hidePending = bar.hidePending || bar.shownAt >= 0;
    bar.shownAt = showsItsCursor(display.surfaces, *shown) ? at : -1;
    bar.shownCovered = false;
}

bool cursorBarChanged(const CursorBar& bar) { return bar.hidePending || bar.shownAt != bar.drawnAt; }

void placeCursorBar(Display& display, Terminal& t) {
    CursorBar& bar = display.cursorBar;
    takeOutput(display, t);
    if (!showsItsCursor(display.surfaces, t)) bar.shownAt = -1;
    if ((bar.hidePending || bar.shownAt != bar.drawnAt) && bar.drawnAt >= 0) {
        markCursorBarHidden(display, barRect(display.geometry, bar.drawnAt));
        bar.drawnAt = -1;
    }
    bar.hidePending = false;
    if (bar.shownAt < 0 || bar.shownAt == bar.drawnAt) return;
    bar.drawnAt = bar.shownAt;
    if (!bar.shownCovered) markCursorBarShown(display, barRect(display.geometry, bar.drawnAt));
}

void forgetCursorBar(CursorBar& bar) { bar = CursorBar{}; }
