// The Linux-console emulation's state and its start-up values.
#include "console/state.h"

#include <algorithm>

#include "console/colours.h"

void resetConsoleState(ConsoleInterpreter& c, Terminal& t) {
    // Parser state lives in c.parser, outside this assignment; resetConsoleParser handles that.
    c.state = ConsoleState{};
    c.state.rendition = startRendition(c);
    c.glyphPen = currentGlyphLook(c, t);
    // Rows count from 0: 24 rows give 23, and 0 rows give 0, not -1.
    c.state.regionBottom = std::max(t.rows() - 1, 0);
    for (int column = 0; column < maxTabColumns; column += 8) c.state.tabStops[column] = true;
    t.cursorVisible = true;
    t.applicationCursorKeys = false;
    t.screenReverse = false;
}

Rendition startRendition(const ConsoleInterpreter& c) {
    Rendition rendition;
    rendition.foreground = c.colours.defaultForeground;
    rendition.background = c.colours.defaultBackground;
    return rendition;
}

void resetRendition(ConsoleInterpreter& c, Terminal& t) {
    c.state.rendition = startRendition(c);
    // It is handed only c and t, so the new rendition must be stored first.
    applyRenditionColours(c, t);
}
