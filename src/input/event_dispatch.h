// SDL's events, once per tick: keys, joystick buttons, taps, quitting, and the key repeat.
#pragma once

#include <SDL.h>

extern SDL_Event repeatEvent;  // the last event taken; type 0 repeats nothing
extern int repeatCountdown;    // ticks until repeatEvent is dispatched again

void processEvents();
void dispatchEvent(SDL_Event& event);
[[noreturn]] void quitProgram();
[[noreturn]] void returnToLauncher();
