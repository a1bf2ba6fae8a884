// The cursor: a one-pixel bar under the cell at cursorPos, drawn straight onto the screen.
#pragma once

#include <SDL.h>

extern int cursorShownAt;  // cell index under which the bar is drawn, or -1

void hideCursorBar();
void showCursorBar();
// The console's DECTCEM: while disabled the bar is hidden and showing it does nothing.
void setCursorBarEnabled(bool enabled);
bool cursorBarEnabled();

// For the flush: a composition of rect after the bar was shown covers the bar, as drawing over it would.
void cursorBarCoveredBy(const SDL_Rect& rect);
// The bar was shown since the last flush.
bool cursorBarMoved();
// Draws the bar shown since the last flush, unless something was composed over it since; true with its
// rectangle in drawn when it was drawn.
bool drawMovedCursorBar(SDL_Rect& drawn);
