// A shell's output, to the interpreter its terminal was made for.
#pragma once

#include <cstddef>

#include "sessions/session.h"

// Into the session's terminal through its own interpreter (nothing for a session without a screen); the
// terminal's replies then join the bytes for its shell, a reply that does not fit under the queue's cap
// dropped whole.
void interpretShellOutput(Session& session, const unsigned char* bytes, std::size_t length);
// A new size for the session's terminal, its interpreter's state made to fit.
void resizeShellScreen(Session& session, Geometry geometry);
// Ends an escape sequence the shell left open in the session's interpreter, so that the next bytes are text.
void endOpenShellSequence(Session& session);

inline void interpretShellOutput(Session& session, const char* text, std::size_t length) {
    interpretShellOutput(session, reinterpret_cast<const unsigned char*>(text), length);
}
