// What the display still has to show: the rectangles changed since the last flush, composed and pushed
// together, with the cursor bar drawn over them.
#pragma once

#include <SDL.h>

#include "terminal/terminal.h"

// rect of the text layer changed (display coordinates); it is composed and pushed at the next flush.
void markDamaged(SDL_Rect rect);
// The whole text area changed, as after a scroll.
void markTextAreaDamaged();
// rect of the display was drawn on directly (the on-screen keys, the picture); the next flush pushes it
// as it stands, with the rest, so start-up and a redrawn keyboard cost one update instead of one a glyph.
void markDisplayDamaged(SDL_Rect rect);
// The cursor bar was shown at bar: the next flush draws it after composing, unless a composition covers
// it first, as drawing over it would.
void markCursorBarShown(const SDL_Rect& bar);
// The bar shown at bar was hidden: its row gets back what the picture and the layer hold there.
void markCursorBarHidden(const SDL_Rect& bar);
// Something is to be drawn or pushed: t, the terminal shown, changed, the cursor bar, or the damage.
bool displayNeedsFlush(const Terminal& t);
// Draws the changes of t, the terminal shown, composes every changed rectangle, draws the cursor bar and
// pushes all of it with one SDL_UpdateRects.
void flushDisplay(Terminal& t);
// The terminal shown, whose changes not drawn yet a key drawn over the text area must not be covered by
// (null: none). The keys are drawn from deep inside the on-screen keyboard, which knows no terminal.
void keysStandOn(Terminal* t);
// Before something is drawn straight onto the display at rect (a key): the changes of the terminal keys
// stand on become damage, and the display is flushed now when a change still to be composed or the cursor
// bar still to be drawn meets rect, so that neither lands on top of it later.
void flushDamageUnder(const SDL_Rect& rect);
// The rectangles the last flush pushed; count receives their number.
const SDL_Rect* lastFlushRects(int& count);
