// Damage tracking: changed rectangles collected between flushes, so a burst of output costs one
// composition and one update of what it changed instead of one per cell.
#include "display/damage.h"

#include <algorithm>

#include "display/display.h"
#include "display/window_scale.h"

namespace {

// The edge is exclusive, one past the last pixel: x 310 with w 10 gives 320. The sum is an int, so
// it cannot wrap at 16 bits.
int rightOf(const SDL_Rect& rect) { return rect.x + rect.w; }
int bottomOf(const SDL_Rect& rect) { return rect.y + rect.h; }

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && rightOf(inner) <= rightOf(outer) &&
           bottomOf(inner) <= bottomOf(outer);
}

// The result also takes in the gap between the two: {0, 0, 6, 10} and {12, 20, 6, 10} give {0, 0,
// 18, 30}.
SDL_Rect boundsOf(const SDL_Rect& a, const SDL_Rect& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    return SDL_Rect{static_cast<Sint16>(left), static_cast<Sint16>(top),
                    static_cast<Uint16>(std::max(rightOf(a), rightOf(b)) - left),
                    static_cast<Uint16>(std::max(bottomOf(a), bottomOf(b)) - top)};
}

// Strict comparisons, so rectangles that only touch do not overlap: x 0 with w 6 misses one
// starting at x 6.
bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Even a partial overlap drops the whole bar. barMoved stays set and is cleared by the next
// drawMovedCursorBar.
void cursorBarCoveredBy(DamageList& damage, const SDL_Rect& rect) {
    if (damage.barVisible && overlap(rect, damage.cursorBar)) damage.barVisible = false;
}

bool cursorBarWaitsIn(const DamageList& damage, const SDL_Rect& rect) {
    return damage.barMoved && damage.barVisible && overlap(rect, damage.cursorBar);
}

// Draws the bar shown since the last flush, unless something was composed over it since; true when it
// was drawn.
bool drawMovedCursorBar(DamageList& damage, const Surfaces& surfaces) {
    SDL_Surface* screenSurface = surfaces.screenSurface;
    const SDL_Rect& cursorBar = damage.cursorBar;
    const bool draw = damage.barMoved && damage.barVisible;
    // Cleared before the early returns, so each bar shown gets one attempt.
    damage.barMoved = false;
    if (!draw || cursorBar.y < 0 || cursorBar.y >= screenSurface->h) return false;
    if (!lockIfNeeded(screenSurface)) return false;
    // pitch counts bytes, so the row offset is added before the cast to 16-bit pixels.
    auto* pixels = reinterpret_cast<Uint16*>(static_cast<Uint8*>(screenSurface->pixels) +
                                             cursorBar.y * screenSurface->pitch);
    const int left = std::max<int>(cursorBar.x, 0);
    const int right = std::min(rightOf(cursorBar), screenSurface->w);
    // The inner max keeps the range empty for a bar wholly outside: x 330 gives left 330 and right
    // 320, and nothing is filled.
    std::fill(pixels + left, pixels + std::max(left, right), static_cast<Uint16>(surfaces.colours.cursor));
    unlockIfNeeded(screenSurface);
    return true;
}

SDL_Rect textArea(const CellGeometry& geometry) {
    return SDL_Rect{0, 0, 320, static_cast<Uint16>(geometry.textAreaHeight)};
}

// Composes the pending rectangles now and remembers only their bounds for the push, so a scattered
// burst needs no more room.
void composePendingEarly(DamageList& damage, const Surfaces& surfaces) {
    for (int i = 0; i < damage.pendingCount; ++i) {
        composeRect(surfaces, damage.pending[i]);
        // The flag decides, not the rectangle: after a flush composedEarly still holds its old
        // bounds, which must not be merged in.
        damage.composedEarly =
            damage.hasComposedEarly ? boundsOf(damage.composedEarly, damage.pending[i]) : damage.pending[i];
        damage.hasComposedEarly = true;
    }
    damage.pendingCount = 0;
}

// The last span, grown to the same span as the one before it on the row above, joins it: rows redrawn
// whole are one rectangle.
void joinRowBelow(DamageList& damage) {
    // Full rows pile up one by one: {0, 0, 320, 10} and {0, 10, 320, 10} become {0, 0, 320, 20},
    // whose bottom then meets the row at y 20.
    if (damage.pendingCount < 2) return;
    SDL_Rect& above = damage.pending[damage.pendingCount - 2];
    const SDL_Rect& below = damage.pending[damage.pendingCount - 1];
    if (below.x != above.x || below.w != above.w || below.y != bottomOf(above)) return;
    above.h = static_cast<Uint16>(above.h + below.h);
    --damage.pendingCount;
}

}  // namespace

void markDamaged(Display& display, SDL_Rect rect) {
    DamageList& damage = display.damage;
    if (rect.w == 0 || rect.h == 0) return;
    // Done before the early returns below, because the bar may have been shown after the area was
    // marked, and composing that area would still paint over it.
    cursorBarCoveredBy(damage, rect);
    if (damage.textAreaDamaged) return;
    // Only the newest rectangle is compared, which keeps the cost per cell constant; older ones
    // may overlap rect and are then composed twice.
    if (damage.pendingCount > 0) {
        SDL_Rect& last = damage.pending[damage.pendingCount - 1];
        if (contains(last, rect)) return;
        // The next cell of the same row: one span per run of text.
        if (rect.y == last.y && rect.h == last.h && rect.x == rightOf(last)) {
            last.w = static_cast<Uint16>(last.w + rect.w);
            joinRowBelow(damage);
            return;
        }
    }
    // This empties the list, so the index below stays under capacity.
    if (damage.pendingCount == DamageList::capacity) composePendingEarly(damage, display.surfaces);
    damage.pending[damage.pendingCount++] = rect;
}

void markTextAreaDamaged(Display& display) {
    DamageList& damage = display.damage;
    cursorBarCoveredBy(damage, textArea(display.geometry));
    damage.textAreaDamaged = true;
    // The whole area covers these rectangles. composedEarly is kept, since its push is still owed.
    damage.pendingCount = 0;
}

// Order matters: damage marked before this call is composed under the bar, while overlapping
// damage marked after it clears barVisible and the bar is not drawn.
void markCursorBarShown(Display& display, const SDL_Rect& bar) {
    DamageList& damage = display.damage;
    damage.cursorBar = bar;
    damage.barVisible = true;
    damage.barMoved = true;
}

void markCursorBarHidden(Display& display, const SDL_Rect& bar) {
    // With both flags down the bar is not drawn again, and its rectangle becomes ordinary damage
    // whose composition replaces the bar's pixels.
    display.damage.barVisible = false;
    display.damage.barMoved = false;
    markDamaged(display, bar);
}

void markDisplayDamaged(Display& display, SDL_Rect rect) {
    DamageList& damage = display.damage;
    if (rect.w == 0 || rect.h == 0) return;
    // One bounding rectangle serves all direct drawing, so distant spots also push what lies
    // between them.
    damage.drawnDirectly = damage.hasDrawnDirectly ? boundsOf(damage.drawnDirectly, rect) : rect;
    damage.hasDrawnDirectly = true;
}

bool damagePending(const DamageList& damage) {
    return damage.textAreaDamaged || damage.pendingCount > 0 || damage.hasComposedEarly ||
           damage.hasDrawnDirectly || damage.barMoved;
}

// composedEarly and drawnDirectly are left out: their pixels are already on the screen surface, so
// pushing them later overwrites nothing.
bool damageMeets(const Display& display, const SDL_Rect& rect) {
    const DamageList& damage = display.damage;
    bool meets = cursorBarWaitsIn(damage, rect) ||
                 (damage.textAreaDamaged && overlap(rect, textArea(display.geometry)));
    for (int i = 0; i < damage.pendingCount && !meets; ++i) meets = overlap(rect, damage.pending[i]);
    return meets;
}

void pushDamage(Display& display) {
    DamageList& damage = display.damage;
    const Surfaces& surfaces = display.surfaces;
    SDL_Rect* pushed = damage.pushed;
    int& pushedCount = damage.pushedCount;
    // Reset before the surface check, so lastFlushRects reports no rectangles when a surface is
    // missing.
    pushedCount = 0;
    if (surfaces.screenSurface && surfaces.textLayer) {
        const SDL_Rect whole = textArea(display.geometry);
        if (damage.textAreaDamaged) {
            composeRect(surfaces, whole);
            pushed[pushedCount++] = whole;
        }
        for (int i = 0; i < damage.pendingCount; ++i) {
            composeRect(surfaces, damage.pending[i]);
            pushed[pushedCount++] = damage.pending[i];
        }
        // At most 64 pending rectangles, these two and the bar are pushed, which fills the
        // capacity + 3 slots of pushed exactly.
        if (damage.hasComposedEarly) pushed[pushedCount++] = damage.composedEarly;
        if (damage.hasDrawnDirectly) pushed[pushedCount++] = damage.drawnDirectly;
        // The bar comes after every composition, or it would be painted over. The call stands
        // first in the condition so that the bar is drawn even when the whole area, which already
        // covers it, is pushed.
        if (drawMovedCursorBar(damage, surfaces) && !damage.textAreaDamaged) pushed[pushedCount++] = damage.cursorBar;
        if (pushedCount > 0) showScreenRects(surfaces, pushedCount, pushed);
#include "display/window_scale.h"
    }
    damage.textAreaDamaged = false;
    damage.pendingCount = 0;
    damage.hasComposedEarly = false;
    damage.hasDrawnDirectly = false;
}

// The pointer leads into the display's own array, which the next pushDamage overwrites.
const SDL_Rect* lastFlushRects(const Display& display, int& count) {
    count = display.damage.pushedCount;
    return display.damage.pushed;
}
