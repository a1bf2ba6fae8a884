// The console's cursor moves, and the scrolling of its region at the region's edges.
#include "console/cursor.h"

#include <algorithm>

#include "app/settings.h"
#include "console/state.h"
#include "display/screen_ops.h"

int consoleRow() { return cursorPos / columns; }
int consoleColumn() { return cursorPos % columns; }

void moveCursorTo(long long row, long long column) {
    const int top = console.originMode ? console.regionTop : 0;
    const int bottom = console.originMode ? console.regionBottom : rows - 1;
    cursorPos = static_cast<int>(std::clamp<long long>(row, top, bottom) * columns +
                                 std::clamp<long long>(column, 0, columns - 1));
    console.pendingWrap = false;
}

void consoleLineFeed() {
    const int row = consoleRow();
    if (row == console.regionBottom)
        scrollRowsUp(console.regionTop, console.regionBottom, 1, bgColor);
    else if (row < rows - 1)
        cursorPos += columns;
    console.pendingWrap = false;
}

void consoleReverseLineFeed() {
    const int row = consoleRow();
    if (row == console.regionTop)
        scrollRowsDown(console.regionTop, console.regionBottom, 1, bgColor);
    else if (row > 0)
        cursorPos -= columns;
    console.pendingWrap = false;
}

void consoleCarriageReturn() {
    cursorPos -= consoleColumn();
    console.pendingWrap = false;
}
