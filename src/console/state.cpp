// The Linux-console emulation's state and its start-up values.
#include "console/state.h"

#include <algorithm>

#include "console/colours.h"

void resetConsoleState(Terminal& t) {
    // Replaces the whole struct, so it must come before the fields set below.
    t.console = ConsoleState{};
    t.console.rendition = startRendition(t);
    t.consoleGlyphPen = currentGlyphLook(t);
    // The region's last row counts from 0: 25 rows give 24, and no rows give 0 rather than -1.
    t.console.regionBottom = std::max(t.rows() - 1, 0);
    // Stops at 0, 8, 16 and on up to maxTabColumns, whatever the present width.
    for (int column = 0; column < maxTabColumns; column += 8) t.console.tabStops[column] = true;
    t.cursorVisible = true;
    t.applicationCursorKeys = false;
    t.screenReverse = false;
}

Rendition startRendition(const Terminal& t) {
    Rendition rendition;
    rendition.foreground = t.consoleColours.defaultForeground;
    rendition.background = t.consoleColours.defaultBackground;
    return rendition;
}

void resetRendition(Terminal& t) {
    t.console.rendition = startRendition(t);
    applyRenditionColours(t);
}
