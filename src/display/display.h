// The display: what one screen keeps between frames, made once at start-up and passed by reference to
// whoever draws or shows.
#pragma once

#include "display/cursor_bar.h"
#include "display/damage.h"
#include "display/geometry.h"
#include "display/glyph.h"
#include "display/renderer.h"
#include "display/surfaces.h"

struct Display {
    Display() = default;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    CellGeometry geometry;    // the font shown and the cells it gives
    Surfaces surfaces;        // the screen, the text layer, the picture and their colours
    DamageList damage;        // what the next flush composes and pushes
    CursorBar cursorBar;      // where the bar is and is to be
    RowTableCache rowTables;  // glyph rows as pixels, for the pairs of colours drawn last
    RendererState renderer;   // the terminal drawn, the corner mark and the marked cells
};
