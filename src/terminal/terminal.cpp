// One terminal's screen: the grid as a ring of rows, so a scroll of the whole screen moves no cell, and
// the record of what changed for the renderer.
#include "terminal/terminal.h"

#include <algorithm>

Terminal::Terminal(Geometry geometry, int defaultFg, int defaultBg, int historyRows)
    : fgColour(defaultFg), bgColour(defaultBg), defaultFgColour(defaultFg), defaultBgColour(defaultBg),
      geometry_(geometry) {
    const Pen blank{static_cast<std::uint16_t>(defaultBg), static_cast<std::uint16_t>(defaultBg), 0};
    for (int r = 0; r < geometry.rows; ++r) {
        rows_.emplace_back(new Cell[geometry.columns]);
        std::fill(rows_.back().get(), rows_.back().get() + geometry.columns, blankCell(blank));
    }
    slots_.assign(geometry.rows, Slot{static_cast<std::uint16_t>(defaultBg), false});
    changes_.assign(geometry.rows, ChangedSpan{});
    history.setLimit(historyRows);
}

void Terminal::changeSpan(int r, int from, int to, bool strip) {
    anySpan_ = true;
    ChangedSpan& span = changes_[r];
    span.strip = span.strip || strip;
    if (span.from >= span.to) {
        span.from = static_cast<std::int16_t>(from);
        span.to = static_cast<std::int16_t>(to);
        return;
    }
    span.from = static_cast<std::int16_t>(std::min<int>(span.from, from));
    span.to = static_cast<std::int16_t>(std::max<int>(span.to, to));
}

void Terminal::changeRow(int r) { changeCells(r, 0, geometry_.columns, true); }

void Terminal::forgetChanges() {
    if (anySpan_) std::fill(changes_.begin(), changes_.end(), ChangedSpan{});
    anySpan_ = false;
    allChanged_ = false;
}

void Terminal::turnUp(int k, bool keep) {
    if (keep)
        for (int r = 0; r < k; ++r) history.keep(rows_[slotOf(r)], geometry_.columns, strip(r), wrapped(r));
    top_ = k < geometry_.rows ? slotOf(k) : (top_ + k) % geometry_.rows;  // no division for a usual scroll
    screenTopWanted_ = TextPlace{};
    changeAll();
}

void Terminal::turnUpByOne() {
    const int leaving = top_;
    if (++top_ == geometry_.rows) top_ = 0;
    screenTopWanted_ = TextPlace{};
    changeAll();
    // Last, so the history's step out of line, if it takes one, needs nothing kept around it.
    history.keep(rows_[leaving], geometry_.columns, slots_[leaving].strip, slots_[leaving].wrapped);
}

void Terminal::turnDown(int k) {
    top_ = (top_ + geometry_.rows - k % geometry_.rows) % geometry_.rows;
    screenTopWanted_ = TextPlace{};
    changeAll();
}

int Terminal::viewRowsBack() const {
    if (!viewBack_) return 0;
    // Rows dropped at the limit take the view along to the oldest one kept.
    const long long rowsBack = std::min<long long>(history.rowsEver() - viewTop_, history.rowCount());
    return static_cast<int>(std::max<long long>(rowsBack, 0));
}

void Terminal::placeView(long long rowsBack) {
    const long long kept = std::clamp<long long>(rowsBack, 0, history.rowCount());
    // A live view that stays live is not reported as moved.
    if (!viewBack_ && kept == 0) return;
    viewBack_ = kept > 0;
    viewTop_ = history.rowsEver() - kept;
    viewMoved_ = true;
}

void Terminal::clearHistory() {
    moveViewToLive();
    history.clear();
    screenTopWanted_ = TextPlace{};
}
