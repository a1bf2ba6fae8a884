// Rows laid out again at a new width: each logical line (rows joined by the wrapped flag) cut anew, a
// wide character kept whole, with the places a resize must find again (the cursor, the screen's top).
#pragma once

#include <cstdint>
#include <vector>

#include "terminal/history.h"

// A place in the text: a logical line (counted from the first row laid out) and a cell of it.
struct TextPlace {
    long line = -1;
    long offset = 0;
};

// A place found again in the rows laid out: -1 when the text did not reach it.
struct LaidPlace {
    long row = -1;
    int column = 0;
};

struct ReflowRequest {
    int width = 0;                    // the new row width
    std::uint16_t blankBackground = 0;  // the background of a cell never written
    long cursorRow = 0;                 // among the rows given
    int cursorColumn = 0;
    bool cursorAfterItsCell = false;    // it stands past its cell (a pending wrap)
    bool cursorMayStandAfter = false;   // it may end so, rather than on a new row's first cell
    long topRow = 0;                    // a row given whose place is asked for (the screen's top)
    TextPlace anchor;                   // a place of the text whose row is asked for (line -1: none)
};

struct ReflowResult {
    std::vector<OwnedRow> rows;
    LaidPlace cursor;
    bool cursorAfterItsCell = false;  // it ended past a full row's last cell, which it stands on
    TextPlace top;                    // where the row topRow began in the text
    long topLaidRow = -1;             // and the row laid out that holds it
    long anchorLaidRow = -1;          // the row laid out that holds the anchor
};

// Lays rows out again at request.width, leaving those given to the caller to free (the new blocks come
// more cheaply while the old ones are still held). A line's first row keeps the block of the row given it
// starts in when that row is reusable and its block holds the new width (its cells are in place already):
// that row is left without cells. A row's text ends at its last
// written cell; a wrapped row's runs on into the next. The cursor's line reaches at least its cell. A
// place past its line's end is found on the line's last row.
ReflowResult reflowRows(std::vector<OwnedRow>& rows, const ReflowRequest& request);
