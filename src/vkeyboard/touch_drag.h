// A finger dragged on the text area moves the history view with it, one row per cell height.
#pragma once

#include "terminal/terminal.h"

struct Config;

// One reading of the touch screen per tick: pressed, at display pixel (x, y), over t, the terminal shown;
// only with a history.
void followTouchDrag(Terminal& t, bool pressed, int x, int y, const Config& config);
