// The console's interpreter: its parser, dispatch and state behind one object per terminal.
#include "console/console_interpreter.h"

#include <algorithm>
#include <iterator>

#include "console/colours.h"
#include "console/parser.h"
#include "console/state.h"

ConsoleInterpreter::ConsoleInterpreter(const int (&configured)[paletteSize]) {
    std::copy(std::begin(configured), std::end(configured), configuredPalette);
}

void ConsoleInterpreter::start(Terminal& t) {
    resetConsoleColours(*this, t);
    resetConsoleState(*this, t);
}

void ConsoleInterpreter::interpret(Terminal& t, const unsigned char* bytes, std::size_t length) {
    parseConsoleOutput(*this, t, bytes, length);
}

void ConsoleInterpreter::endOpenSequence() { resetConsoleParser(*this); }

void ConsoleInterpreter::resize(Terminal& t, Geometry geometry) {
    if (geometry.columns == t.columns() && geometry.rows == t.rows()) return;
    const int oldColumns = t.columns();
    t.resize(geometry);
    state.pendingWrap = false;
    state.regionTop = 0;
    state.regionBottom = geometry.rows - 1;
    // The stops before the old width are the shell's own.
    for (int column = std::max(oldColumns, 0); column < maxTabColumns; ++column)
        state.tabStops[column] = column % 8 == 0;
    state.saved.row = std::min(state.saved.row, geometry.rows - 1);
    state.saved.column = std::min(state.saved.column, geometry.columns - 1);
}
