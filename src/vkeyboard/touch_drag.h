// A finger dragged on the text area moves the history view with it, one row per cell height.
#pragma once

struct Config;
struct Display;

// One reading of the touch screen per tick: pressed, at display pixel (x, y); only with a history.
void followTouchDrag(bool pressed, int x, int y, const Config& config, const Display& display);
