// The Linux-console emulation's state and its start-up values.
#include "console/state.h"

#include <algorithm>

#include "app/settings.h"
#include "display/cursor_bar.h"
#include "input/console_keys.h"

ConsoleState console;

void resetConsoleState() {
    console = ConsoleState{};
    console.rendition = startRendition();
    console.regionBottom = std::max(rows - 1, 0);
    for (int column = 0; column < maxTabColumns; column += 8) console.tabStops[column] = true;
    setCursorBarEnabled(true);
    setApplicationCursorKeys(false);
}

Rendition startRendition() {
    Rendition rendition;
    rendition.foreground = consoleColours.defaultForeground;
    rendition.background = consoleColours.defaultBackground;
    return rendition;
}

void resetRendition() {
    console.rendition = startRendition();
    applyRenditionColours();
}
