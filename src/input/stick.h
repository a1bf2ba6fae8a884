// The analog stick as eight direction buttons 11 to 18, pushed into SDL's queue as they change.
#pragma once

#include <SDL.h>
#include <cstdint>

// Joystick 0, or null when it could not be opened: SDL's handle, one for the process, opened with the
// video and closed by SDL_Quit.
extern SDL_Joystick* joystick;

// The directions active at axis values (x, y): bit n for button n.
uint32_t stickDirections(int x, int y);
// Pushes an event for every direction whose bit differs from stickMask (bit n: direction button n was
// active at the last poll), then stores newMask there.
void reportStickChange(uint32_t& stickMask, uint32_t newMask);
void pollStick(uint32_t& stickMask);
void pushButtonEvent(uint8_t button, bool buttonDown);
