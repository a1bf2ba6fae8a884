// The console's modes, reports and resets: DECTCEM and the cursor bar, DECCKM and the cursor keys, the
// replies to DSR and DA in the input queue, ESC c and ESC # 8.
#include <gtest/gtest.h>

#include "config/config.h"
#include "display/geometry.h"
#include "console/state.h"
#include "display/cursor_bar.h"
#include "display/damage.h"
#include "input/device_input.h"
#include "terminal/screen_ops.h"
#include "display/surfaces.h"
#include "input/char_translation.h"
#include "sessions/sessions.h"
#include "support/console_cases.h"
#include "support/test_env.h"

namespace {
// The settings the tests of this file run with, stated by each one's set-up.
Config settings;

// Must stay defined above resetCases, whose initialiser concatenates it: objects of one source
// file are initialised in the order of their definitions.
const std::string marked = markRows(23);

// Each entry gives a name, the bytes fed, the cursor's row and column from 0, the cells to check
// and the expected reply. In origin mode with region 5 to 10, a move to 2;3 lands on row 4 + 1 =
// 5, column 2, yet the reply stays relative to the region: 2;3. After x fills column 53 the wrap
// is still pending, so the reply says 53.
const ConsoleCase reportCases[] = {
    {"StatusIsOk", "\033[5n", 0, 0, {}, "\033[0n"},
    {"PositionIsOneBased", "\033[5;10H\033[6n", 4, 9, {}, "\033[5;10R"},
    {"PositionAtHome", "\033[6n", 0, 0, {}, "\033[1;1R"},
    {"PositionInOriginModeIsRelative", "\033[5;10r\033[?6h\033[2;3H\033[6n", 5, 2, {}, "\033[2;3R"},
    {"PositionWithAPendingWrapIsTheLastColumn", "\033[1;53Hx\033[6n", 0, 52, {}, "\033[1;53R"},
    {"OtherStatusRequestsGetNoReply", "\033[0n\033[1n\033[?6n\033[>5n", 0, 0, {}, ""},
    {"RepliesInOrder", "\033[5n\033[6n", 0, 0, {}, "\033[0n\033[1;1R"},
    {"DeviceAttributes", "\033[c", 0, 0, {}, "\033[?6c"},
    {"DeviceAttributesZero", "\033[0c", 0, 0, {}, "\033[?6c"},
    {"Decid", "\033Z", 0, 0, {}, "\033[?6c"},
    {"OtherAttributeRequestsGetNoReply", "\033[1c\033[>c\033[=c\033[?c", 0, 0, {}, ""},
};

// Most entries change one setting, send ESC c, then feed text whose place or look would differ had
// the setting survived. With auto-wrap back, x takes the last column and y wraps to row 1, column
// 0, leaving the cursor at 1, 1. With the region back to the whole screen, a line feed on row 23
// scrolls everything, so row 0 shows the second mark, B.
const ConsoleCase resetCases[] = {
    {"ClearsTheScreenInTheDefaultColours", "\033[41mabc\033[5;5H\033c", 0, 0, {{0, 0, ' '}, {22, 52, ' '}}},
    {"DefaultRendition", "\033[1;4;7;31;44m\033cx", 0, 1, {{0, 0, 'x'}}},
    {"AutoWrapBackOn", "\033[?7l\033c\033[1;53Hxy", 1, 1, {{1, 0, 'y'}}},
    {"InsertModeOff", "\033[4h\033cab\033[1;1HX", 0, 1, {{0, 0, 'X'}, {0, 1, 'b'}}},
    {"OriginModeOff", "\033[5;10r\033[?6h\033c\033[2;1H", 1, 0},
    {"RegionBackToTheScreen", "\033[5;10r\033c" + marked + "\033[23;1H\n", 22, 0,
     {{0, 0, 'B'}, {22, 0, ' '}}},
    {"CharacterSetsBack", "\033(0\033)B\016\033cq\016q", 0, 2, {{0, 0, 'q'}, {0, 1, 18}}},
    {"TabStopsBack", "\033[3g\033c\t", 0, 8},
    {"Utf8BackOn", "\033%@\033c\xc3\xa9", 0, 1, {{0, 0, 0xE9}}},
    {"SavedCursorForgotten", "\033[5;5H\033[31m\0337\033c\0338x", 0, 1, {{0, 0, 'x'}}},
    {"DecalnFillsWithE", "\033[5;5H\033[31;44m\033#8", 4, 4,
     {{0, 0, 'E', consoleRed, consoleBlue}, {22, 52, 'E', consoleRed, consoleBlue}}},
};

// GoogleTest makes a separate test of each entry, so the generated names must be unique within the
// suite.
INSTANTIATE_TEST_SUITE_P(Reports, ConsoleTable, testing::ValuesIn(reportCases), ConsoleCaseName());

INSTANTIATE_TEST_SUITE_P(Reset, ConsoleTable, testing::ValuesIn(resetCases), ConsoleCaseName());

// The cursor bar's pixel row of cell (row, column) on the screen shows the cursor colour.
bool barShownUnder(int row, int column) {
    flushDisplay(testDisplay());
    const CellGeometry& cells = cellGeometry();
    // The bar is the last pixel row of the cell: with 6 x 10 cells, cell (0, 3) is checked at x
    // 18, y 9, 6 pixels wide. The colour comes from settings, so the test must have set them
    // first.
    return screenAreaIs(column * cells.charWidth, (row + 1) * cells.charHeight - 1, cells.charWidth, 1,
                        settings.cursorColour);
}

TEST(ConsoleModes, HiddenCursorHasNoBarUntilShownAgain) {
    settings = setUpTerminal(consoleConfig);
    feedConsole("abc");
    EXPECT_TRUE(barShownUnder(0, 3));
    feedConsole("\033[?25l");
    EXPECT_FALSE(term().cursorVisible);
    EXPECT_FALSE(barShownUnder(0, 3));
    feedConsole("de");
    // Asking for the bar directly must not bring it back while the cursor is hidden; shownAt stays
    // -1.
    showCursorBar(testDisplay(), drawnTerminal(testDisplay()));  // as the blink would
    EXPECT_EQ(testDisplay().cursorBar.shownAt, -1);
    EXPECT_FALSE(barShownUnder(0, 5));
    // The hidden cursor still moved on with the text, so the bar returns at column 5, not at 3.
    feedConsole("\033[?25h");
    EXPECT_TRUE(barShownUnder(0, 5));
}

TEST(ConsoleModes, ResetShowsTheCursorAgain) {
    settings = setUpTerminal(consoleConfig);
    feedConsole("\033[?25l\033c");
    EXPECT_TRUE(term().cursorVisible);
    EXPECT_TRUE(barShownUnder(0, 0));
}

TEST(ConsoleModes, CursorKeysFollowDecckm) {
    settings = setUpTerminal(consoleConfig);
    // The queue's whole text is compared at the end, so anything left in it would fail the test.
    shownQueue().clear();
    feedConsole("\033[?1h");
    DeviceInput input{sessions()};
    handleDirection(input, 11, true, settings);
    handleDirection(input, 14, true, settings);
    feedConsole("\033[?1l");
    handleDirection(input, 11, true, settings);
    // ESC c ends the application mode just set, so the last key sends ESC [ B rather than ESC O B.
    feedConsole("\033[?1h\033c");
    handleDirection(input, 12, true, settings);
    EXPECT_EQ(shownQueue().text(), "\033OA\033OC\033[A\033[B");
}

TEST(ConsoleModes, SeveralPrivateModesInOneSequence) {
    settings = setUpTerminal(consoleConfig);
    // Mode 25 stands in the middle, so reading only the first or the last parameter would leave
    // the cursor shown.
    feedConsole("\033[?7;25;1l");
    EXPECT_FALSE(shownConsole().state.autoWrap);
    EXPECT_FALSE(term().cursorVisible);
    feedConsole("\033[?1;7;25h");
    EXPECT_TRUE(shownConsole().state.autoWrap);
    EXPECT_TRUE(term().cursorVisible);
}

TEST(ConsoleModes, UnknownModesChangeNothing) {
    settings = setUpTerminal(consoleConfig);
    feedConsole("ab\033[?1049h\033[?3h\033[?9h\033[?1000h\033[2h\033[12h\033[?2004h");
    // The position counts cells from the top left, row times columns plus column, so 2 is just
    // after "ab".
    EXPECT_EQ(term().cursorPos(), 2);
    EXPECT_EQ(textInRow(0, 0, 4, white, black), "ab  ");
    EXPECT_TRUE(shownConsole().state.autoWrap);
    EXPECT_FALSE(shownConsole().state.insertMode);
    EXPECT_FALSE(shownConsole().state.originMode);
}

// DECSCNM: the whole screen in reverse video, what was drawn before and after alike, the cells' own reverse
// inverted with it and erased cells showing the foreground; ?5l brings the screen back as it was.
TEST(ConsoleModes, TheInvertedScreenReversesEveryCellUntilItEnds) {
    settings = setUpTerminal(consoleConfig);
    feedConsole("before\033[7mrev\033[0m\033[?5h\r\nafter");
    EXPECT_EQ(textInRow(0, 0, 6, black, white), "before");
    // The cells' own reverse and the screen's cancel out, so "rev" looks like normal text.
    EXPECT_EQ(textInRow(0, 6, 3, white, black), "rev");
    EXPECT_EQ(textInRow(1, 0, 5, black, white), "after");
    // Row 2 was never written; 318 pixels are 53 columns of 6.
    EXPECT_TRUE(layerAreaIs(0, 2 * 10, 318, 10, white)) << "an erased row in the foreground colour";
    feedConsole("\033[?5l");
    EXPECT_EQ(textInRow(0, 0, 6, white, black), "before");
    EXPECT_EQ(textInRow(0, 6, 3, black, white), "rev");
    EXPECT_EQ(textInRow(1, 0, 5, white, black), "after");
    EXPECT_TRUE(layerAreaIs(0, 2 * 10, 318, 10, black));
    // A reset ends it too, as on the console.
    feedConsole("\033[?5h\033c");
    EXPECT_FALSE(term().screenReverse);
}

TEST(ConsoleWithoutSurfaces, KeepsItsStateAndDrawsNothing) {
    settings = setUpTerminal(consoleConfig);
    withoutSurfaces([] {
        // The stream scrolls, erases, edits and resets, then moves to 4;5 and stops inside a
        // sequence, which must neither move the cursor nor print.
        feedConsole("\033[23;1H\nSyncing\033[31m\033[2;3Hab\033[K\033[@\033[P\033[L\033[M\033[2J\033#8"
                    "\033[3;5r\033M\xe2\x94\x80\033c\033[4;5H\033[3");
    });
    const int cursor = term().cursorPos();
    // Row 4, column 5 counted from 0 is 3 and 4: at 53 columns, 3 * 53 + 4 = 163.
    EXPECT_EQ(cursor, 3 * cellGeometry().columns + 4);
    EXPECT_EQ(testDisplay().cursorBar.shownAt, -1);
    EXPECT_TRUE(layerAreaIs(0, 0, 320, cellGeometry().textAreaHeight, black));
}

}  // namespace
