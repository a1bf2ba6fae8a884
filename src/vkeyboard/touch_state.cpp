// The touch screen, seen by SDL as a mouse: one reading of its state per poll.
#include "vkeyboard/touch_state.h"

#include <SDL.h>
#include <cstdio>

#include "display/window_scale.h"

void TouchState::reset() {
    x = y = 0;
    pressed = leftPressed = false;
}

bool TouchState::open() { return true; }

bool TouchState::poll(const Surfaces& surfaces) {
    SDL_PumpEvents();
    int pointerX = 0;
    int pointerY = 0;
    const Uint8 buttons = SDL_GetMouseState(&pointerX, &pointerY);
    pointerX = screenCoordinate(surfaces, pointerX);
    pointerY = screenCoordinate(surfaces, pointerY);
    leftPressed = (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0;
    if (!buttons) {
        pressed = false;
        return pressed;
    }
    printf("touchdown! at:");
    printf("x=%d, y=%d \n", pointerX, pointerY);
    fflush(stdout);  // a diagnostic line is of use only when it shows at once, also in a pipe
    x = pointerX;
    y = pointerY;
    pressed = true;
    return pressed;
}

bool TouchState::isPressed() const { return pressed; }
