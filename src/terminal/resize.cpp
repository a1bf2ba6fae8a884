// A terminal taking a new width and height: the history and the screen laid out again as one text,
// each logical line at the new width, then cut into the history and a new screen around the cursor.
// The grid is built afresh at the new size, so a switch and back leaves the memory as it was.
#include "terminal/terminal.h"

#include <algorithm>

#include "terminal/reflow.h"

namespace {

bool rowHasText(const Cell* cells, int width, std::uint16_t background) {
    for (int c = 0; c < width; ++c) {
        const Cell& cell = cells[c];
        if (cell.code != ' ' || cell.half != 0 || cell.style != 0 || cell.bg != background) return true;
    }
    return false;
}

}  // namespace

bool Terminal::resize(Geometry geometry, PendingWrap wrap) {
    if (geometry.columns == geometry_.columns && geometry.rows == geometry_.rows) return wrap.pending;
    const std::uint16_t background = static_cast<std::uint16_t>(defaultBgColour);

    // The text: the history, then the screen down to its last row written or the cursor's.
    std::vector<OwnedRow> text = history.takeAll();
    const long historyRows = static_cast<long>(text.size());
    int lastRow = cursorRow;
    for (int r = geometry_.rows - 1; r > cursorRow; --r)
        if (rowHasText(row(r), geometry_.columns, background)) {
            lastRow = r;
            break;
        }
    for (int r = 0; r <= lastRow; ++r)
        text.push_back(
            OwnedRow{std::move(rows_[slotOf(r)]), geometry_.columns, strip(r), wrapped(r), geometry_.columns, false});

    ReflowRequest request;
    request.width = geometry.columns;
    request.blankBackground = background;
    request.cursorRow = historyRows + cursorRow;
    request.cursorColumn = cursorColumn;
    request.cursorAfterItsCell = wrap.pending;
    request.cursorMayStandAfter = wrap.possible;
    request.topRow = historyRows;
    request.anchor = screenTopWanted_;
    ReflowResult laid = reflowRows(text, request);
    std::vector<OwnedRow>().swap(text);

    // The screen's top where it was before earlier switches pushed it down, else where the old top's
    // text went; lower when the text would fall below the screen (the rows above going to the history),
    // but never below the cursor's row.
    const bool anchored = laid.anchorLaidRow >= 0;
    const long wanted = std::max(anchored ? laid.anchorLaidRow : laid.topLaidRow, 0L);
    const long lastLaid = static_cast<long>(laid.rows.size()) - 1;
    const long top = std::min(std::max(wanted, lastLaid - (geometry.rows - 1)), laid.cursor.row);
    screenTopWanted_ = top == wanted ? TextPlace{} : anchored ? screenTopWanted_ : laid.top;
    // Lines counted from the oldest row kept no longer name the same ones once rows went.
    if (history.putBack(laid.rows, top)) screenTopWanted_ = TextPlace{};

    const Cell blank = blankCell(Pen{background, background, 0});
    std::vector<std::unique_ptr<Cell[]>> rows;
    std::vector<Slot> slots(geometry.rows, Slot{background, false});
    const long laidRows = static_cast<long>(laid.rows.size());
    for (int r = 0; r < geometry.rows; ++r) {
        const long k = top + r;
        if (k < laidRows && laid.rows[k].capacity == geometry.columns) {
            rows.push_back(std::move(laid.rows[k].cells));
            slots[r] = Slot{laid.rows[k].strip, laid.rows[k].wrapped};
            continue;
        }
        if (k < laidRows) {
            // A wider row's block kept by the reflow: the screen's rows are exactly as wide as it.
            const Cell* cells = laid.rows[k].cells.get();
            rows.emplace_back(new Cell[geometry.columns]);
            std::copy(cells, cells + geometry.columns, rows.back().get());
            slots[r] = Slot{laid.rows[k].strip, laid.rows[k].wrapped};
            continue;
        }
        rows.emplace_back(new Cell[geometry.columns]);
        std::fill(rows.back().get(), rows.back().get() + geometry.columns, blank);
    }
    std::vector<OwnedRow>().swap(laid.rows);
    rows_ = std::move(rows);
    slots_ = std::move(slots);
    changes_ = std::vector<ChangedSpan>(geometry.rows);
    geometry_ = geometry;
    top_ = 0;

    cursorRow = static_cast<int>(std::clamp(laid.cursor.row - top, 0L, static_cast<long>(geometry.rows - 1)));
    cursorColumn = std::clamp(laid.cursor.column, 0, geometry.columns - 1);
    // Where the last output left the bar: under the cursor, which moved with the text.
    if (cursorMark.cell >= 0) cursorMark.cell = cursorPos();
    moveViewToLive();
    changeAll();
    return laid.cursorAfterItsCell;
}
