// The keys and buttons that ask for another session: taken by the main loop once the events are
// dispatched, so the switch never lands between a key and the bytes it queued.
#pragma once

#include <SDL.h>

struct Config;
struct DeviceInput;

struct SessionRequest {
    int show = -1;  // the session (0-based) to show, or -1
    int step = 0;   // or so many sessions on (negative: back), wrapping
};

// With GENERAL "sessions" above 1, Left Alt with F1-F6 (a session each) or with Left and Right (previous,
// next), whatever usbkeyboard says; true when the key asked for a switch. With one session the keys do
// what they always did.
bool sessionKeyDown(DeviceInput& input, const SDL_keysym& keysym, const Config& config);
// Joystick button 10 with several sessions: the next session, with fn the previous one.
void sessionButtonDown(DeviceInput& input, const Config& config);
// The switch asked for since the last call, then none.
SessionRequest takeSessionRequest(DeviceInput& input);
