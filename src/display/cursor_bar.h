// The cursor: a one-pixel bar under the cell at cursorPos, drawn straight onto the screen.
#pragma once

extern int cursorShownAt;  // cell index under which the bar is drawn, or -1

void hideCursorBar();
void showCursorBar();
