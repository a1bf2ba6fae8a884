// The console's interpreter: its parser, dispatch and state behind one object per terminal.
#include "console/console_interpreter.h"

#include <algorithm>
#include <iterator>

#include "console/colours.h"
#include "console/parser.h"
#include "console/resize.h"
#include "console/state.h"

// Fills only configuredPalette: the palette that colours are looked up in stays all zero until
// start() copies these entries into it, so start() has to come before any output.
ConsoleInterpreter::ConsoleInterpreter(const int (&configured)[paletteSize]) {
    std::copy(std::begin(configured), std::end(configured), configuredPalette);
}

void ConsoleInterpreter::start(Terminal& t) {
    resetConsoleColours(*this, t);
    resetConsoleState(*this, t);
}

// A sequence may be split between two chunks: what was read of it waits in parser for the next
// call.
void ConsoleInterpreter::interpret(Terminal& t, const unsigned char* bytes, std::size_t length) {
    parseConsoleOutput(*this, t, bytes, length);
}

void ConsoleInterpreter::endOpenSequence() { resetConsoleParser(*this); }

void ConsoleInterpreter::resize(Terminal& t, Geometry geometry) { resizeConsoleScreen(*this, t, geometry); }
