// A terminal taking a new size, in the four layouts (the 6x10 and the 4x6 font, with and without the
// keyboard's rows): the cells kept, cut and blank, the rows that leave for the history so the cursor's row
// stays on screen, the tab stops, the region and the saved cursors, and the memory after a switch and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <vector>

#include "support/heap_in_use.h"
#include "terminal/screen_ops.h"
#include "terminal/terminal.h"

namespace {

constexpr int foreground = 0xFFFF;
constexpr int background = 0x0841;  // not 0, so a blank cell differs from a cleared one
constexpr int historyLimit = 1000;
constexpr int turnedRows = 3;  // the ring turned before the text is written, so no row sits in its slot

const Geometry keyboard6x10{53, 20};
const Geometry keyboard4x6{80, 34};
const Geometry full6x10{53, 24};
const Geometry full4x6{80, 40};

// Each cell of the text written tells its row and column, in its code and its colours.
char32_t codeAt(int r, int c) { return static_cast<char32_t>(0x100 + r * 256 + c); }
std::uint16_t fgAt(int r) { return static_cast<std::uint16_t>(0x2000 + r); }
std::uint16_t bgAt(int c) { return static_cast<std::uint16_t>(0x4000 + c); }
std::uint16_t stripAt(int r) { return static_cast<std::uint16_t>(0x6000 + r); }
bool wrappedAt(int r) { return r % 3 == 0; }

// A terminal whose ring has turned, with turnedRows blank rows in its history, then written full.
Terminal writtenTerminal(Geometry geometry) {
    Terminal t(geometry, foreground, background, historyLimit);
    scrollRowsUp(t, 0, geometry.rows - 1, turnedRows, background);
    for (int r = 0; r < geometry.rows; ++r) {
        for (int c = 0; c < geometry.columns; ++c) {
            const char32_t code = codeAt(r, c);
            putCells(t, r, c, &code, 1, Pen{fgAt(r), bgAt(c), styleUnderline});
        }
        t.strip(r) = stripAt(r);
        t.wrapped(r) = wrappedAt(r);
    }
    return t;
}

void expectWritten(const Cell& cell, int r, int c, const char* where) {
    EXPECT_EQ(cell.code, codeAt(r, c)) << where << " row " << r << " column " << c;
    EXPECT_EQ(cell.fg, fgAt(r)) << where << " row " << r << " column " << c;
    EXPECT_EQ(cell.bg, bgAt(c)) << where << " row " << r << " column " << c;
    EXPECT_EQ(cell.style, styleUnderline) << where << " row " << r << " column " << c;
}

void expectBlank(const Cell& cell, int r, int c) {
    EXPECT_EQ(cell.code, static_cast<std::uint32_t>(' ')) << "row " << r << " column " << c;
    EXPECT_EQ(cell.fg, background) << "row " << r << " column " << c;
    EXPECT_EQ(cell.bg, background) << "row " << r << " column " << c;
    EXPECT_EQ(cell.style, 0u) << "row " << r << " column " << c;
    EXPECT_EQ(cell.half, static_cast<std::uint32_t>(CellHalf::whole)) << "row " << r << " column " << c;
}

// Screen row r after the resize holds the written row source, cut to the new width, blank past it.
void expectScreenRowFrom(const Terminal& t, int r, int source, int writtenColumns) {
    for (int c = 0; c < t.columns(); ++c) {
        if (c < writtenColumns)
            expectWritten(t.row(r)[c], source, c, "screen");
        else
            expectBlank(t.row(r)[c], r, c);
    }
    EXPECT_EQ(t.strip(r), stripAt(source)) << "row " << r;
    EXPECT_EQ(t.wrapped(r), wrappedAt(source)) << "row " << r;
}

void expectBlankRow(const Terminal& t, int r) {
    for (int c = 0; c < t.columns(); ++c) expectBlank(t.row(r)[c], r, c);
    EXPECT_EQ(t.strip(r), background) << "row " << r;
    EXPECT_FALSE(t.wrapped(r)) << "row " << r;
}

struct Switch {
    const char* name;
    Geometry from;
    Geometry to;
};

std::ostream& operator<<(std::ostream& out, const Switch& s) { return out << s.name; }

const Switch switches[] = {
    {"Keyboard6x10To4x6", keyboard6x10, keyboard4x6},
    {"Keyboard4x6To6x10", keyboard4x6, keyboard6x10},
    {"Full6x10To4x6", full6x10, full4x6},
    {"Full4x6To6x10", full4x6, full6x10},
};

class EachSwitch : public ::testing::TestWithParam<Switch> {};

TEST_P(EachSwitch, KeepsTheCellsFromTheTopLeftCutsTheRestAndBlanksTheNewOnes) {
    const Switch& s = GetParam();
    Terminal t = writtenTerminal(s.from);
    t.resize(s.to);
    ASSERT_EQ(t.columns(), s.to.columns);
    ASSERT_EQ(t.rows(), s.to.rows);
    const int keptRows = std::min(s.from.rows, s.to.rows);
    const int keptColumns = std::min(s.from.columns, s.to.columns);
    for (int r = 0; r < t.rows(); ++r) {
        if (r < keptRows)
            expectScreenRowFrom(t, r, r, keptColumns);
        else
            expectBlankRow(t, r);
    }
    EXPECT_EQ(t.history.rowCount(), turnedRows) << "the cursor's row was on screen: no row leaves";
}

TEST_P(EachSwitch, ResetsTheRegionEndsThePendingWrapAndReturnsTheViewToTheLiveScreen) {
    const Switch& s = GetParam();
    Terminal t = writtenTerminal(s.from);
    t.console.regionTop = 2;
    t.console.regionBottom = 9;
    t.cursorColumn = s.from.columns - 1;
    t.console.pendingWrap = true;
    t.moveViewBack(2);
    t.forgetChanges();
    t.forgetViewMove();
    t.resize(s.to);
    EXPECT_EQ(t.console.regionTop, 0);
    EXPECT_EQ(t.console.regionBottom, s.to.rows - 1);
    EXPECT_FALSE(t.console.pendingWrap);
    EXPECT_EQ(t.viewRowsBack(), 0);
    EXPECT_TRUE(t.viewMoved());
    EXPECT_TRUE(t.allChanged());
}

TEST_P(EachSwitch, KeepsModesPaletteAndCharacterSets) {
    const Switch& s = GetParam();
    Terminal t = writtenTerminal(s.from);
    t.applicationCursorKeys = true;
    t.cursorVisible = false;
    t.screenReverse = true;
    t.console.autoWrap = false;
    t.console.insertMode = true;
    t.console.originMode = true;
    t.console.sets[0] = Charset::decGraphics;
    t.console.activeSet = 1;
    t.console.fontMode = FontMode::straightHigh;
    t.console.rendition.foreground = 3;
    t.consoleColours.palette[5] = 0x1234;
    t.fgColor = 0x4321;
    t.resize(s.to);
    EXPECT_TRUE(t.applicationCursorKeys);
    EXPECT_FALSE(t.cursorVisible);
    EXPECT_TRUE(t.screenReverse);
    EXPECT_FALSE(t.console.autoWrap);
    EXPECT_TRUE(t.console.insertMode);
    EXPECT_TRUE(t.console.originMode);
    EXPECT_EQ(t.console.sets[0], Charset::decGraphics);
    EXPECT_EQ(t.console.activeSet, 1);
    EXPECT_EQ(t.console.fontMode, FontMode::straightHigh);
    EXPECT_EQ(t.console.rendition.foreground, 3);
    EXPECT_EQ(t.consoleColours.palette[5], 0x1234);
    EXPECT_EQ(t.fgColor, 0x4321);
}

TEST_P(EachSwitch, ASwitchAndBackLeavesTheMemoryAsItWas) {
    const Switch& s = GetParam();
    Terminal t = writtenTerminal(s.from);
    for (int k = 0; k < 100; ++k) scrollRowsUp(t, 0, s.from.rows - 1, 1, background);
    t.cursorRow = 0;
    const long historyBytes = t.history.bytes();
    const long heap = heapInUse();
    t.resize(s.to);
    t.resize(s.from);
    EXPECT_EQ(heapInUse(), heap);
    EXPECT_EQ(t.history.bytes(), historyBytes);
}

INSTANTIATE_TEST_SUITE_P(Layouts, EachSwitch, ::testing::ValuesIn(switches),
                         [](const auto& info) { return std::string(info.param.name); });

struct CursorCase {
    const char* name;
    Geometry from;
    Geometry to;
    int row;
    int column;
    int leaving;  // rows into the history
    int expectedRow;
    int expectedColumn;
};

std::ostream& operator<<(std::ostream& out, const CursorCase& c) { return out << c.name; }

const CursorCase cursorCases[] = {
    {"OnTheLastRowOf4x6", keyboard4x6, keyboard6x10, 33, 79, 14, 19, 52},
    {"OnTheLastRowOf6x10", keyboard4x6, keyboard6x10, 19, 10, 0, 19, 10},
    {"OneRowBelowThe6x10Screen", keyboard4x6, keyboard6x10, 20, 52, 1, 19, 52},
    {"OnTheLastRowWithoutTheKeyboard", full4x6, full6x10, 39, 0, 16, 23, 0},
    {"MidwayWithoutTheKeyboard", full4x6, full6x10, 30, 60, 7, 23, 52},
    {"OnTheLastRowGrowing", keyboard6x10, keyboard4x6, 19, 52, 0, 19, 52},
    {"GrowingWithoutTheKeyboard", full6x10, full4x6, 23, 40, 0, 23, 40},
};

class CursorPlace : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorPlace, RowsAboveTheCursorGoIntoTheHistoryAndTheCursorIsClamped) {
    const CursorCase& k = GetParam();
    Terminal t = writtenTerminal(k.from);
    t.cursorRow = k.row;
    t.cursorColumn = k.column;
    t.barAfterOutput = t.cursorPos();
    t.resize(k.to);
    EXPECT_EQ(t.cursorRow, k.expectedRow);
    EXPECT_EQ(t.cursorColumn, k.expectedColumn);
    EXPECT_EQ(t.barAfterOutput, t.cursorPos());
    ASSERT_EQ(t.history.rowCount(), turnedRows + k.leaving);
    // The rows left in order, oldest first, whole at their width with their strips and wrap flags.
    for (int r = 0; r < k.leaving; ++r) {
        const HistoryRow kept = t.history.row(k.leaving - r);
        ASSERT_EQ(kept.width, k.from.columns);
        for (int c = 0; c < kept.width; ++c) expectWritten(kept.cells[c], r, c, "history");
        EXPECT_EQ(kept.strip, stripAt(r)) << "kept row " << r;
        EXPECT_EQ(kept.wrapped, wrappedAt(r)) << "kept row " << r;
    }
    const int keptRows = std::min(k.to.rows, k.from.rows - k.leaving);
    for (int r = 0; r < t.rows(); ++r) {
        if (r < keptRows)
            expectScreenRowFrom(t, r, r + k.leaving, std::min(k.from.columns, k.to.columns));
        else
            expectBlankRow(t, r);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, CursorPlace, ::testing::ValuesIn(cursorCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SavedCase {
    const char* name;
    Geometry from;
    Geometry to;
    int row;
    int column;
    int expectedRow;
    int expectedColumn;
};

std::ostream& operator<<(std::ostream& out, const SavedCase& c) { return out << c.name; }

const SavedCase savedCases[] = {
    {"ClampedOnAShrink", keyboard4x6, keyboard6x10, 30, 70, 19, 52},
    {"ClampedInTheLastCell", full4x6, full6x10, 39, 79, 23, 52},
    {"KeptOnAShrinkWhenInside", full4x6, full6x10, 23, 52, 23, 52},
    {"KeptOnAGrowth", keyboard6x10, keyboard4x6, 5, 10, 5, 10},
    {"KeptInTheLastCellOnAGrowth", full6x10, full4x6, 23, 52, 23, 52},
};

class SavedCursors : public ::testing::TestWithParam<SavedCase> {};

TEST_P(SavedCursors, AreClampedIntoTheScreenAndTheBasicOneTakesTheNewWidth) {
    const SavedCase& k = GetParam();
    Terminal t = writtenTerminal(k.from);
    t.console.saved.valid = true;
    t.console.saved.row = k.row;
    t.console.saved.column = k.column;
    t.console.saved.activeSet = 1;
    t.basic.savedCursorPos = k.row * k.from.columns + k.column;
    t.resize(k.to);
    EXPECT_TRUE(t.console.saved.valid);
    EXPECT_EQ(t.console.saved.row, k.expectedRow);
    EXPECT_EQ(t.console.saved.column, k.expectedColumn);
    EXPECT_EQ(t.console.saved.activeSet, 1);
    EXPECT_EQ(t.basic.savedCursorPos, k.expectedRow * k.to.columns + k.expectedColumn);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SavedCursors, ::testing::ValuesIn(savedCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TabCase {
    const char* name;
    std::vector<Geometry> steps;  // the geometries taken in turn, from the first
    std::set<int> shellStops;     // set before the first step, all others cleared
    std::set<int> stops;          // the stops after the last step among the columns looked at
};

std::ostream& operator<<(std::ostream& out, const TabCase& c) { return out << c.name; }

// Columns either side of the widths and of the stops the cases set.
const int probedColumns[] = {0, 5, 8, 48, 50, 52, 53, 55, 56, 57, 60, 64, 72, 79, 80, 88, 248, 255};

const TabCase tabCases[] = {
    {"GrowingLaysStopsPastTheOldWidth", {keyboard6x10, keyboard4x6}, {5, 50}, {5, 50, 56, 64, 72, 80, 88, 248}},
    {"ShrinkingKeepsTheStopsInsideTheOldWidth", {full4x6, full6x10}, {5, 60}, {5, 60, 80, 88, 248}},
    {"ShrinkingAndBackLaysThemAgain", {full4x6, full6x10, full4x6}, {5, 60}, {5, 56, 64, 72, 80, 88, 248}},
};

class TabStops : public ::testing::TestWithParam<TabCase> {};

TEST_P(TabStops, AreLaidAgainEveryEightColumnsPastTheOldWidth) {
    const TabCase& k = GetParam();
    Terminal t = writtenTerminal(k.steps.front());
    std::fill(std::begin(t.console.tabStops), std::end(t.console.tabStops), false);
    for (int column : k.shellStops) t.console.tabStops[column] = true;
    for (std::size_t step = 1; step < k.steps.size(); ++step) t.resize(k.steps[step]);
    for (int column : probedColumns)
        EXPECT_EQ(t.console.tabStops[column], k.stops.count(column) == 1) << "column " << column;
}

INSTANTIATE_TEST_SUITE_P(Layouts, TabStops, ::testing::ValuesIn(tabCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalResize, ToTheSameGeometryChangesNothing) {
    Terminal t = writtenTerminal(keyboard6x10);
    t.cursorRow = 7;
    t.cursorColumn = 52;
    t.console.pendingWrap = true;
    t.console.regionTop = 2;
    t.console.regionBottom = 9;
    t.console.tabStops[3] = true;
    t.console.saved.row = 12;
    t.basic.savedCursorPos = 100;
    t.moveViewBack(2);
    t.forgetChanges();
    t.forgetViewMove();
    const long historyBytes = t.history.bytes();
    t.resize(keyboard6x10);
    EXPECT_EQ(t.cursorRow, 7);
    EXPECT_EQ(t.cursorColumn, 52);
    EXPECT_TRUE(t.console.pendingWrap);
    EXPECT_EQ(t.console.regionTop, 2);
    EXPECT_EQ(t.console.regionBottom, 9);
    EXPECT_TRUE(t.console.tabStops[3]);
    EXPECT_EQ(t.console.saved.row, 12);
    EXPECT_EQ(t.basic.savedCursorPos, 100);
    EXPECT_EQ(t.viewRowsBack(), 2);
    EXPECT_FALSE(t.viewMoved());
    EXPECT_FALSE(t.anyChanged());
    EXPECT_EQ(t.history.rowCount(), turnedRows);
    EXPECT_EQ(t.history.bytes(), historyBytes);
    for (int r = 0; r < t.rows(); ++r) expectScreenRowFrom(t, r, r, t.columns());
}

// The rows that left on the first shrink stay kept; switching on from there leaves no more and costs
// nothing more.
TEST(TerminalResize, SwitchesAfterRowsLeftForTheHistoryLeaveTheMemoryAsItWas) {
    Terminal t = writtenTerminal(keyboard4x6);
    t.cursorRow = keyboard4x6.rows - 1;
    t.resize(keyboard6x10);
    t.resize(keyboard4x6);
    ASSERT_EQ(t.history.rowCount(), turnedRows + keyboard4x6.rows - keyboard6x10.rows);
    const long historyBytes = t.history.bytes();
    const long heap = heapInUse();
    for (int k = 0; k < 3; ++k) {
        t.resize(keyboard6x10);
        t.resize(keyboard4x6);
    }
    EXPECT_EQ(heapInUse(), heap);
    EXPECT_EQ(t.history.rowCount(), turnedRows + keyboard4x6.rows - keyboard6x10.rows);
    EXPECT_EQ(t.history.bytes(), historyBytes);
}

}  // namespace
