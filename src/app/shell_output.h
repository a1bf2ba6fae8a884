// The shell's output, to the interpreter its terminal was made for.
#pragma once

#include <cstddef>

#include "terminal/terminal.h"

struct Display;

// The interpreter of t's session (nothing for a terminal of no session); the terminal's replies join
// the bytes for the shell.
void interpretShellOutput(Terminal& t, const unsigned char* bytes, std::size_t length);
// Into the terminal the display shows.
void interpretShellOutput(const Display& display, const unsigned char* bytes, std::size_t length);
// A new size for the terminal, its interpreter's state made to fit.
void resizeShellScreen(Terminal& t, Geometry geometry);
// Ends an escape sequence the shell left open in the interpreter of the terminal the display shows, so
// that the next bytes are text.
void endOpenShellSequence(const Display& display);

inline void interpretShellOutput(const Display& display, const char* text, std::size_t length) {
    interpretShellOutput(display, reinterpret_cast<const unsigned char*>(text), length);
}
