// The analog stick as direction buttons: thresholds, and the events for each change.
#include "input/stick.h"

SDL_Joystick* joystick = nullptr;

namespace {

constexpr int mainThreshold = 16384;
constexpr int diagonalThreshold = 11585;

uint32_t bit(int button) { return uint32_t{1} << button; }

}  // namespace

uint32_t stickDirections(int x, int y) {
    uint32_t mask = 0;
    if (y < -mainThreshold) mask |= bit(11);
    if (y > mainThreshold) mask |= bit(12);
    if (x < -mainThreshold) mask |= bit(13);
    if (x > mainThreshold) mask |= bit(14);
    if (x < -diagonalThreshold && y < -diagonalThreshold) mask |= bit(15);
    if (x > diagonalThreshold && y < -diagonalThreshold) mask |= bit(16);
    if (x < -diagonalThreshold && y > diagonalThreshold) mask |= bit(17);
    if (x > diagonalThreshold && y > diagonalThreshold) mask |= bit(18);
    return mask;
}

void reportStickChange(uint32_t& stickMask, uint32_t newMask) {
    // Left, right, up, down, then the diagonals clockwise from up-right.
    static constexpr uint8_t reportOrder[] = {13, 14, 11, 12, 16, 18, 17, 15};
    for (uint8_t button : reportOrder) {
        if ((newMask ^ stickMask) & bit(button)) pushButtonEvent(button, newMask & bit(button));
    }
    // A push the queue refused is lost, not retried at the next poll.
    stickMask = newMask;
}

void pollStick(uint32_t& stickMask) {
    int x = 0;
    int y = 0;
    // Without an open joystick SDL has no joystick list to update; the stick rests at the centre.
    if (joystick) {
        SDL_JoystickUpdate();
        x = SDL_JoystickGetAxis(joystick, 0);
        y = SDL_JoystickGetAxis(joystick, 1);
    }
    uint32_t newMask = stickDirections(x, y);
    if (newMask != stickMask) reportStickChange(stickMask, newMask);
}

void pushButtonEvent(uint8_t button, bool buttonDown) {
    SDL_Event event{};
    event.jbutton.type = buttonDown ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.which = 0;
    event.jbutton.button = button;
    event.jbutton.state = buttonDown ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}
