// One terminal's screen: the grid of cells with each row's flags, the cursor, the pen, the modes, the
// history with its view and the bytes it answers its shell with. No SDL, no pixel: the renderer draws
// it, the interpreters (which keep their own state) change it through the screen operations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "terminal/cell.h"
#include "terminal/history.h"
#include "terminal/reflow.h"

// A screen's size in cells.
struct Geometry {
    int columns = 0;
    int rows = 0;
};

// How an interpreter's cursor stands at a row's end.
struct PendingWrap {
    bool pending = false;   // past its cell: the next character starts the next row
    bool possible = false;  // the interpreter keeps a cursor there, rather than on the next row's start
};

// The cells of a row that changed since the last draw: columns from to to - 1, and its strip.
struct ChangedSpan {
    std::int16_t from = 0;
    std::int16_t to = 0;
    bool strip = false;
    bool any() const { return from < to || strip; }
};

// The cursor bar as output leaves it: a chunk hides the bar, then shows it under the cell the
// interpreter placed it at last.
struct CursorMark {
    bool pending = false;  // output came since the display last took the mark
    int cell = -1;         // the cell under which the bar shows; -1: none
    bool covered = false;  // a change reached that cell after the mark was placed there: the bar stays unseen
};

class Terminal {
public:
    // A blank screen in the default colours, the cursor home, a history of historyRows at most.
    Terminal(Geometry geometry, int defaultFg, int defaultBg, int historyRows);

    const Geometry& geometry() const { return geometry_; }
    int columns() const { return geometry_.columns; }
    int rows() const { return geometry_.rows; }
    // Takes a new size (a switch of font): every logical line of the history and the screen laid out
    // again at the new width, a wide character kept whole, the cursor on the character it was on. The
    // screen's top stays with its text (or goes back to where it was before earlier switches pushed it
    // down), lower when the cursor's row would fall below the screen, the rows above going into the
    // history as on a scroll. The view returns to the live screen. Returns whether the cursor stands
    // past its cell, as an interpreter with a pending wrap keeps it; the interpreters' own state is
    // theirs to fit.
    bool resize(Geometry geometry, PendingWrap wrap = PendingWrap{});

    // Text row r's cells (0 <= r < rows), and what travels with them when rows move: the colour of the
    // pixels right of the cells, and whether the text wrapped into the next row.
    Cell* row(int r) { return rows_[slotOf(r)].get(); }
    const Cell* row(int r) const { return rows_[slotOf(r)].get(); }
    std::uint16_t& strip(int r) { return slots_[slotOf(r)].strip; }
    std::uint16_t strip(int r) const { return slots_[slotOf(r)].strip; }
    bool& wrapped(int r) { return slots_[slotOf(r)].wrapped; }
    bool wrapped(int r) const { return slots_[slotOf(r)].wrapped; }

    // What changed since the renderer last drew: cells of a row (with its strip), a whole row with its
    // strip, everything.
    void changeCells(int r, int from, int to, bool strip = false) {
        coverMark(r, from, to);
        // Once the whole screen is to be drawn, as after every scroll, a span adds nothing.
        if (!allChanged_) changeSpan(r, from, to, strip);
    }
    void changeRow(int r);
    void changeAll() {
        allChanged_ = true;
        cursorMark.covered = true;
    }
    bool allChanged() const { return allChanged_; }
    const ChangedSpan& changed(int r) const { return changes_[r]; }
    bool anyChanged() const { return allChanged_ || anySpan_; }
    void forgetChanges();
    // Where output left the cursor bar, for the display to take when it draws.
    CursorMark cursorMark;

    // The whole screen turned up by k rows (0 < k <= rows): the top k rows leave (into the history when
    // keep), the bottom k rows are theirs, to be blanked by the caller. No cell moves.
    void turnUp(int k, bool keep);
    // turnUp(1, true), the usual scroll, on its own: one slot taken once.
    void turnUpByOne();
    // Turned down by k rows: the bottom k rows come round to the top.
    void turnDown(int k);

    // The cursor: always on the screen.
    int cursorRow = 0;
    int cursorColumn = 0;
    int cursorPos() const { return cursorRow * geometry_.columns + cursorColumn; }
    void setCursorPos(int position) {
        cursorRow = position / geometry_.columns;
        cursorColumn = position % geometry_.columns;
    }

    // The pen: colours of the next glyphs (fg) and fills (bg) in RGB565, and SGR 7 of the basic subset.
    int fgColour;
    int bgColour;
    bool reverseVideo = false;
    int defaultFgColour;  // COLORS "fgcolor" and "bgcolor", what SGR 0 returns to
    int defaultBgColour;

    // The Linux-console emulation reads this terminal's output, and its cells hold code points; the basic
    // interpreter's hold the bytes of the Latin-1 font.
    bool consoleEmulation = false;

    // Modes the input and the renderer read.
    bool applicationCursorKeys = false;  // DECCKM: cursor keys send ESC O A
    bool cursorVisible = true;           // DECTCEM
    bool screenReverse = false;          // DECSCNM: the whole screen in reverse video

    // The history and how far back the view shows it (0: the live screen).
    History history;
    // Empties the history; the view returns to the live screen.
    void clearHistory();
    int viewRowsBack() const;
    void moveViewBack(int count) { placeView(static_cast<long long>(viewRowsBack()) + count); }
    void moveViewForward(int count) { placeView(static_cast<long long>(viewRowsBack()) - count); }
    void moveViewToOldest() { placeView(history.rowCount()); }
    void moveViewToLive() { placeView(0); }
    bool viewMoved() const { return viewMoved_; }
    void forgetViewMove() { viewMoved_ = false; }

    // Bytes for the shell (the console's replies), in the order they arose.
    std::string replies;

private:
    struct Slot {
        std::uint16_t strip = 0;
        bool wrapped = false;
    };
    int slotOf(int r) const {
        const int slot = r + top_;
        return slot >= geometry_.rows ? slot - geometry_.rows : slot;
    }
    void placeView(long long rowsBack);
    void changeSpan(int r, int from, int to, bool strip);
    // A change of cells from to to - 1 of row r covers the cursor mark there. From the row's start, by
    // comparison: this runs for every run of text, and the handheld divides in software.
    void coverMark(int r, int from, int to) {
        if (cursorMark.covered || cursorMark.cell < 0) return;
        const int column = cursorMark.cell - r * geometry_.columns;
        if (column >= 0 && column < geometry_.columns && column >= from && column < to) cursorMark.covered = true;
    }

    Geometry geometry_;
    std::vector<std::unique_ptr<Cell[]>> rows_;  // a block of columns cells a row, row r in slot (r + top_) mod rows
    std::vector<Slot> slots_;
    int top_ = 0;
    std::vector<ChangedSpan> changes_;  // by text row
    bool anySpan_ = false;              // some span was recorded since the last forgetChanges
    bool allChanged_ = true;
    bool viewBack_ = false;
    long long viewTop_ = 0;  // the number of the history row at the view's top (History::rowsEver counts)
    bool viewMoved_ = false;
    TextPlace screenTopWanted_;  // where the screen's top was before switches pushed it down, till it scrolls
};
