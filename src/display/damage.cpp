// Damage tracking: changed rectangles collected between flushes, so a burst of output costs one
// composition and one update of what it changed instead of one per cell.
#include "display/damage.h"

#include <algorithm>

#include "display/geometry.h"
#include "display/cursor_bar.h"
#include "display/renderer.h"
#include "display/surfaces.h"
#include "display/window_scale.h"

namespace {

constexpr int capacity = 64;

SDL_Rect pending[capacity];  // rectangles still to compose, in the order they changed
int pendingCount = 0;
bool textAreaDamaged = false;  // the whole text area is to be composed; pending is then empty
SDL_Rect composedEarly{};      // bounds of rectangles composed when pending overflowed, still to push
bool hasComposedEarly = false;
SDL_Rect drawnDirectly{};       // bounds of what was drawn on the display directly, still to push
bool hasDrawnDirectly = false;
SDL_Rect pushed[capacity + 3];  // what the last flush pushed
int pushedCount = 0;
SDL_Rect cursorBar{};     // where the cursor bar was last shown
bool barMoved = false;    // the bar was shown since the last flush
bool barVisible = false;  // no composition has covered the bar since it was shown

int rightOf(const SDL_Rect& rect) { return rect.x + rect.w; }
int bottomOf(const SDL_Rect& rect) { return rect.y + rect.h; }

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && rightOf(inner) <= rightOf(outer) &&
           bottomOf(inner) <= bottomOf(outer);
}

SDL_Rect boundsOf(const SDL_Rect& a, const SDL_Rect& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    return SDL_Rect{static_cast<Sint16>(left), static_cast<Sint16>(top),
                    static_cast<Uint16>(std::max(rightOf(a), rightOf(b)) - left),
                    static_cast<Uint16>(std::max(bottomOf(a), bottomOf(b)) - top)};
}

bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void cursorBarCoveredBy(const SDL_Rect& rect) {
    if (barVisible && overlap(rect, cursorBar)) barVisible = false;
}

bool cursorBarWaitsIn(const SDL_Rect& rect) { return barMoved && barVisible && overlap(rect, cursorBar); }

// Draws the bar shown since the last flush, unless something was composed over it since; true when it
// was drawn.
bool drawMovedCursorBar() {
    const bool draw = barMoved && barVisible;
    barMoved = false;
    if (!draw || cursorBar.y < 0 || cursorBar.y >= screenSurface->h) return false;
    if (!lockIfNeeded(screenSurface)) return false;
    auto* pixels = reinterpret_cast<Uint16*>(static_cast<Uint8*>(screenSurface->pixels) +
                                             cursorBar.y * screenSurface->pitch);
    const int left = std::max<int>(cursorBar.x, 0);
    const int right = std::min(rightOf(cursorBar), screenSurface->w);
    std::fill(pixels + left, pixels + std::max(left, right), static_cast<Uint16>(displayColours().cursor));
    unlockIfNeeded(screenSurface);
    return true;
}

SDL_Rect textArea() { return SDL_Rect{0, 0, 320, static_cast<Uint16>(textAreaHeight)}; }

// Composes the pending rectangles now and remembers only their bounds for the push, so a scattered
// burst needs no more room.
void composePendingEarly() {
    for (int i = 0; i < pendingCount; ++i) {
        composeRect(pending[i]);
        composedEarly = hasComposedEarly ? boundsOf(composedEarly, pending[i]) : pending[i];
        hasComposedEarly = true;
    }
    pendingCount = 0;
}

// The last span, grown to the same span as the one before it on the row above, joins it: rows redrawn
// whole are one rectangle.
void joinRowBelow() {
    if (pendingCount < 2) return;
    SDL_Rect& above = pending[pendingCount - 2];
    const SDL_Rect& below = pending[pendingCount - 1];
    if (below.x != above.x || below.w != above.w || below.y != bottomOf(above)) return;
    above.h = static_cast<Uint16>(above.h + below.h);
    --pendingCount;
}

}  // namespace

void markDamaged(SDL_Rect rect) {
    if (rect.w == 0 || rect.h == 0) return;
    cursorBarCoveredBy(rect);
    if (textAreaDamaged) return;
    if (pendingCount > 0) {
        SDL_Rect& last = pending[pendingCount - 1];
        if (contains(last, rect)) return;
        // The next cell of the same row: one span per run of text.
        if (rect.y == last.y && rect.h == last.h && rect.x == rightOf(last)) {
            last.w = static_cast<Uint16>(last.w + rect.w);
            joinRowBelow();
            return;
        }
    }
    if (pendingCount == capacity) composePendingEarly();
    pending[pendingCount++] = rect;
}

void markTextAreaDamaged() {
    cursorBarCoveredBy(textArea());
    textAreaDamaged = true;
    pendingCount = 0;
}

void markCursorBarShown(const SDL_Rect& bar) {
    cursorBar = bar;
    barVisible = true;
    barMoved = true;
}

void markCursorBarHidden(const SDL_Rect& bar) {
    barVisible = false;
    barMoved = false;
    markDamaged(bar);
}

void markDisplayDamaged(SDL_Rect rect) {
    if (rect.w == 0 || rect.h == 0) return;
    drawnDirectly = hasDrawnDirectly ? boundsOf(drawnDirectly, rect) : rect;
    hasDrawnDirectly = true;
}

bool displayNeedsFlush() {
    return shownTerminalChanged() || cursorBarChanged() || textAreaDamaged || pendingCount > 0 || hasComposedEarly || hasDrawnDirectly || barMoved;
}

void flushDisplay() {
    drawShownTerminal();
    pushedCount = 0;
    if (screenSurface && textLayer) {
        if (textAreaDamaged) {
            composeRect(textArea());
            pushed[pushedCount++] = textArea();
        }
        for (int i = 0; i < pendingCount; ++i) {
            composeRect(pending[i]);
            pushed[pushedCount++] = pending[i];
        }
        if (hasComposedEarly) pushed[pushedCount++] = composedEarly;
        if (hasDrawnDirectly) pushed[pushedCount++] = drawnDirectly;
        if (drawMovedCursorBar() && !textAreaDamaged) pushed[pushedCount++] = cursorBar;
        if (pushedCount > 0) showScreenRects(pushedCount, pushed);
    }
    textAreaDamaged = false;
    pendingCount = 0;
    hasComposedEarly = false;
    hasDrawnDirectly = false;
}

void flushDamageUnder(const SDL_Rect& rect) {
    // What the shown terminal changed becomes damage first.
    drawShownTerminal();
    bool under = cursorBarWaitsIn(rect) || (textAreaDamaged && overlap(rect, textArea()));
    for (int i = 0; i < pendingCount && !under; ++i) under = overlap(rect, pending[i]);
    if (under) flushDisplay();
}

const SDL_Rect* lastFlushRects(int& count) {
    count = pushedCount;
    return pushed;
}
