// The keys and buttons that ask for another session: taken by the main loop once the events are
// dispatched, so the switch never lands between a key and the bytes it queued.
#pragma once

#include <SDL.h>

// GENERAL "sessions" above 1: the keys below switch; otherwise they do what they always did.
extern bool sessionKeysOn;

struct SessionRequest {
    int show = -1;  // the session (0-based) to show, or -1
    int step = 0;   // or so many sessions on (negative: back), wrapping
};

// Left Alt with F1-F6 (a session each) or with Left and Right (previous, next), whatever usbkeyboard
// says; true when the key asked for a switch.
bool sessionKeyDown(const SDL_keysym& keysym);
// Joystick button 10: the next session, with fn the previous one.
void sessionButtonDown();
// The switch asked for since the last call, then none.
SessionRequest takeSessionRequest();
