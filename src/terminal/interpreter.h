// What turns a shell's output into changes of a terminal. Each session has one of its own, holding what
// lasts from one chunk to the next (an open sequence, its modes); the terminal holds the screen.
#pragma once

#include <cstddef>

#include "terminal/terminal.h"

class Interpreter {
public:
    virtual ~Interpreter() = default;
    // One chunk into t; a sequence left open at its end goes on with the next chunk.
    virtual void interpret(Terminal& t, const unsigned char* bytes, std::size_t length) = 0;
    // Drops a sequence the shell left open, so the next bytes are text and controls again.
    virtual void endOpenSequence() = 0;
    // t takes the new size (Terminal::resize), and this interpreter's own state is made to fit it.
    virtual void resize(Terminal& t, Geometry geometry) = 0;

    void interpret(Terminal& t, const char* text, std::size_t length) {
        interpret(t, reinterpret_cast<const unsigned char*>(text), length);
    }
};
