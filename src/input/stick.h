// The analog stick as eight direction buttons 11 to 18, pushed into SDL's queue as they change.
#pragma once

#include <SDL.h>
#include <cstdint>

extern SDL_Joystick* joystick;  // joystick 0, or null when it could not be opened
extern uint32_t stickMask;      // bit n: direction button n was active at the last poll

// The directions active at axis values (x, y): bit n for button n.
uint32_t stickDirections(int x, int y);
// Pushes an event for every direction whose bit differs from stickMask, then stores newMask.
void reportStickChange(uint32_t newMask);
void pollStick();
void pushButtonEvent(uint8_t button, bool buttonDown);
