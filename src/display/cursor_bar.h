// The cursor: a one-pixel bar under the cursor's cell, drawn straight onto the screen at the flush.
#pragma once

#include "terminal/terminal.h"

extern int cursorShownAt;  // cell index under which the bar is drawn, or -1

// The blink's phase and the output's: the bar shows from the next flush on, or hides.
void hideCursorBar();
void showCursorBar();
bool cursorBarOn();
// At the flush, after the rows are drawn: the bar under t's cursor while it is on, the terminal shows
// its cursor (DECTCEM) and its live screen; drawn again where the rows drawn covered it.
void placeCursorBar(const Terminal& t);
// The bar's phase changed since the last flush.
bool cursorBarChanged();
