// The history view's keys and buttons.
#include "input/history_keys.h"

#include "app/settings.h"
#include "display/history.h"
#include "display/history_view.h"
#include "input/modifiers.h"

bool historyKeyDown(const SDL_keysym& keysym) {
    if (historyLimit() == 0 || !(keysym.mod & KMOD_SHIFT)) return false;
    switch (keysym.sym) {
        case SDLK_PAGEUP: moveViewBack(rows - 1); return true;
        case SDLK_PAGEDOWN: moveViewForward(rows - 1); return true;
        case SDLK_HOME: moveViewToOldest(); return true;
        case SDLK_END: moveViewToLive(); return true;
        default: return false;
    }
}

void historyButtonDown(int button) {
    if (historyLimit() == 0) return;
    if (button == 6) {
        if (fnHeld)
            moveViewToOldest();
        else
            moveViewBack(rows);
    } else if (button == 7) {
        if (fnHeld)
            moveViewToLive();
        else
            moveViewForward(rows);
    }
}
