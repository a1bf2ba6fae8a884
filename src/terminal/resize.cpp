// A terminal taking a new size: its grid built afresh at the new size (so a switch and back leaves the
// memory as it was), the rows above the cursor kept in the history when its row would leave the
// screen, as xterm does on a shrink. The interpreters fit their own state to the new size.
#include "terminal/terminal.h"

#include <algorithm>

void Terminal::resize(Geometry geometry) {
    if (geometry.columns == geometry_.columns && geometry.rows == geometry_.rows) return;
    const Geometry old = geometry_;
    // The rows that would leave the top if the screen scrolled until the cursor's row is its last.
    const int leaving = std::max(cursorRow - (geometry.rows - 1), 0);
    for (int r = 0; r < leaving; ++r) history.keep(rows_[slotOf(r)], old.columns, strip(r), wrapped(r));

    const std::uint16_t background = static_cast<std::uint16_t>(defaultBgColor);
    const Cell blank = blankCell(Pen{background, background, 0});
    std::vector<std::unique_ptr<Cell[]>> rows;
    std::vector<Slot> slots(geometry.rows, Slot{background, false});
    const int keptRows = std::min(geometry.rows, old.rows - leaving);
    const int keptColumns = std::min(geometry.columns, old.columns);
    for (int r = 0; r < geometry.rows; ++r) {
        rows.emplace_back(new Cell[geometry.columns]);
        Cell* cells = rows.back().get();
        std::fill(cells, cells + geometry.columns, blank);
        if (r >= keptRows) continue;
        std::copy(row(r + leaving), row(r + leaving) + keptColumns, cells);
        slots[r] = slots_[slotOf(r + leaving)];
    }
    rows_ = std::move(rows);
    slots_ = std::move(slots);
    changes_ = std::vector<ChangedSpan>(geometry.rows);
    geometry_ = geometry;
    top_ = 0;

    cursorRow -= leaving;
    cursorColumn = std::min(cursorColumn, geometry.columns - 1);
    // Where the last output left the bar: under the cursor, which moved with the text.
    if (barAfterOutput >= 0) barAfterOutput = cursorPos();
    moveViewToLive();
    changeAll();
}
