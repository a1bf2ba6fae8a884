// The console's cursor: moves and their defaults and clamps, origin mode, save and restore, and the
// pending wrap of the auto margins.
#include <gtest/gtest.h>

#include "support/console_cases.h"

namespace {

// A table of byte strings, each with the cursor's row and column expected afterwards and, where
// drawing matters, some cells, run through the shared ConsoleTable test. Sequences count rows and
// columns from 1 and the expectations from 0, on a screen of 23 rows and 53 columns, so the last
// cell is 22, 52. This string puts a letter in the first column of each row, A in row 0 to W in
// row 22, so a case can tell whether the screen scrolled and which rows moved. The three strings
// must stay above the table, which joins them into its input while it is being initialised.
const std::string marked = markRows(23);
// The largest 32-bit signed integer: adding it to a row or column, or adding 1 to it, would
// overflow an int, so these cases need the moves to clamp without such a sum.
const std::string maximum = "2147483647";
// Twenty nines, more than even an unsigned 64-bit integer holds, so the number cannot simply be
// accumulated digit by digit; it has to saturate while it is parsed and then clamp like any other
// large parameter.
const std::string beyond = "99999999999999999999";

// A glyph in column 52 leaves the cursor there with the wrap pending; the next glyph goes to
// column 0 of the next row, unless something in between clears the wrap. Scrolling follows the
// region: with rows 1 to 4 as the region, wrapping from row 4 drops B, moves C to row 1 and E with
// its x to row 3, and draws y in row 4, while A and F stay. Octal escapes end after three digits,
// so \0337 is ESC and 7. The NUL case passes its length, as a plain literal would end at the NUL.
const ConsoleCase cursorCases[] = {
    // Absolute moves: 1-based, 0 and omitted as 1, clamped to the screen
    {"CupIsOneBased", "\033[5;10H", 4, 9},
    {"CupWithoutParametersGoesHome", "ab\033[H", 0, 0},
    {"CupOmittedRowIsOne", "\033[;5H", 0, 4},
    {"CupOmittedColumnIsOne", "\033[5;H", 4, 0},
    {"CupZeroesAreOnes", "\033[3;3H\033[0;0H", 0, 0},
    {"CupOneParameterIsTheRow", "\033[7H", 6, 0},
    {"CupClampsToTheLastCell", "\033[99;99H", 22, 52},
    {"CupLargestParametersClamp", "\033[" + maximum + ";" + maximum + "H", 22, 52},
    {"CupSaturatedParametersClamp", "\033[" + beyond + ";" + beyond + "H", 22, 52},
    {"HvpIsCup", "\033[3;4f", 2, 3},
    {"ChaToAColumn", "\033[3;5H\033[10G", 2, 9},
    {"ChaZeroIsTheFirstColumn", "\033[3;5H\033[0G", 2, 0},
    {"ChaClamps", "\033[3;5H\033[" + maximum + "G", 2, 52},
    {"HpaIsCha", "\033[3;5H\033[7`", 2, 6},
    {"VpaToARow", "\033[3;5H\033[10d", 9, 4},
    {"VpaClamps", "\033[3;5H\033[" + beyond + "d", 22, 4},
    // Relative moves: 0 and omitted count 1, and they stop at the edges without scrolling
    {"CuuOne", "\033[5;5H\033[A", 3, 4},
    {"CuuZeroIsOne", "\033[5;5H\033[0A", 3, 4},
    {"CuuStopsAtTheTop", "\033[3;5H\033[10A", 0, 4},
    {"CuuLargest", "\033[3;5H\033[" + maximum + "A", 0, 4},
    {"CudStopsAtTheBottomWithoutScrolling", marked + "\033[20;5H\033[9B", 22, 4, {{0, 0, 'A'}, {22, 0, 'W'}}},
    {"CudLargest", "\033[3;5H\033[" + maximum + "B", 22, 4},
    {"VprIsCud", "\033[3;5H\033[2e", 4, 4},
    {"CufStopsAtTheLastColumn", "\033[1;50H\033[9C", 0, 52},
    {"CufLargest", "\033[1;50H\033[" + maximum + "C", 0, 52},
    {"HprIsCuf", "\033[3;5H\033[2a", 2, 6},
    {"CubStopsAtTheFirstColumn", "\033[1;3H\033[9D", 0, 0},
    {"CubLargest", "\033[4;3H\033[" + maximum + "D", 3, 0},
    {"CnlDownToTheFirstColumn", "\033[3;5H\033[2E", 4, 0},
    {"CplUpToTheFirstColumn", "\033[5;5H\033[2F", 2, 0},
    {"CplLargest", "\033[5;5H\033[" + maximum + "F", 0, 0},
    // Sequences the console does not know move nothing and draw nothing
    {"IntermediateMakesItUnknown", "\033[3;5H\033[2 A", 2, 4, {{2, 4, ' '}}},
    {"PrivateLeaderMakesItUnknown", "\033[3;5H\033[?2A\033[>1B\033[=1C", 2, 4, {{2, 4, ' '}}},
    {"UnknownFinalIsConsumed", "\033[3;5H\033[5zq", 2, 5, {{2, 4, 'q'}}},
    // Control characters
    {"CarriageReturn", "\033[3;5H\r", 2, 0},
    {"BackspaceStopsAtTheFirstColumn", "\033[3;1H\b\b", 2, 0},
    {"BackspaceOneLeft", "abc\b", 0, 2, {{0, 2, 'c'}}},
    {"LineFeedKeepsTheColumn", "ab\ncd", 1, 4, {{1, 2, 'c'}, {1, 0, ' '}}},
    {"VerticalTabAndFormFeedAreLineFeeds", "a\013b\014c", 2, 3, {{0, 0, 'a'}, {1, 1, 'b'}, {2, 2, 'c'}}},
    {"ControlsWithoutAnActionDrawNothing", "a\001\002\007\020\177b", 0, 2, {{0, 0, 'a'}, {0, 1, 'b'}}},
    {"NulDrawsNothing", std::string("a\0b", 3), 0, 2, {{0, 1, 'b'}}},
    // Origin mode: rows count from the region's top and stay in the region
    {"OriginModeGoesToTheRegionTop", "\033[5;10r\033[3;3H\033[?6h", 4, 0},
    {"OriginModeCupIsRelative", "\033[5;10r\033[?6h\033[2;3H", 5, 2},
    {"OriginModeCupStaysInTheRegion", "\033[5;10r\033[?6h\033[99;1H", 9, 0},
    {"OriginModeCuuStopsAtTheRegionTop", "\033[5;10r\033[?6h\033[3;1H\033[20A", 4, 0},
    {"OriginModeCudStopsAtTheRegionBottom", "\033[5;10r\033[?6h\033[20B", 9, 0},
    {"OriginModeVpaIsRelative", "\033[5;10r\033[?6h\033[3d", 6, 0},
    {"LeavingOriginModeGoesHome", "\033[5;10r\033[?6h\033[3;3H\033[?6l", 0, 0},
    {"WithoutOriginModeMovesIgnoreTheRegion", "\033[5;10r\033[20;1H\033[20A", 0, 0},
    // Save and restore
    {"SaveAndRestore", "\033[3;4H\0337\033[H\0338", 2, 3},
    {"CsiSaveAndRestore", "\033[3;4H\033[s\033[H\033[u", 2, 3},
    {"RestoreBeforeSaveGoesHome", "\033[3;4Hab\0338", 0, 0},
    {"RestoreBringsBackTheRendition", "\033[31;1;4m\0337\033[0m\0338x", 0, 1,
     {{0, 0, 'x', brightRed, black, false, true}}},
    {"RestoreBeforeSaveTakesTheDefaultRendition", "\033[31;7m\0338x", 0, 1, {{0, 0, 'x'}}},
    {"RestoreBringsBackG0", "\033(0\0337\033(B\0338q", 0, 1, {{0, 0, 18}}},
    {"RestoreBringsBackTheActiveSet", "\033)0\016\0337\017\0338q", 0, 1, {{0, 0, 18}}},
    {"RestoreInOriginModeStaysInTheRegion", "\033[2;1H\0337\033[5;10r\033[?6h\0338", 4, 0},
    // The pending wrap
    {"LastColumnKeepsTheCursor", "\033[1;53Hx", 0, 52, {{0, 52, 'x'}, {1, 0, ' '}}},
    {"NextGlyphWrapsFirst", "\033[1;53Hxy", 1, 1, {{0, 52, 'x'}, {1, 0, 'y'}}},
    {"CarriageReturnClearsIt", "\033[1;53Hx\ry", 0, 1, {{0, 0, 'y'}, {0, 52, 'x'}, {1, 0, ' '}}},
    {"BackspaceClearsIt", "\033[1;53Hx\by", 0, 52, {{0, 51, 'y'}, {0, 52, 'x'}, {1, 0, ' '}}},
    {"CursorMoveClearsIt", "\033[1;53Hx\033[Cy", 0, 52, {{0, 52, 'y'}, {1, 0, ' '}}},
    {"EraseClearsIt", "\033[1;53Hx\033[Ky", 0, 52, {{0, 52, 'y'}, {1, 0, ' '}}},
    {"LineFeedClearsIt", "\033[1;53Hx\ny", 1, 52, {{0, 52, 'x'}, {1, 52, 'y'}, {1, 0, ' '}}},
    {"TabKeepsIt", "\033[1;53Hx\ty", 1, 1, {{0, 52, 'x'}, {1, 0, 'y'}}},
    {"ARunWrapsAcrossRows", "\033[1;50H0123456789", 1, 6,
     {{0, 49, '0'}, {0, 52, '3'}, {1, 0, '4'}, {1, 5, '9'}}},
    {"TheLastCellDoesNotScroll", marked + "\033[23;53Hx", 22, 52, {{0, 0, 'A'}, {22, 52, 'x'}}},
    {"TheGlyphAfterTheLastCellScrolls", marked + "\033[23;53Hxy", 22, 1,
     {{0, 0, 'B'}, {21, 0, 'W'}, {21, 52, 'x'}, {22, 0, 'y'}}},
    {"WrapAtTheRegionBottomScrollsTheRegion", marked + "\033[2;5r\033[5;53Hxy", 4, 1,
     {{0, 0, 'A'}, {1, 0, 'C'}, {3, 0, 'E'}, {3, 52, 'x'}, {4, 0, 'y'}, {5, 0, 'F'}}},
    {"WrapOnTheLastRowBelowTheRegionOverwritesIt", marked + "\033[1;5r\033[23;53Hxy", 22, 1,
     {{0, 0, 'A'}, {21, 0, 'V'}, {22, 0, 'y'}, {22, 52, 'x'}}},
    {"WithoutAutoWrapGlyphsOverwriteTheLastColumn", "\033[?7l\033[1;52Hxyz", 0, 52,
     {{0, 51, 'x'}, {0, 52, 'z'}, {1, 0, ' '}}},
    {"WithoutAutoWrapOneByOne", "\033[?7l\033[1;53Hx\033[1;53Hy", 0, 52, {{0, 52, 'y'}, {1, 0, ' '}}},
    {"AutoWrapBackOn", "\033[?7l\033[?7h\033[1;53Hxy", 1, 1, {{1, 0, 'y'}}},
};

// Every row becomes a test of its own, so one failing move doesn't hide the others. Google Test
// requires the generated names to be unique, so a new row needs a name not yet used in this table.
INSTANTIATE_TEST_SUITE_P(Cursor, ConsoleTable, testing::ValuesIn(cursorCases), ConsoleCaseName());

}  // namespace
