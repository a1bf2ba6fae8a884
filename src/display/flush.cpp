// The flush: the renderer turns the drawn terminal's changes into damage, and the damage is pushed.
#include "display/flush.h"

#include "display/display.h"

bool displayNeedsFlush(const Display& display) {
    return drawnTerminalChanged(display) || cursorBarChanged(display.cursorBar) || damagePending(display.damage);
}

void flushDisplay(Display& display) {
    drawTerminalChanges(display);
    pushDamage(display);
}

void flushDamageUnder(Display& display, const SDL_Rect& rect) {
    // What the drawn terminal changed becomes damage first.
    drawTerminalChanges(display);
    if (damageMeets(display, rect)) flushDisplay(display);
}
