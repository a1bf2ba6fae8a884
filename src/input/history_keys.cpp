// The history view's keys and buttons.
#include "input/history_keys.h"

#include "config/config.h"
#include "input/device_input.h"

namespace {

constexpr int wheelRows = 3;  // a wheel's notch, as desktop terminals move

}  // namespace

bool historyKeyDown(const SDL_keysym& keysym, const Config& config, Terminal* shown) {
    // Without Shift, a history or a shown terminal the key is not taken, and false lets the caller
    // handle it as an ordinary key.
    if (config.scrollbackRows == 0 || !shown || !(keysym.mod & KMOD_SHIFT)) return false;
    switch (keysym.sym) {
        // One row stays in sight across the jump: on a 24-row terminal the view moves 23.
        case SDLK_PAGEUP: shown->moveViewBack(shown->rows() - 1); return true;
        case SDLK_PAGEDOWN: shown->moveViewForward(shown->rows() - 1); return true;
        case SDLK_HOME: shown->moveViewToOldest(); return true;
        case SDLK_END: shown->moveViewToLive(); return true;
        default: return false;
    }
}

void historyButtonDown(const DeviceInput& input, int button, const Config& config) {
    Terminal* t = input.sessions->shownTerminal();
    if (config.scrollbackRows == 0 || !t) return;
    // A press moves by the full height, 24 rows on a 24-row terminal, where Shift+Page Up keeps
    // one row.
    if (button == 6) {
        if (input.latches.fnHeld)
            t->moveViewToOldest();
        else
            t->moveViewBack(t->rows());
    } else if (button == 7) {
        if (input.latches.fnHeld)
            t->moveViewToLive();
        else
            t->moveViewForward(t->rows());
    }
}

bool historyWheel(int mouseButton, const Config& config, Terminal* shown) {
    if (mouseButton != SDL_BUTTON_WHEELUP && mouseButton != SDL_BUTTON_WHEELDOWN) return false;
    // The wheel counts as taken even when there is nothing to scroll, so true does not mean that
    // the view moved.
    if (config.scrollbackRows == 0 || !shown) return true;
    if (mouseButton == SDL_BUTTON_WHEELUP)
        shown->moveViewBack(wheelRows);
    else
        shown->moveViewForward(wheelRows);
    return true;
}
