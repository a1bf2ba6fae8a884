// Logical lines laid out again at a new width, a run of cells at a time: copied from each given row
// into rows of the new width, a wide character that would straddle a row's end moved whole to the
// next row, the last column left as a pad.
#include "terminal/reflow.h"

#include <algorithm>

namespace {

bool neverWritten(const Cell& cell, std::uint16_t background) {
    return cell.code == ' ' && cell.half == static_cast<std::uint32_t>(CellHalf::whole) && cell.style == 0 &&
           cell.bg == background;
}

// Where a row's text ends: before the pads at its end and, unless it runs on into the next row, before
// the blanks never written.
int textEnd(const OwnedRow& row, bool runsOn, std::uint16_t background) {
    int end = row.width;
    while (end > 0) {
        const Cell& cell = row.cells[end - 1];
        if (!cell.pad && (runsOn || !neverWritten(cell, background))) break;
        --end;
    }
    return end;
}

// A wrapped row's text goes on into the next row, unless that row holds none and ends a line itself:
// then the line ended exactly at the row's end, and the empty row stays a row of its own.
bool runsInto(const OwnedRow& row, const OwnedRow& next, std::uint16_t background) {
    return row.wrapped && (next.wrapped || textEnd(next, false, background) > 0);
}

// A place of the line being laid, found when its cell lands.
struct Watch {
    long offset = -1;  // -1: not in this line
    LaidPlace found;
};

constexpr int watchCount = 3;  // the cursor, the row asked for, the anchor

// The rows being laid: the last one open, the next cell going to column_.
class Layout {
public:
    Layout(int width, std::uint16_t background)
        : width_(width), blank_(blankCell(Pen{background, background, 0})), pad_(blank_) {
        pad_.pad = 1;
    }

    void startLine(std::uint16_t strip) { openRow(strip); }

    // count cells whose first is at offset of the line; a row full goes on in a new one marked wrapped.
    void put(const Cell* cells, int count, long offset, std::uint16_t strip, Watch* watches) {
        while (count > 0) {
            if (column_ == width_) continueInNewRow(strip);
            int chunk = std::min(count, width_ - column_);
            if (width_ > 1 && chunk == width_ - column_ &&
                cells[chunk - 1].half == static_cast<std::uint32_t>(CellHalf::wideLeft)) {
                // Its right half would fall past the row: the character starts the next one.
                --chunk;
                if (chunk == 0) {
                    lastRow()[column_++] = pad_;
                    continue;
                }
            }
            std::copy(cells, cells + chunk, lastRow() + column_);
            for (int k = 0; k < watchCount; ++k)
                if (watches[k].offset >= offset && watches[k].offset < offset + chunk)
                    watches[k].found = LaidPlace{rowCount() - 1, column_ + static_cast<int>(watches[k].offset - offset)};
            column_ += chunk;
            cells += chunk;
            offset += chunk;
            count -= chunk;
        }
    }

    // count blanks never written, as far as a cursor past the text stands.
    void putBlanks(long count, std::uint16_t strip) {
        while (count > 0) {
            if (column_ == width_) continueInNewRow(strip);
            const int chunk = static_cast<int>(std::min<long>(count, width_ - column_));
            std::fill(lastRow() + column_, lastRow() + column_ + chunk, blank_);
            column_ += chunk;
            count -= chunk;
        }
    }

    // The cursor past the text: on the next cell, or past the last one of a full row when it may stand
    // there; returns whether it does.
    bool placeCursorAtEnd(LaidPlace& cursor, bool mayStandAfter, std::uint16_t strip) {
        if (column_ == width_ && mayStandAfter) {
            cursor = LaidPlace{rowCount() - 1, width_ - 1};
            return true;
        }
        if (column_ == width_) continueInNewRow(strip);
        cursor = LaidPlace{rowCount() - 1, column_};
        return false;
    }

    // The rest of the last row blank; a place not reached lies past the line's end, on that row.
    void endLine(Watch* watches) {
        std::fill(lastRow() + column_, lastRow() + width_, blank_);
        for (int k = 0; k < watchCount; ++k)
            if (watches[k].offset >= 0 && watches[k].found.row < 0)
                watches[k].found = LaidPlace{rowCount() - 1, std::min(column_, width_ - 1)};
    }

    std::vector<OwnedRow> take() { return std::move(rows_); }

private:
    long rowCount() const { return static_cast<long>(rows_.size()); }
    Cell* lastRow() { return rows_.back().cells.get(); }
    void openRow(std::uint16_t strip) {
        rows_.push_back(OwnedRow{std::unique_ptr<Cell[]>(new Cell[width_]), width_, strip, false});
        column_ = 0;
    }
    void continueInNewRow(std::uint16_t strip) {
        rows_.back().wrapped = true;
        openRow(strip);
    }

    int width_;
    Cell blank_;
    Cell pad_;
    std::vector<OwnedRow> rows_;
    int column_ = 0;
};

}  // namespace

ReflowResult reflowRows(std::vector<OwnedRow>& rows, const ReflowRequest& request) {
    ReflowResult result;
    if (request.width <= 0) return result;
    Layout layout(request.width, request.blankBackground);
    const long count = static_cast<long>(rows.size());
    enum { cursorWatch, topWatch, anchorWatch };
    long line = 0;
    for (long first = 0; first < count; ++line) {
        long last = first;
        while (last + 1 < count && runsInto(rows[last], rows[last + 1], request.blankBackground)) ++last;
        Watch watches[watchCount];
        if (request.anchor.line == line) watches[anchorWatch].offset = request.anchor.offset;
        bool cursorHere = false;
        layout.startLine(rows[first].strip);
        long offset = 0;
        for (long r = first; r <= last; ++r) {
            const OwnedRow& row = rows[r];
            const bool runsOn = r < last;
            const int end = textEnd(row, runsOn, request.blankBackground);
            if (r == request.topRow) {
                result.top = TextPlace{line, offset};
                watches[topWatch].offset = offset;
            }
            if (r == request.cursorRow) {
                cursorHere = true;
                const int column = runsOn ? std::min(request.cursorColumn, end) : request.cursorColumn;
                watches[cursorWatch].offset = offset + column + (request.cursorAfterItsCell ? 1 : 0);
            }
            layout.put(row.cells.get(), end, offset, row.strip, watches);
            offset += end;
        }
        if (cursorHere && watches[cursorWatch].found.row < 0) {
            layout.putBlanks(watches[cursorWatch].offset - offset, rows[last].strip);
            result.cursorAfterItsCell = layout.placeCursorAtEnd(
                watches[cursorWatch].found, request.cursorMayStandAfter && watches[cursorWatch].offset > 0,
                rows[last].strip);
        }
        layout.endLine(watches);
        if (cursorHere) result.cursor = watches[cursorWatch].found;
        if (watches[topWatch].offset >= 0) result.topLaidRow = watches[topWatch].found.row;
        if (watches[anchorWatch].offset >= 0) result.anchorLaidRow = watches[anchorWatch].found.row;
        for (long r = first; r <= last; ++r) rows[r].cells.reset();
        first = last + 1;
    }
    result.rows = layout.take();
    return result;
}
