// A console screen taking a new size, as a resize of the Linux console does.
#pragma once

#include "console/console_interpreter.h"
#include "terminal/terminal.h"

// The terminal reflowed to geometry (a pending wrap kept where the cursor still ends a row), then the
// console's state made to fit: the region the whole screen, the tab stops past the old width every 8
// columns, the saved cursor clamped into the screen.
void resizeConsoleScreen(ConsoleInterpreter& c, Terminal& t, Geometry geometry);
