// The history view's keys and buttons.
#include "input/history_keys.h"

#include "config/config.h"
#include "display/display.h"
#include "input/device_input.h"

namespace {

constexpr int wheelRows = 3;  // a wheel's notch, as desktop terminals move

}  // namespace

bool historyKeyDown(const SDL_keysym& keysym, const Config& config, const Display& display) {
    Terminal* t = shownTerminal(display);
    if (config.scrollbackRows == 0 || !t || !(keysym.mod & KMOD_SHIFT)) return false;
    switch (keysym.sym) {
        case SDLK_PAGEUP: t->moveViewBack(t->rows() - 1); return true;
        case SDLK_PAGEDOWN: t->moveViewForward(t->rows() - 1); return true;
        case SDLK_HOME: t->moveViewToOldest(); return true;
        case SDLK_END: t->moveViewToLive(); return true;
        default: return false;
    }
}

void historyButtonDown(const DeviceInput& input, int button, const Config& config, const Display& display) {
    Terminal* t = shownTerminal(display);
    if (config.scrollbackRows == 0 || !t) return;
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

bool historyWheel(int mouseButton, const Config& config, const Display& display) {
    if (mouseButton != SDL_BUTTON_WHEELUP && mouseButton != SDL_BUTTON_WHEELDOWN) return false;
    Terminal* t = shownTerminal(display);
    if (config.scrollbackRows == 0 || !t) return true;
    if (mouseButton == SDL_BUTTON_WHEELUP)
        t->moveViewBack(wheelRows);
    else
        t->moveViewForward(wheelRows);
    return true;
}
