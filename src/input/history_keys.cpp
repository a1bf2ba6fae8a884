// The history view's keys and buttons.
#include "input/history_keys.h"

#include "config/settings.h"
#include "display/renderer.h"
#include "input/modifiers.h"

bool historyKeyDown(const SDL_keysym& keysym) {
    Terminal* t = shownTerminal();
    if (scrollbackRows == 0 || !t || !(keysym.mod & KMOD_SHIFT)) return false;
    switch (keysym.sym) {
        case SDLK_PAGEUP: t->moveViewBack(t->rows() - 1); return true;
        case SDLK_PAGEDOWN: t->moveViewForward(t->rows() - 1); return true;
        case SDLK_HOME: t->moveViewToOldest(); return true;
        case SDLK_END: t->moveViewToLive(); return true;
        default: return false;
    }
}

void historyButtonDown(int button) {
    Terminal* t = shownTerminal();
    if (scrollbackRows == 0 || !t) return;
    if (button == 6) {
        if (fnHeld)
            t->moveViewToOldest();
        else
            t->moveViewBack(t->rows());
    } else if (button == 7) {
        if (fnHeld)
            t->moveViewToLive();
        else
            t->moveViewForward(t->rows());
    }
}
