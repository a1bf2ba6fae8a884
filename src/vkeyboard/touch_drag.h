// A finger dragged on the text area moves the history view with it, one row per cell height.
#pragma once

struct Config;
struct Display;
class Terminal;

// Where the finger came down and how far the view followed it.
struct TouchDrag {
    bool dragging = false;  // the finger came down on the text area and is still down
    int startY = 0;         // where it came down
    int rowsMoved = 0;      // rows the view moved since then
};

// One reading of the touch screen per tick: pressed, at display pixel (x, y); only with a history, moving the
// view of shown, the shown terminal (or none).
void followTouchDrag(TouchDrag& drag, bool pressed, int x, int y, const Config& config, Terminal* shown,
                     const Display& display);
