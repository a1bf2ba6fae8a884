// The flush: the renderer turns the shown terminal's changes into damage, and the damage is pushed.
#include "display/flush.h"

#include "display/display.h"

bool displayNeedsFlush(const Display& display) {
    return shownTerminalChanged(display) || cursorBarChanged(display.cursorBar) || damagePending(display.damage);
}

void flushDisplay(Display& display) {
    drawShownTerminal(display);
    pushDamage(display);
}

void flushDamageUnder(Display& display, const SDL_Rect& rect) {
    // What the shown terminal changed becomes damage first.
    drawShownTerminal(display);
    if (damageMeets(display, rect)) flushDisplay(display);
}
