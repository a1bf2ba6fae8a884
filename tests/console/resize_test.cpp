// A console screen taking a new size, in the four layouts (the 6x10 and the 4x6 font, with and without
// the keyboard's rows): what the console resets (the region, a pending wrap no longer at a row's end),
// what it keeps (modes, palette, character sets), what it clamps (the saved cursors) and the tab stops
// past the old width; and the text the shell wrote as lines, given back whole by a switch and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "basic/output_interpreter.h"
#include "console/parser.h"
#include "console/resize.h"
#include "console/state.h"
#include "support/layout_switches.h"
#include "terminal/screen_ops.h"
#include "terminal/terminal.h"

namespace {

constexpr int foreground = 0xFFFF;
constexpr int background = 0x0841;
constexpr int historyLimit = 1000;

// The console's interpreter of t as at start, with no palette of its own.
ConsoleInterpreter startedConsole(Terminal& t) {
    const int palette[paletteSize] = {};
    ConsoleInterpreter console(palette);
    resetConsoleState(console, t);
    return console;
}

// Every row written full, every third wrapped into the next.
Terminal writtenTerminal(Geometry geometry) {
    Terminal t(geometry, foreground, background, historyLimit);
    t.consoleEmulation = true;
    scrollRowsUp(t, 0, geometry.rows - 1, 3, background);  // rows in the history, for the view to move back
    for (int r = 0; r < geometry.rows; ++r) {
        for (int c = 0; c < geometry.columns; ++c) {
            const char32_t code = static_cast<char32_t>('a' + (r + c) % 26);
            putCells(t, r, c, &code, 1, Pen{foreground, background, 0});
        }
        t.wrapped(r) = r % 3 == 0;
    }
    return t;
}

class EachSwitch : public ::testing::TestWithParam<Switch> {};

TEST_P(EachSwitch, ResetsTheRegionEndsThePendingWrapAndReturnsTheViewToTheLiveScreen) {
    const Switch& s = GetParam();
    Terminal t = writtenTerminal(s.from);
    ConsoleInterpreter console = startedConsole(t);
    console.state.regionTop = 2;
    console.state.regionBottom = 9;
    t.cursorColumn = s.from.columns - 1;
    console.state.pendingWrap = true;
    t.moveViewBack(2);
    t.forgetChanges();
    t.forgetViewMove();
    resizeConsoleScreen(console, t, s.to);
    EXPECT_EQ(console.state.regionTop, 0);
    EXPECT_EQ(console.state.regionBottom, s.to.rows - 1);
    EXPECT_FALSE(console.state.pendingWrap);
    EXPECT_EQ(t.viewRowsBack(), 0);
    EXPECT_TRUE(t.viewMoved());
    EXPECT_TRUE(t.allChanged());
}

TEST_P(EachSwitch, KeepsModesPaletteAndCharacterSets) {
    const Switch& s = GetParam();
    Terminal t = writtenTerminal(s.from);
    ConsoleInterpreter console = startedConsole(t);
    t.applicationCursorKeys = true;
    t.cursorVisible = false;
    t.screenReverse = true;
    console.state.autoWrap = false;
    console.state.insertMode = true;
    console.state.originMode = true;
    console.state.sets[0] = Charset::decGraphics;
    console.state.activeSet = 1;
    console.state.fontMode = FontMode::straightHigh;
    console.state.rendition.foreground = 3;
    console.colours.palette[5] = 0x1234;
    t.fgColour = 0x4321;
    resizeConsoleScreen(console, t, s.to);
    EXPECT_TRUE(t.applicationCursorKeys);
    EXPECT_FALSE(t.cursorVisible);
    EXPECT_TRUE(t.screenReverse);
    EXPECT_FALSE(console.state.autoWrap);
    EXPECT_TRUE(console.state.insertMode);
    EXPECT_TRUE(console.state.originMode);
    EXPECT_EQ(console.state.sets[0], Charset::decGraphics);
    EXPECT_EQ(console.state.activeSet, 1);
    EXPECT_EQ(console.state.fontMode, FontMode::straightHigh);
    EXPECT_EQ(console.state.rendition.foreground, 3);
    EXPECT_EQ(console.colours.palette[5], 0x1234);
    EXPECT_EQ(t.fgColour, 0x4321);
}

// The shell's output fed to a console screen.
void feed(ConsoleInterpreter& console, Terminal& t, const std::string& bytes) {
    parseConsoleOutput(console, t, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// A listing as `ls -l` writes it, lines short of 53 columns, between 53 and 80, and past 80 (which
// wrap at both widths), some coloured, a wide character away from either width's break (the reflow moves a
// wide character at a break whole, where the console splits it, so that one is no identity), then a
// prompt.
std::string listing() {
    std::string text = "total 64\r\n";
    for (int n = 0; n < 40; ++n) {
        text += "drwxr-xr-x   2 root root  4096 Jan  1 00:00 ";
        if (n % 4 == 1) text += "\033[1;34m";
        text += "dir" + std::to_string(n) + std::string(static_cast<std::size_t>(n * 3 % 50), 'x');
        if (n % 4 == 1) text += "\033[0m";
        text += "\r\n";
    }
    text += "\xe4\xb8\x80\xe4\xba\x8c\xe4\xb8\x89 wide\r\n$ ls";
    return text;
}

// Every cell and flag of the history and the screen, and the cursor.
std::vector<std::uint64_t> everything(const ConsoleInterpreter& console, const Terminal& t) {
    std::vector<std::uint64_t> all;
    for (int back = t.history.rowCount(); back >= 1; --back) {
        const HistoryRow kept = t.history.row(back);
        all.push_back(static_cast<std::uint64_t>(kept.width) << 1 | kept.wrapped);
        for (int c = 0; c < kept.width; ++c) all.push_back(bitsOf(kept.cells[c]));
    }
    for (int r = 0; r < t.rows(); ++r) {
        all.push_back(static_cast<std::uint64_t>(t.columns()) << 1 | t.wrapped(r));
        for (int c = 0; c < t.columns(); ++c) all.push_back(bitsOf(t.row(r)[c]));
    }
    all.push_back(static_cast<std::uint64_t>(t.cursorPos()) << 1 | console.state.pendingWrap);
    return all;
}

TEST_P(EachSwitch, ASwitchAndBackGivesBackTheLinesTheShellWrote) {
    const Switch& s = GetParam();
    for (const std::string& last : {std::string(), std::string(" -l"), std::string(200, 'y')}) {
        Terminal t(s.from, foreground, background, historyLimit);
        t.consoleEmulation = true;
        ConsoleInterpreter console = startedConsole(t);
        feed(console, t, listing() + last);
        const std::vector<std::uint64_t> before = everything(console, t);
        const int historyRows = t.history.rowCount();
        resizeConsoleScreen(console, t, s.to);
        resizeConsoleScreen(console, t, s.from);
        EXPECT_EQ(t.history.rowCount(), historyRows) << last.size();
        EXPECT_TRUE(everything(console, t) == before) << "after " << last.size() << " more";
    }
}

// A line that ends exactly at the row's end leaves the cursor on its last cell with the wrap pending;
// at a width where the line ends inside a row, the cursor is on the next cell, and back it is pending again.
TEST(ConsoleResize, APendingWrapStaysWhereTheLineEndsARow) {
    Terminal t(keyboard6x10, foreground, background, historyLimit);
    t.consoleEmulation = true;
    ConsoleInterpreter console = startedConsole(t);
    feed(console, t, "$ " + std::string(51, 'x'));
    ASSERT_TRUE(console.state.pendingWrap);
    resizeConsoleScreen(console, t, keyboard4x6);
    EXPECT_FALSE(console.state.pendingWrap);
    EXPECT_EQ(t.cursorRow, 0);
    EXPECT_EQ(t.cursorColumn, 53);
    resizeConsoleScreen(console, t, keyboard6x10);
    EXPECT_TRUE(console.state.pendingWrap);
    EXPECT_EQ(t.cursorRow, 0);
    EXPECT_EQ(t.cursorColumn, 52);
    EXPECT_FALSE(t.wrapped(0));
    feed(console, t, "z");
    EXPECT_EQ(t.row(1)[0].code, static_cast<std::uint32_t>('z'));
    EXPECT_TRUE(t.wrapped(0));
}

INSTANTIATE_TEST_SUITE_P(Layouts, EachSwitch, ::testing::ValuesIn(layoutSwitches),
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
    ConsoleInterpreter console = startedConsole(t);
    console.state.saved.valid = true;
    console.state.saved.row = k.row;
    console.state.saved.column = k.column;
    console.state.saved.activeSet = 1;
    Terminal basicTerminal = writtenTerminal(k.from);
    BasicInterpreter basic;
    basic.savedCursorPos = k.row * k.from.columns + k.column;
    resizeConsoleScreen(console, t, k.to);
    basic.resize(basicTerminal, k.to);
    EXPECT_TRUE(console.state.saved.valid);
    EXPECT_EQ(console.state.saved.row, k.expectedRow);
    EXPECT_EQ(console.state.saved.column, k.expectedColumn);
    EXPECT_EQ(console.state.saved.activeSet, 1);
    EXPECT_EQ(basic.savedCursorPos, k.expectedRow * k.to.columns + k.expectedColumn);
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
    ConsoleInterpreter console = startedConsole(t);
    std::fill(std::begin(console.state.tabStops), std::end(console.state.tabStops), false);
    for (int column : k.shellStops) console.state.tabStops[column] = true;
    for (std::size_t step = 1; step < k.steps.size(); ++step) resizeConsoleScreen(console, t, k.steps[step]);
    for (int column : probedColumns)
        EXPECT_EQ(console.state.tabStops[column], k.stops.count(column) == 1) << "column " << column;
}

INSTANTIATE_TEST_SUITE_P(Layouts, TabStops, ::testing::ValuesIn(tabCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
