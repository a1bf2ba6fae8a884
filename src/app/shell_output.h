// The shell's output, to the interpreter GENERAL "emulation" chose.
#pragma once

#include <cstddef>

// The basic interpreter, or the Linux-console emulation when consoleEmulation is set.
void interpretShellOutput(const unsigned char* bytes, std::size_t length);
// Ends an escape sequence the shell left open in the interpreter in use, so that the next bytes are text.
void endOpenShellSequence();
// The Linux-console emulation: the cursor bar is hidden while the chunk is parsed and shown after it.
void interpretConsoleOutput(const unsigned char* bytes, std::size_t length);

inline void interpretShellOutput(const char* text, std::size_t length) {
    interpretShellOutput(reinterpret_cast<const unsigned char*>(text), length);
}
