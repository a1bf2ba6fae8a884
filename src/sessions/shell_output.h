// A shell's output, to the interpreter its terminal was made for.
#pragma once

#include <cstddef>

#include "sessions/session.h"
#include "terminal/terminal.h"

// The basic interpreter, or the Linux-console emulation for a terminal made for it; what the terminal
// answers stays in its replies.
void interpretShellOutput(Terminal& t, const unsigned char* bytes, std::size_t length);
// The same into the session's terminal, whose replies then join the bytes for its shell (a reply that
// does not fit under the queue's cap is dropped whole).
void interpretShellOutput(Session& session, const unsigned char* bytes, std::size_t length);
// A new size for the terminal, its interpreter's state made to fit.
void resizeShellScreen(Terminal& t, Geometry geometry);
// Ends an escape sequence the shell left open in t's interpreter, so that the next bytes are text.
void endOpenShellSequence(Terminal& t);

inline void interpretShellOutput(Terminal& t, const char* text, std::size_t length) {
    interpretShellOutput(t, reinterpret_cast<const unsigned char*>(text), length);
}
inline void interpretShellOutput(Session& session, const char* text, std::size_t length) {
    interpretShellOutput(session, reinterpret_cast<const unsigned char*>(text), length);
}
