// The keys and joystick buttons that move the history view, when there is a history.
#pragma once

#include <SDL.h>

struct Config;
struct DeviceInput;
class Terminal;

// Shift+Page Up and Page Down a screen less one row back and forth, Shift+Home to the oldest row,
// Shift+End to the live screen, in shown, the shown terminal (or none); true when the key moved the view
// (it then sends nothing).
bool historyKeyDown(const SDL_keysym& keysym, const Config& config, Terminal* shown);
// Buttons 6 and 7: a screen back and forth, with fn to the oldest row and the live screen.
void historyButtonDown(const DeviceInput& input, int button, const Config& config);
// The mouse wheel (SDL's buttons 4 and 5): three rows back or forth; true when it was the wheel.
bool historyWheel(int mouseButton, const Config& config, Terminal* shown);
