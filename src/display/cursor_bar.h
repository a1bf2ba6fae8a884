// The cursor: a one-pixel bar under the cell at cursorPos, drawn straight onto the screen.
#pragma once

#include <SDL.h>

extern int cursorShownAt;  // cell index under which the bar is drawn, or -1

void hideCursorBar();
void showCursorBar();
// The console's DECTCEM: while disabled the bar is hidden and showing it does nothing.
void setCursorBarEnabled(bool enabled);
bool cursorBarEnabled();
