// The cursor: a one-pixel bar under a cell, drawn straight onto the screen after the composition.
#pragma once

#include "terminal/terminal.h"

extern int cursorShownAt;  // cell index under which the bar is drawn, or -1

// The blink: the bar hides, or shows under the cursor of t, the terminal shown (unless it is there
// already), from the next flush on. Output interpreted into t before either counts first.
void hideCursorBar(Terminal& t);
void showCursorBar(Terminal& t);
// The bar's place changed since the last flush.
bool cursorBarChanged();
// At the flush, after the rows are drawn: the bar where output and the blink left it, while the
// terminal shows its cursor (DECTCEM) and its live screen.
void placeCursorBar(Terminal& t);
// A screen shown afresh: no bar drawn on it yet.
void forgetCursorBar();
