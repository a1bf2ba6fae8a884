// The keys and the button that ask for the other font: taken by the main loop once the events are
// dispatched, as a session switch is, so the switch never lands between a key and the bytes it queued.
#pragma once

#include <SDL.h>

#include <optional>

#include "display/geometry.h"

struct Config;
struct DeviceInput;
struct Display;

// With GENERAL "zoom": Right Ctrl (the keyboard's fn) with '-' asks for the 4x6 font, with '=' or '+'
// for the 6x10 one; true when the key asked.
bool zoomKeyDown(DeviceInput& input, const SDL_keysym& keysym, const Config& config);
// With GENERAL "zoom" and fn held, joystick button 1 asks for the font not shown; true when it asked.
bool zoomButtonDown(DeviceInput& input, const Config& config, const Display& display);
// The font asked for since the last call, if any, then none.
std::optional<TextFont> takeZoomRequest(DeviceInput& input);
