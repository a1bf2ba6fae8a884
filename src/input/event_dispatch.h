// SDL's events, once per tick or as they come: keys, joystick buttons, taps, quitting, and the key repeat.
#pragma once

#include <SDL.h>

struct Config;
struct DeviceInput;
struct Display;

// The key repeat: the last event taken is dispatched again while nothing else comes.
struct EventRepeat {
    SDL_Event event{};  // the last event taken; type 0 repeats nothing
    int countdown = 3;  // ticks until event is dispatched again
};

// Takes and dispatches every event SDL holds, the stick's changes included; true when a key, button or
// quit event was among them. Between ticks it runs alone, the key repeat keeping its count of ticks.
bool takeEvents(DeviceInput& input, const Config& config, Display& display);
// The tick's share: takeEvents, then the key repeat.
void processEvents(DeviceInput& input, const Config& config, Display& display);
void dispatchEvent(DeviceInput& input, SDL_Event& event, const Config& config, Display& display);
