// The Linux-console emulation of one terminal: its own state, and what a chunk of the shell's output
// does to the terminal it is given.
#pragma once

#include <cstddef>

#include "console/console_state.h"
#include "terminal/cell.h"
#include "terminal/interpreter.h"
#include "terminal/terminal.h"

class ConsoleInterpreter : public Interpreter {
public:
    // configured: COLORS "color0" to "color15", what ESC ] R restores.
    explicit ConsoleInterpreter(const int (&configured)[paletteSize]);
    // The colours and the state as at start for t's geometry; t's pen and modes follow.
    void start(Terminal& t);
    using Interpreter::interpret;
    void interpret(Terminal& t, const unsigned char* bytes, std::size_t length) override;
    void endOpenSequence() override;
    // As a resize of the console (console/resize.h).
    void resize(Terminal& t, Geometry geometry) override;

    ConsoleState state;
    ConsoleParser parser;
    ConsoleColours colours;
    Pen glyphPen{};  // the console's glyphs as its rendition draws them now (console/colours.h)
    int configuredPalette[paletteSize] = {};
};
