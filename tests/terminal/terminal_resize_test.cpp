// A terminal taking a new size, in the four layouts (the 6x10 and the 4x6 font, with and without the
// keyboard's rows): every cell of the text kept in order with its pen, the cursor on its character and
// on screen, and the memory after a switch and back. The console's own state: tests/console/resize_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <vector>

#include "basic/output_interpreter.h"
#include "console/console_interpreter.h"
#include "support/heap_in_use.h"
#include "support/layout_switches.h"
#include "terminal/screen_ops.h"
#include "terminal/terminal.h"

namespace {

// Resizes terminals and checks what survives. Each test starts from writtenTerminal, whose cells,
// strips and wrap flags tell the row and column they were written at, so anything found after a
// resize shows where it came from. A test then sets the state it is about, calls resize, and
// compares through the expect helpers, naming the source row for each screen row. The memory tests
// read heapInUse before and after; it counts the whole program, so nothing else may allocate and
// hold memory between the two readings.
constexpr int foreground = 0xFFFF;
constexpr int background = 0x0841;  // not 0, so a blank cell differs from a cleared one
// The tests put at most 103 rows into a history, so none is dropped at the limit and the expected
// row counts are exact.
constexpr int historyLimit = 1000;
// These blank rows stay in the history, so the counts expected below are turnedRows plus the rows
// that left in the resize.
constexpr int turnedRows = 3;  // the ring turned before the text is written, so no row sits in its slot

// Each cell of the text written tells its row and column, in its code and its colours.
char32_t codeAt(int r, int c) { return static_cast<char32_t>(0x100 + r * 256 + c); }
// Foreground, background and strip values start at separate bases, and rows stay below 40 and
// columns below 80, so the ranges cannot meet: row 39 has foreground 0x2027 and strip 0x6027. None
// of them equals the background 0x0841 either.
std::uint16_t fgAt(int r) { return static_cast<std::uint16_t>(0x2000 + r); }
std::uint16_t bgAt(int c) { return static_cast<std::uint16_t>(0x4000 + c); }
std::uint16_t stripAt(int r) { return static_cast<std::uint16_t>(0x6000 + r); }
// Flags rows 0, 3, 6 and so on, so a flag that stays behind when its row moves up by one shows as
// a mismatch.
bool wrappedAt(int r) { return r % 3 == 0; }

// A terminal whose ring has turned, with turnedRows blank rows in its history, then written full.
Terminal writtenTerminal(Geometry geometry) {
    Terminal t(geometry, foreground, background, historyLimit);
    scrollRowsUp(t, 0, geometry.rows - 1, turnedRows, background);
    for (int r = 0; r < geometry.rows; ++r) {
        for (int c = 0; c < geometry.columns; ++c) {
            // One cell per call, because each column has its own background. putCells takes a
            // pointer to the codes, which is why the code is a named variable.
            const char32_t code = codeAt(r, c);
            putCells(t, r, c, &code, 1, Pen{fgAt(r), bgAt(c), styleUnderline});
        }
        t.strip(r) = stripAt(r);
        t.wrapped(r) = wrappedAt(r);
    }
    return t;
}

// r and c are where the cell was written, not where it is now; the caller works out the shift.
void expectWritten(const Cell& cell, int r, int c, const char* where) {
    EXPECT_EQ(cell.code, codeAt(r, c)) << where << " row " << r << " column " << c;
    EXPECT_EQ(cell.fg, fgAt(r)) << where << " row " << r << " column " << c;
    EXPECT_EQ(cell.bg, bgAt(c)) << where << " row " << r << " column " << c;
    EXPECT_EQ(cell.style, styleUnderline) << where << " row " << r << " column " << c;
}

// A blank cell is a space with the background in both its colours, so the terminal's foreground
// must not appear in it. Here r and c serve the messages alone.
void expectBlank(const Cell& cell, int r, int c) {
    EXPECT_EQ(cell.code, static_cast<std::uint32_t>(' ')) << "row " << r << " column " << c;
    EXPECT_EQ(cell.fg, background) << "row " << r << " column " << c;
    EXPECT_EQ(cell.bg, background) << "row " << r << " column " << c;
    EXPECT_EQ(cell.style, 0u) << "row " << r << " column " << c;
    EXPECT_EQ(cell.half, static_cast<std::uint32_t>(CellHalf::whole)) << "row " << r << " column " << c;
}

// Screen row r after the resize holds the written row source, cut to the new width, blank past it.
void expectScreenRowFrom(const Terminal& t, int r, int source, int writtenColumns) {
    // Callers pass the smaller of the old and new widths. Going from 53 to 80 columns, columns 0
    // to 52 must hold the written cells and 53 to 79 must be blank.
    for (int c = 0; c < t.columns(); ++c) {
        if (c < writtenColumns)
            expectWritten(t.row(r)[c], source, c, "screen");
        else
            expectBlank(t.row(r)[c], r, c);
    }
    // The strip and the wrap flag belong to the row as a whole and come with it even when its
    // cells are cut.
    EXPECT_EQ(t.strip(r), stripAt(source)) << "row " << r;
    EXPECT_EQ(t.wrapped(r), wrappedAt(source)) << "row " << r;
}

class EachSwitch : public ::testing::TestWithParam<Switch> {};

// The text of every line, history and screen, as the cells a reflow carries: a wrapped row's all, the
// last row's up to its last cell written.
std::vector<std::vector<std::uint64_t>> linesOf(const Terminal& t) {
    std::vector<std::vector<std::uint64_t>> lines(1);
    auto add = [&](const Cell* cells, int width, bool wrappedRow) {
        int end = width;
        if (!wrappedRow)
            while (end > 0 && cells[end - 1].code == ' ' && cells[end - 1].bg == background &&
                   cells[end - 1].style == 0)
                --end;
        for (int c = 0; c < end; ++c) lines.back().push_back(bitsOf(cells[c]));
        if (!wrappedRow) lines.emplace_back();
    };
    for (int back = t.history.rowCount(); back >= 1; --back) {
        const HistoryRow kept = t.history.row(back);
        add(kept.cells, kept.width, kept.wrapped);
    }
    for (int r = 0; r < t.rows(); ++r) add(t.row(r), t.columns(), t.wrapped(r));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

TEST_P(EachSwitch, KeepsEveryCellOfTheTextInOrderWithItsPen) {
    const Switch& s = GetParam();
    Terminal t = writtenTerminal(s.from);
    t.cursorRow = s.from.rows - 1;
    const auto before = linesOf(t);
    t.resize(s.to);
    ASSERT_EQ(t.columns(), s.to.columns);
    ASSERT_EQ(t.rows(), s.to.rows);
    const auto after = linesOf(t);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t line = 0; line < before.size(); ++line)
        EXPECT_TRUE(after[line] == before[line]) << "line " << line << ": " << after[line].size() << " cells, were " << before[line].size();
    for (int r = 0; r < t.rows(); ++r)
        for (int c = 0; c < t.columns(); ++c)
            EXPECT_NE(t.row(r)[c].half, static_cast<std::uint32_t>(CellHalf::wideRight)) << r << " " << c;
}

TEST_P(EachSwitch, ReturnsTheViewToTheLiveScreen) {
    const Switch& s = GetParam();
    Terminal t = writtenTerminal(s.from);
    t.moveViewBack(2);
    t.forgetChanges();
    t.forgetViewMove();
    t.resize(s.to);
    EXPECT_EQ(t.viewRowsBack(), 0);
    EXPECT_TRUE(t.viewMoved());
    EXPECT_TRUE(t.allChanged());
}

TEST_P(EachSwitch, ASwitchAndBackLeavesTheMemoryAsItWas) {
    const Switch& s = GetParam();
    Terminal t = writtenTerminal(s.from);
    // Together with the turned rows this makes 103 history rows, so the memory compared includes a
    // filled history.
    for (int k = 0; k < 100; ++k) scrollRowsUp(t, 0, s.from.rows - 1, 1, background);
    // With the cursor on row 0, neither resize has to push rows into the history. Rows leaving
    // would raise both figures and hide what the test asks: whether the switch itself keeps
    // memory.
    t.cursorRow = 0;
    const long historyBytes = t.history.bytes();
    const long heap = heapInUse();
    t.resize(s.to);
    t.resize(s.from);
    // Equal figures mean that whatever the two resizes took has been given back and the screen's
    // storage is at its old size again.
    EXPECT_EQ(heapInUse(), heap);
    EXPECT_EQ(t.history.bytes(), historyBytes);
}

INSTANTIATE_TEST_SUITE_P(Layouts, EachSwitch, ::testing::ValuesIn(layoutSwitches),
                         [](const auto& info) { return std::string(info.param.name); });

struct CursorCase {
    const char* name;
    Geometry from;
    Geometry to;
    int row;
    int column;
    int expectedRow;
};

std::ostream& operator<<(std::ostream& out, const CursorCase& c) { return out << c.name; }

const CursorCase cursorCases[] = {
    {"OnTheLastRowOf4x6", keyboard4x6, keyboard6x10, 33, 79, 19},
    {"OnTheLastRowOf6x10", keyboard4x6, keyboard6x10, 19, 10, 0},
    {"OneRowBelowThe6x10Screen", keyboard4x6, keyboard6x10, 20, 52, 0},
    {"OnTheLastRowWithoutTheKeyboard", full4x6, full6x10, 39, 0, 22},
    {"MidwayWithoutTheKeyboard", full4x6, full6x10, 30, 60, 5},
    {"OnTheLastRowGrowing", keyboard6x10, keyboard4x6, 19, 52, 19},
    {"GrowingWithoutTheKeyboard", full6x10, full4x6, 23, 40, 23},
};

class CursorPlace : public ::testing::TestWithParam<CursorCase> {};

// The full rows of the fixture take more rows at 53 columns and fewer at 80: the rows above go into the
// history so that the text below the cursor stays on the screen too, the cursor going up as far as the
// top row (on the last row of 4x6 its line's second half takes the last row of 6x10), and the bar goes
// with it.
TEST_P(CursorPlace, StaysOnItsCharacterAndOnTheScreen) {
    const CursorCase& k = GetParam();
    Terminal t = writtenTerminal(k.from);
    t.cursorRow = k.row;
    t.cursorColumn = k.column;
    t.cursorMark.cell = t.cursorPos();
    t.resize(k.to);
    EXPECT_EQ(t.cursorRow, k.expectedRow);
    expectWritten(t.row(t.cursorRow)[t.cursorColumn], k.row, k.column, "under the cursor");
    EXPECT_EQ(t.cursorMark.cell, t.cursorPos());
    // The history's rows are the text before the screen's, whole at the new width, oldest first.
    for (int back = 1; back <= t.history.rowCount(); ++back) EXPECT_EQ(t.history.row(back).width, k.to.columns);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CursorPlace, ::testing::ValuesIn(cursorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalResize, ToTheSameGeometryChangesNothing) {
    Terminal t = writtenTerminal(keyboard6x10);
    const int palette[paletteSize] = {};
    ConsoleInterpreter console(palette);
    BasicInterpreter basic;
    t.cursorRow = 7;
    t.cursorColumn = 52;
    console.state.pendingWrap = true;
    console.state.regionTop = 2;
    console.state.regionBottom = 9;
    console.state.tabStops[3] = true;
    console.state.saved.row = 12;
    basic.savedCursorPos = 100;
    t.moveViewBack(2);
    t.forgetChanges();
    t.forgetViewMove();
    const long historyBytes = t.history.bytes();
    console.resize(t, keyboard6x10);
    basic.resize(t, keyboard6x10);
    t.resize(keyboard6x10);
    EXPECT_EQ(t.cursorRow, 7);
    EXPECT_EQ(t.cursorColumn, 52);
    EXPECT_TRUE(console.state.pendingWrap);
    EXPECT_EQ(console.state.regionTop, 2);
    EXPECT_EQ(console.state.regionBottom, 9);
    EXPECT_TRUE(console.state.tabStops[3]);
    EXPECT_EQ(console.state.saved.row, 12);
    EXPECT_EQ(basic.savedCursorPos, 100);
    EXPECT_EQ(t.viewRowsBack(), 2);
    EXPECT_FALSE(t.viewMoved());
    EXPECT_FALSE(t.anyChanged());
    EXPECT_EQ(t.history.rowCount(), turnedRows);
    EXPECT_EQ(t.history.bytes(), historyBytes);
    for (int r = 0; r < t.rows(); ++r) expectScreenRowFrom(t, r, r, t.columns());
}

// Switching on and on after the rows first left for the history and came back costs nothing more.
TEST(TerminalResize, SwitchesAfterRowsLeftForTheHistoryLeaveTheMemoryAsItWas) {
    Terminal t = writtenTerminal(keyboard4x6);
    t.cursorRow = keyboard4x6.rows - 1;
    t.resize(keyboard6x10);
    t.resize(keyboard4x6);
    // The rows that left on the shrink come back on the growth: the history is as it was.
    ASSERT_EQ(t.history.rowCount(), turnedRows);
    const long historyBytes = t.history.bytes();
    const long heap = heapInUse();
    for (int k = 0; k < 3; ++k) {
        t.resize(keyboard6x10);
        t.resize(keyboard4x6);
    }
    EXPECT_EQ(heapInUse(), heap);
    EXPECT_EQ(t.history.rowCount(), turnedRows);
    EXPECT_EQ(t.history.bytes(), historyBytes);
}

}  // namespace
