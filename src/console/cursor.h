// The console's cursor moves: clamped to the screen (to the region in origin mode), and the line feeds
// that scroll the region at its edges. Each clears the pending wrap.
#pragma once

#include "console/console_interpreter.h"
#include "terminal/terminal.h"

// To row and column (0-based, rows counted from the screen's top), clamped as the console clamps.
void moveCursorTo(ConsoleInterpreter& c, Terminal& t, long long row, long long column);
// LF, IND: down one row; at the region's bottom the region scrolls up instead, below it the last row stays.
void consoleLineFeed(ConsoleInterpreter& c, Terminal& t);
// RI: up one row; at the region's top the region scrolls down instead.
void consoleReverseLineFeed(ConsoleInterpreter& c, Terminal& t);
void consoleCarriageReturn(ConsoleInterpreter& c, Terminal& t);
