// The cursor: a one-pixel bar under a cell, drawn straight onto the screen after the composition.
#pragma once

#include "terminal/terminal.h"

struct Display;

struct CursorBar {
    int shownAt = -1;           // cell index under which the bar is drawn, or -1
    bool hidePending = false;   // the bar was hidden since the last flush
    int drawnAt = -1;           // the cell the damage record last had the bar under
    bool shownCovered = false;  // output drew over that cell after placing the bar: it stays unseen there
};

// The blink: the bar hides, or shows under the cursor of shown, the terminal the display shows (unless it
// is there already), from the next flush on. Output interpreted before either counts first.
void hideCursorBar(Display& display, Terminal* shown);
void showCursorBar(Display& display, Terminal* shown);
// The bar's place changed since the last flush.
bool cursorBarChanged(const CursorBar& bar);
// At the flush, after the rows are drawn: the bar where output and the blink left it, while the
// terminal shows its cursor (DECTCEM) and its live screen.
void placeCursorBar(Display& display, Terminal& t);
// A screen shown afresh: no bar drawn on it yet.
void forgetCursorBar(CursorBar& bar);
