// The console's scrolling region and tab stops: DECSTBM, the line feeds that scroll only the region,
// IND, NEL, RI; HT, HTS and TBC.
#include <gtest/gtest.h>

#include "config/config.h"
#include "display/geometry.h"
#include "display/damage.h"
#include "support/console_cases.h"
#include "support/test_env.h"

namespace {

// Checks the scrolling region and the tab stops by feeding byte strings to a console and comparing
// the cursor's place and chosen cells with what is expected. The two tables of cases run through
// the shared ConsoleTable suite. The damage tests at the end look instead at which rectangles a
// flush pushes after a scroll. Most region cases start from the marked rows, which hold A in row 0
// to W in row 22 and leave the cursor at the top left, so a letter tells where its row has gone.
const std::string marked = markRows(23);
// Seven whole-screen scrolls first, so the layer's ring is turned when the region moves its rows.
const std::string turned = "\033[23;1H\n\n\n\n\n\n\n" + marked;

// Escape sequences count rows and columns from 1, the expected values from 0. So "\033[3;6r" is
// rows 2 to 5, holding C to F: a line feed on row 5 drops C, moves D to row 2 and F to row 4,
// blanks row 5 and leaves G in row 6. In the turned ring, rows 1 to 19 scrolled three times lose
// B, C and D, so E lands in row 1 and T in row 16.
const ConsoleCase regionCases[] = {
    {"RegionSendsTheCursorHome", "\033[5;5H\033[2;10r", 0, 0},
    {"RegionInOriginModeSendsItToTheRegionTop", "\033[?6h\033[5;5H\033[3;10r", 2, 0},
    {"TopNotAboveBottomIsIgnored", "\033[5;5H\033[10;2r", 4, 4},
    {"OneRowIsIgnored", "\033[5;5H\033[5;5r", 4, 4},
    {"BottomBelowTheScreenIsIgnored", "\033[5;5H\033[2;24r", 4, 4},
    {"LargestBottomIsIgnored", "\033[5;5H\033[2;2147483647r", 4, 4},
    {"OmittedBottomIsTheLastRow", marked + "\033[5r\033[23;1H\n", 22, 0,
     {{3, 0, 'D'}, {4, 0, 'F'}, {21, 0, 'W'}, {22, 0, ' '}}},
    {"EmptyRegionIsTheWholeScreen", marked + "\033[5;10r\033[r\033[23;1H\n", 22, 0,
     {{0, 0, 'B'}, {22, 0, ' '}}},
    {"LineFeedAtTheRegionBottomScrollsOnlyTheRegion", marked + "\033[3;6r\033[6;4H\n", 5, 3,
     {{1, 0, 'B'}, {2, 0, 'D'}, {4, 0, 'F'}, {5, 0, ' '}, {6, 0, 'G'}}},
    {"LineFeedBelowTheRegionMovesDown", marked + "\033[3;6r\033[10;1H\n", 10, 0, {{2, 0, 'C'}, {9, 0, 'J'}}},
    {"LineFeedOnTheLastRowBelowTheRegionStays", marked + "\033[3;6r\033[23;1H\n", 22, 0,
     {{0, 0, 'A'}, {2, 0, 'C'}, {22, 0, 'W'}}},
    {"ScrolledInRowTakesTheCurrentBackground", marked + "\033[3;6r\033[6;1H\033[41m\n", 5, 0,
     {{4, 0, 'F'}, {5, 0, ' ', white, consoleRed}, {5, 52, ' ', white, consoleRed}, {6, 0, 'G'}}},
    {"IndIsALineFeed", marked + "\033[3;6r\033[6;4H\033D", 5, 3, {{2, 0, 'D'}, {5, 0, ' '}}},
    {"NelIsANewLine", marked + "\033[3;6r\033[6;4H\033E", 5, 0, {{2, 0, 'D'}, {5, 0, ' '}}},
    {"RiAtTheRegionTopScrollsTheRegionDown", marked + "\033[3;6r\033[3;1H\033M", 2, 0,
     {{1, 0, 'B'}, {2, 0, ' '}, {3, 0, 'C'}, {5, 0, 'E'}, {6, 0, 'G'}}},
    {"RiAtTheScreenTopScrollsTheScreenDown", marked + "\033M", 0, 0,
     {{0, 0, ' '}, {1, 0, 'A'}, {22, 0, 'V'}}},
    {"RiMovesUp", marked + "\033[5;3H\033M", 3, 2, {{0, 0, 'A'}}},
    {"RiOnTheTopRowAboveTheRegionStays", marked + "\033[3;6r\033[1;1H\033M", 0, 0,
     {{0, 0, 'A'}, {1, 0, 'B'}}},
    {"RegionScrollsUpInATurnedRing", turned + "\033[2;20r\033[20;1H\n\n\n", 19, 0,
     {{0, 0, 'A'}, {1, 0, 'E'}, {16, 0, 'T'}, {17, 0, ' '}, {19, 0, ' '}, {20, 0, 'U'}, {22, 0, 'W'}}},
    {"RegionScrollsDownInATurnedRing", turned + "\033[2;20r\033[2;1H\033M\033M\033M", 1, 0,
     {{0, 0, 'A'}, {1, 0, ' '}, {3, 0, ' '}, {4, 0, 'B'}, {19, 0, 'Q'}, {20, 0, 'U'}}},
    {"WholeScreenScrollsInATurnedRing", turned + "\033[23;1H\n", 22, 0,
     {{0, 0, 'B'}, {21, 0, 'W'}, {22, 0, ' '}}},
};

// A tab goes to the next stop right of the cursor, or to the last column, 52, when there is none.
// In TbcThreeThenHts the only stop left is column 19, so the first tab reaches it and the second
// goes on to 52.
const ConsoleCase tabCases[] = {
    {"EveryEightColumns", "\t", 0, 8},
    {"FromInsideAStop", "abc\t", 0, 8, {{0, 2, 'c'}, {0, 3, ' '}}},
    {"FromAStop", "\033[1;9H\t", 0, 16},
    {"ToTheLastColumnWithoutAStop", "\033[1;50H\t", 0, 52},
    {"OnTheLastColumnStays", "\033[2;53H\t", 1, 52},
    {"DrawsNothing", "ab\tc", 0, 9, {{0, 2, ' '}, {0, 7, ' '}, {0, 8, 'c'}}},
    {"HtsSetsAStop", "\033[1;4H\033H\r\t", 0, 3},
    {"TbcClearsTheStopAtTheCursor", "\033[1;9H\033[g\r\t", 0, 16},
    {"TbcZeroClearsTheStopAtTheCursor", "\033[1;9H\033[0g\r\t", 0, 16},
    {"TbcThreeClearsEveryStop", "\033[3g\r\t", 0, 52},
    {"TbcThreeThenHts", "\033[3g\033[1;20H\033H\r\t\t", 0, 52},
    {"TbcTwoDoesNothing", "\033[1;9H\033[2g\r\t", 0, 8},
};

// The prefixes Region and Tabs must differ, as both tables instantiate the same suite.
INSTANTIATE_TEST_SUITE_P(Region, ConsoleTable, testing::ValuesIn(regionCases), ConsoleCaseName());

INSTANTIATE_TEST_SUITE_P(Tabs, ConsoleTable, testing::ValuesIn(tabCases), ConsoleCaseName());

// With 80 columns the cursor starts on column 72, itself a stop; the next would be 80, past the
// row, so the first tab ends on 79 and the second stays there.
TEST(ConsoleTabs, ReachTheLastColumnOfTheWideGeometry) {
    const char* config = "[GENERAL]\nvkeyboard=false\nterm_size=2\nemulation=linux\n";
    expectConsoleCase({"Wide", "\033[1;73H\t\t", 0, 79}, config);
}

// What the flush after bytes pushed, with the marked rows and then setUp shown before them.
std::vector<SDL_Rect> pushedAfter(const std::string& setUp, const std::string& bytes) {
    setUpTerminal(consoleConfig);
    feedConsole(marked + setUp);
    // This flush takes the damage of the setup, so the next one reports only what the bytes under
    // test changed.
    flushDisplay(testDisplay());
    feedConsole(bytes);
    flushDisplay(testDisplay());
    int count = 0;
    const SDL_Rect* rects = lastFlushRects(testDisplay(), count);
    return std::vector<SDL_Rect>(rects, rects + count);
}

// The height comes from the current geometry, so call this only once the terminal is set up.
bool coversTheTextArea(const SDL_Rect& rect) {
    return rect.x == 0 && rect.y == 0 && rect.w == 320 && rect.h == cellGeometry().textAreaHeight;
}

TEST(ConsoleRegionDamage, ARegionScrollPushesOnlyTheRegionsRows) {
    const std::vector<SDL_Rect> pushed = pushedAfter("\033[3;6r\033[6;1H", "\n");
    // Without this an empty list would pass the loop below unchecked.
    ASSERT_FALSE(pushed.empty());
    for (const SDL_Rect& rect : pushed) {
        EXPECT_FALSE(coversTheTextArea(rect));
        // Rows are 10 pixels high, so region rows 2 to 5 span y from 20 up to 60.
        EXPECT_GE(rect.y, 2 * 10);
        EXPECT_LE(rect.y + rect.h, 6 * 10);
    }
}

TEST(ConsoleRegionDamage, AWholeScreenScrollPushesTheTextAreaOnce) {
    const std::vector<SDL_Rect> pushed = pushedAfter("\033[23;1H", "\n");
    // Asserted rather than expected, since the next line reads the first element.
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_TRUE(coversTheTextArea(pushed[0]));
}

}  // namespace
