// Logical lines laid out again at a new width, a run of cells at a time: copied from each given row
// into rows of the new width, a wide character that would straddle a row's end moved whole to the
// next row, the last column left as a pad.
#include "terminal/reflow.h"

#include <algorithm>
#include <cstring>

namespace {

// A cell's eight bytes as one number (two aligned words on ARM, with no call).
std::uint64_t bitsOf(const Cell& cell) { return __builtin_bit_cast(std::uint64_t, cell); }

// The bits of a cell's code, style, half and background.
std::uint64_t codeStyleHalfAndBackground() {
    Cell cell{};
    cell.code = 0x1FFFFF;
    cell.style = 7;
    cell.half = 3;
    cell.bg = 0xFFFF;
    return bitsOf(cell);
}

// A cell never written: a blank of no style in the background, whatever its foreground and whether or
// not it is a pad. Tested on the cell's bits under a mask: the rows' ends are scanned a cell at a time,
// and this is most of a reflow's own work.
class BlankTest {
public:
    explicit BlankTest(std::uint16_t background)
        : mask_(codeStyleHalfAndBackground()), blank_(bitsOf(cellOf(' ', Pen{0, background, 0})) & mask_) {}
    bool neverWritten(const Cell& cell) const { return (bitsOf(cell) & mask_) == blank_; }

private:
    std::uint64_t mask_;
    std::uint64_t blank_;
};

// Where a row's text ends: before the pad at its end and, unless it runs on into the next row, before
// the blanks never written.
int textEnd(const OwnedRow& row, bool runsOn, const BlankTest& blanks) {
    int end = row.width;
    if (runsOn) {
        while (end > 0 && row.cells[end - 1].pad) --end;
        return end;
    }
    const Cell* cells = row.cells.get();
    if (end > 0 && blanks.neverWritten(cells[end - 1])) {
        // A row's end is mostly one erased cell repeated: compared whole, two at a time, while it is.
        const std::uint64_t erased = bitsOf(cells[--end]);
        while (end > 1 && bitsOf(cells[end - 1]) == erased && bitsOf(cells[end - 2]) == erased) end -= 2;
        if (end > 0 && bitsOf(cells[end - 1]) == erased) --end;
    }
    while (end > 0 && blanks.neverWritten(cells[end - 1])) --end;
    return end;
}

bool holdsText(const OwnedRow& row, const BlankTest& blanks) {
    for (int c = 0; c < row.width; ++c)
        if (!blanks.neverWritten(row.cells[c])) return true;
    return false;
}

// A wrapped row's text goes on into the next row, unless that row holds none and ends a line itself:
// then the line ended exactly at the row's end, and the empty row stays a row of its own.
bool runsInto(const OwnedRow& row, const OwnedRow& next, const BlankTest& blanks) {
    return row.wrapped && (next.wrapped || holdsText(next, blanks));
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
    Layout(int width, std::uint16_t background, std::size_t rowsExpected)
        : width_(width), blanks_(static_cast<std::size_t>(width), blankCell(Pen{background, background, 0})),
          pad_(blanks_[0]) {
        pad_.pad = 1;
        rows_.reserve(rowsExpected);
    }

    // A line's first row goes on in the block of the row it starts in when that block may be kept and
    // holds the width: the cells that start the line are in place already, and no block is made.
    void startLine(OwnedRow& first) {
        if (!first.reusable || first.capacity < width_) {
            openRow(first.strip);
            return;
        }
        OwnedRow& row = rows_.emplace_back();
        row.width = width_;
        row.strip = first.strip;
        row.capacity = first.capacity;
        row.reusable = true;
        last_ = first.cells.get();
        kept_ = &first;
        keptAs_ = rows_.size() - 1;
        column_ = 0;
    }

    // count cells whose first is at offset of the line; a row full goes on in a new one marked wrapped.
    // watching: a place of the line is looked for (most lines have none, and are not searched for one).
    void put(const Cell* cells, int count, long offset, std::uint16_t strip, Watch* watches, bool watching) {
        while (count > 0) {
            if (column_ == width_) continueInNewRow(strip);
            int chunk = std::min(count, width_ - column_);
            if (width_ > 1 && chunk == width_ - column_ &&
                cells[chunk - 1].half == static_cast<std::uint32_t>(CellHalf::wideLeft)) {
                // Its right half would fall past the row: the character starts the next one.
                --chunk;
                if (chunk == 0) {
                    // Written once the character moved on: in a block kept it is the cell to move.
                    padAt_ = last_ + column_++;
                    continue;
                }
            }
            if (cells != last_ + column_) std::copy(cells, cells + chunk, last_ + column_);
            if (padAt_) *padAt_ = pad_;
            padAt_ = nullptr;
            if (watching) {
                for (int k = 0; k < watchCount; ++k)
                    if (watches[k].offset >= offset && watches[k].offset < offset + chunk)
                        watches[k].found =
                            LaidPlace{rowCount() - 1, column_ + static_cast<int>(watches[k].offset - offset)};
            }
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
            blank(column_, chunk);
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
        blank(column_, width_ - column_);
        for (int k = 0; k < watchCount; ++k)
            if (watches[k].offset >= 0 && watches[k].found.row < 0)
                watches[k].found = LaidPlace{rowCount() - 1, std::min(column_, width_ - 1)};
        if (kept_) rows_[keptAs_].cells = std::move(kept_->cells);
        kept_ = nullptr;
    }

    std::vector<OwnedRow> take() { return std::move(rows_); }

private:
    long rowCount() const { return static_cast<long>(rows_.size()); }
    void openRow(std::uint16_t strip) {
        OwnedRow& row = rows_.emplace_back();
        row.cells.reset(new Cell[width_]);
        row.width = width_;
        row.strip = strip;
        row.capacity = width_;
        last_ = row.cells.get();
        column_ = 0;
    }
    // count cells of the last row from column on blank, copied from a row of them.
    void blank(int column, int count) { std::memcpy(last_ + column, blanks_.data(), count * sizeof(Cell)); }
    void continueInNewRow(std::uint16_t strip) {
        rows_.back().wrapped = true;
        openRow(strip);
    }

    int width_;
    std::vector<Cell> blanks_;
    Cell pad_;
    std::vector<OwnedRow> rows_;
    Cell* last_ = nullptr;  // the last row's cells
    int column_ = 0;
    Cell* padAt_ = nullptr;     // a pad to write after the cells that follow it are copied
    OwnedRow* kept_ = nullptr;  // the row given whose block the line's first row is in, handed over at its end
    std::size_t keptAs_ = 0;
};

}  // namespace

ReflowResult reflowRows(std::vector<OwnedRow>& rows, const ReflowRequest& request) {
    ReflowResult result;
    if (request.width <= 0) return result;
    // Each row given cut into as many as its width takes at the new one: enough unless wide characters pad.
    int widest = 0;
    for (const OwnedRow& row : rows) widest = std::max(widest, row.width);
    Layout layout(request.width, request.blankBackground,
                  rows.size() * static_cast<std::size_t>((widest + request.width - 1) / request.width));
    const BlankTest blanks(request.blankBackground);
    const long count = static_cast<long>(rows.size());
    enum { cursorWatch, topWatch, anchorWatch };
    long line = 0;
    for (long first = 0; first < count; ++line) {
        long last = first;
        while (last + 1 < count && runsInto(rows[last], rows[last + 1], blanks)) ++last;
        Watch watches[watchCount];
        if (request.anchor.line == line) watches[anchorWatch].offset = request.anchor.offset;
        bool cursorHere = false;
        layout.startLine(rows[first]);
        long offset = 0;
        for (long r = first; r <= last; ++r) {
            const OwnedRow& row = rows[r];
            const bool runsOn = r < last;
            const int end = textEnd(row, runsOn, blanks);
            if (r == request.topRow) {
                result.top = TextPlace{line, offset};
                watches[topWatch].offset = offset;
            }
            if (r == request.cursorRow) {
                cursorHere = true;
                const int column = runsOn ? std::min(request.cursorColumn, end) : request.cursorColumn;
                watches[cursorWatch].offset = offset + column + (request.cursorAfterItsCell ? 1 : 0);
            }
            const bool watching = watches[cursorWatch].offset >= 0 || watches[topWatch].offset >= 0 ||
                                  watches[anchorWatch].offset >= 0;
            layout.put(row.cells.get(), end, offset, row.strip, watches, watching);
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
        first = last + 1;
    }
    result.rows = layout.take();
    return result;
}
