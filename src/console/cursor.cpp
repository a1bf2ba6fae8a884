// The console's cursor moves, and the scrolling of its region at the region's edges.
#include "console/cursor.h"

#include <algorithm>

#include "terminal/screen_ops.h"

void moveCursorTo(ConsoleInterpreter& c, Terminal& t, long long row, long long column) {
    const ConsoleState& console = c.state;
    const int top = console.originMode ? console.regionTop : 0;
    const int bottom = console.originMode ? console.regionBottom : t.rows() - 1;
    // The sum is clamped while still 64 bits wide, since a count can reach 2^31-1 and row plus
    // count would overflow an int. With origin mode and region rows 3 to 10, up 99 from row 5
    // gives -94, hence row 3.
    t.cursorRow = static_cast<int>(std::clamp<long long>(row, top, bottom));
    t.cursorColumn = static_cast<int>(std::clamp<long long>(column, 0, t.columns() - 1));
    c.state.pendingWrap = false;
}

void consoleLineFeed(ConsoleInterpreter& c, Terminal& t) {
    ConsoleState& console = c.state;
    // Equality, not >=: with 24 rows and region 0 to 9, row 9 scrolls, row 15 moves to 16 and row
    // 23 stays.
    if (t.cursorRow == console.regionBottom)
        scrollRowsUp(t, console.regionTop, console.regionBottom, 1, t.bgColour);
    else if (t.cursorRow < t.rows() - 1)
        ++t.cursorRow;
    console.pendingWrap = false;
}

void consoleReverseLineFeed(ConsoleInterpreter& c, Terminal& t) {
    ConsoleState& console = c.state;
    if (t.cursorRow == console.regionTop)
        scrollRowsDown(t, console.regionTop, console.regionBottom, 1, t.bgColour);
    else if (t.cursorRow > 0)
        --t.cursorRow;
    console.pendingWrap = false;
}

void consoleCarriageReturn(ConsoleInterpreter& c, Terminal& t) {
    t.cursorColumn = 0;
    // Left set, it would make the next glyph wrap to a new row instead of overwriting this one.
    c.state.pendingWrap = false;
}
