// The shell's output, to the interpreter GENERAL "emulation" chose, into a terminal.
#pragma once

#include <cstddef>

#include "config/config.h"
#include "terminal/terminal.h"

// The basic interpreter, or the Linux-console emulation with config.consoleEmulation; the terminal's
// replies join the bytes for the shell.
void interpretShellOutput(const Config& config, Terminal& t, const unsigned char* bytes, std::size_t length);
// Into the terminal the display shows.
void interpretShellOutput(const Config& config, const unsigned char* bytes, std::size_t length);
// Ends an escape sequence the shell left open in the interpreter in use, so that the next bytes are text.
void endOpenShellSequence(const Config& config);

inline void interpretShellOutput(const Config& config, const char* text, std::size_t length) {
    interpretShellOutput(config, reinterpret_cast<const unsigned char*>(text), length);
}
