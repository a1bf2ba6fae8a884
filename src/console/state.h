// The Linux-console emulation's state of a terminal (console/console_state.h) at start and at a reset.
#pragma once

#include "console/console_interpreter.h"
#include "terminal/terminal.h"

// The state as at start for the terminal's geometry: every mode, the region, the tab stops, the
// character sets, the rendition (in the default pair), no saved cursor, UTF-8 on; the cursor shown and
// the cursor keys normal. Neither the screen, the cursor nor the palette change.
void resetConsoleState(ConsoleInterpreter& c, Terminal& t);
// The default pair with no intensity, underline or reverse.
Rendition startRendition(const ConsoleInterpreter& c);
// SGR 0: the rendition as at start, and fgColour and bgColour follow.
void resetRendition(ConsoleInterpreter& c, Terminal& t);
