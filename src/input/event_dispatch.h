// SDL's events, once per tick or as they come: keys, joystick buttons, taps, quitting, and the key repeat.
#pragma once

#include <SDL.h>

struct Config;
class Sessions;

extern SDL_Event repeatEvent;  // the last event taken; type 0 repeats nothing
extern int repeatCountdown;    // ticks until repeatEvent is dispatched again

// Takes and dispatches every event SDL holds, the stick's changes included; true when a key, button or
// quit event was among them. Between ticks it runs alone, the key repeat keeping its count of ticks.
bool takeEvents(Sessions& sessions, const Config& config);
// The tick's share: takeEvents, then the key repeat.
void processEvents(Sessions& sessions, const Config& config);
void dispatchEvent(SDL_Event& event, Sessions& sessions, const Config& config);
