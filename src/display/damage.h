// What the display still has to show: the rectangles changed since the last flush, composed and pushed
// together, with the cursor bar drawn over them.
#pragma once

#include <SDL.h>

struct Display;

struct DamageList {
    static constexpr int capacity = 64;

    SDL_Rect pending[capacity];     // rectangles still to compose, in the order they changed
    int pendingCount = 0;
    bool textAreaDamaged = false;   // the whole text area is to be composed; pending is then empty
    SDL_Rect composedEarly{};       // bounds of rectangles composed when pending overflowed, still to push
    bool hasComposedEarly = false;
    SDL_Rect drawnDirectly{};       // bounds of what was drawn on the display directly, still to push
    bool hasDrawnDirectly = false;
    SDL_Rect pushed[capacity + 3];  // what the last flush pushed
    int pushedCount = 0;
    SDL_Rect cursorBar{};           // where the cursor bar was last shown
    bool barMoved = false;          // the bar was shown since the last flush
    bool barVisible = false;        // no composition has covered the bar since it was shown
};

// rect of the text layer changed (display coordinates); it is composed and pushed at the next flush.
void markDamaged(Display& display, SDL_Rect rect);
// The whole text area changed, as after a scroll.
void markTextAreaDamaged(Display& display);
// rect of the display was drawn on directly (the on-screen keys, the picture); the next flush pushes it
// as it stands, with the rest, so start-up and a redrawn keyboard cost one update instead of one a glyph.
void markDisplayDamaged(Display& display, SDL_Rect rect);
// The cursor bar was shown at bar: the next flush draws it after composing, unless a composition covers
// it first, as drawing over it would.
void markCursorBarShown(Display& display, const SDL_Rect& bar);
// The bar shown at bar was hidden: its row gets back what the picture and the layer hold there.
void markCursorBarHidden(Display& display, const SDL_Rect& bar);
// Something is to be composed or pushed.
bool damagePending(const DamageList& damage);
// Something still to be composed, or the cursor bar still to be drawn, meets rect.
bool damageMeets(const Display& display, const SDL_Rect& rect);
// Composes every changed rectangle, draws the cursor bar and pushes all of it with one SDL_UpdateRects.
void pushDamage(Display& display);
// The rectangles the last flush pushed; count receives their number.
const SDL_Rect* lastFlushRects(const Display& display, int& count);
