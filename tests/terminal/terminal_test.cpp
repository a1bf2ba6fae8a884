// The terminal model by itself: cells with every pen, what changed for the renderer, the ring of rows and
// the history it feeds, and the view over the history.
#include "terminal/terminal.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal/screen_ops.h"

namespace {

// Drives the model with no display attached: a fresh terminal of 53 columns and 20 rows is changed
// through putCells, scrollRowsUp or its own change calls, then its rows, changed spans, history
// and view are read back. A new terminal counts as wholly changed, so a test that looks at spans
// calls forgetChanges first. Rows scrolled off the top enter the history, and the view is a count
// of rows back into it.
Terminal blank(int historyRows = 10) { return Terminal(Geometry{53, 20}, 0xFFFF, 0, historyRows); }

void write(Terminal& t, int row, const std::string& text, const Pen& pen = Pen{}) {
    putCells(t, row, 0, text.data(), static_cast<int>(text.size()), pen);
}

// A blank row gives an empty string: find_last_not_of returns npos, and npos + 1 wraps to 0. Codes
// are cut to one char, so this suits only single-byte text.
std::string textOf(const Cell* cells, int width) {
    std::string text;
    for (int k = 0; k < width; ++k) text += static_cast<char>(cells[k].code);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(TerminalCells, aCellKeepsItsCodePointColoursAndEveryStyle) {
    Terminal t = blank();
    for (std::uint8_t style = 0; style < 8; ++style) {
        const Pen pen{static_cast<std::uint16_t>(0x1234 + style), static_cast<std::uint16_t>(0xABC0 + style), style};
        // The top code points need 21 bits, so a cell storing the code in 16 would fail here.
        const char32_t code = 0x10FFFF - style;
        putCells(t, style, 3, &code, 1, pen);
        const Cell& cell = t.row(style)[3];
        EXPECT_EQ(cell.code, code);
        EXPECT_TRUE(cell.pen() == pen) << int(style);
    }
}

TEST(TerminalCells, cellsPastTheRowOrOutsideTheScreenAreDropped) {
    Terminal t = blank();
    t.forgetChanges();
    const std::string text(60, 'x');
    putCells(t, 1, 50, text.data(), static_cast<int>(text.size()), Pen{});
    putCells(t, 20, 0, text.data(), 3, Pen{});
    putCells(t, -1, 0, text.data(), 3, Pen{});
    EXPECT_EQ(textOf(t.row(1), 53), std::string(50, ' ') + "xxx");
    EXPECT_EQ(t.changed(1).from, 50);
    EXPECT_EQ(t.changed(1).to, 53);
    // Row 20 taken modulo the 20 rows would land on row 0, so this shows it was dropped and not
    // wrapped.
    EXPECT_FALSE(t.changed(0).any());
}

TEST(TerminalChanges, spansGrowToCoverEveryChangeOfARowAndAreForgottenAfterTheDraw) {
    Terminal t = blank();
    EXPECT_TRUE(t.allChanged());  // a new screen is drawn whole
    t.forgetChanges();
    EXPECT_FALSE(t.anyChanged());
    // A row has one half-open span: [10, 12) and [2, 5) join to [2, 12), untouched columns 5 to 9
    // included.
    t.changeCells(4, 10, 12);
    t.changeCells(4, 2, 5);
    EXPECT_EQ(t.changed(4).from, 2);
    EXPECT_EQ(t.changed(4).to, 12);
    EXPECT_FALSE(t.changed(4).strip);
    t.changeRow(6);
    EXPECT_TRUE(t.changed(6).strip);
    EXPECT_EQ(t.changed(6).to, 53);
    t.forgetChanges();
    EXPECT_FALSE(t.anyChanged());
}

TEST(TerminalRing, aScrollOfTheWholeScreenTurnsTheRingAndKeepsTheLeavingRows) {
    Terminal t = blank(3);
    for (int r = 0; r < 20; ++r) write(t, r, "row " + std::to_string(r));
    t.wrapped(1) = true;
    t.strip(1) = 0x07E0;
    const Cell* second = t.row(1);
    scrollRowsUp(t, 0, 19, 2, 0);
    EXPECT_EQ(textOf(t.row(0), 53), "row 2");
    EXPECT_EQ(textOf(t.row(19), 53), "");
    ASSERT_EQ(t.history.rowCount(), 2);
    const HistoryRow kept = t.history.row(1);
    EXPECT_EQ(kept.cells, second);  // the row's own block went into the history: no cell copied
    EXPECT_EQ(textOf(kept.cells, kept.width), "row 1");
    EXPECT_TRUE(kept.wrapped);
    EXPECT_EQ(kept.strip, 0x07E0);
    // Past the limit the oldest goes.
    scrollRowsUp(t, 0, 19, 2, 0);
    EXPECT_EQ(t.history.rowCount(), 3);
    EXPECT_EQ(t.history.rowsEver(), 4);
    // History rows count back from the newest, starting at 1: rows 3, 2 and 1 are kept, so index 3
    // is "row 1" and "row 0" is gone.
    EXPECT_EQ(textOf(t.history.row(3).cells, 53), "row 1");
    EXPECT_EQ(t.history.row(4).cells, nullptr);
}

TEST(TerminalView, theViewStaysOnItsRowsAsMoreComeAndIsClampedToWhatIsKept) {
    Terminal t = blank(100);
    for (int i = 0; i < 30; ++i) scrollRowsUp(t, 0, 19, 1, 0);
    t.forgetViewMove();
    t.moveViewBack(5);
    EXPECT_EQ(t.viewRowsBack(), 5);
    EXPECT_TRUE(t.viewMoved());
    scrollRowsUp(t, 0, 19, 3, 0);
    EXPECT_EQ(t.viewRowsBack(), 8);  // the same rows, further back
    t.moveViewBack(1000);
    // 30 single scrolls and one of 3 rows leave 33 rows to go back over.
    EXPECT_EQ(t.viewRowsBack(), 33);
    t.moveViewForward(40);
    EXPECT_EQ(t.viewRowsBack(), 0);
    t.moveViewToOldest();
    t.clearHistory();
    EXPECT_EQ(t.viewRowsBack(), 0);
    scrollRowsUp(t, 0, 19, 5, 0);
    EXPECT_EQ(t.viewRowsBack(), 0);  // a cleared history leaves the view live
}

}  // namespace
