// The flush: the drawn terminal's changes drawn, then every damaged rectangle composed and pushed.
#pragma once

#include <SDL.h>

struct Display;

// Something is to be drawn or pushed: the drawn terminal changed, the cursor bar, or the damage.
bool displayNeedsFlush(const Display& display);
// Draws what changed in the drawn terminal, composes every changed rectangle, draws the cursor bar and pushes
// all of it with one SDL_UpdateRects.
void flushDisplay(Display& display);
// Before something is drawn straight onto the display at rect (a key): flushes now when a change still to
// be composed or the cursor bar still to be drawn meets rect, so that neither lands on top of it later.
void flushDamageUnder(Display& display, const SDL_Rect& rect);
