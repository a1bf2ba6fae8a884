// The console's erasing and editing: ED, EL, ECH in the current background, ICH and DCH, IL and DL within
// the scrolling region, and insert mode.
#include <gtest/gtest.h>

#include "config/config.h"
#include "display/geometry.h"
#include "support/console_cases.h"
#include "support/test_env.h"

namespace {

// Starts each of the 23 rows with its own letter, 'A' on row 0 to 'W' on row 22, so a moved row
// can be told by its first cell. The cursor is left on the top row, which the IL and DL cases
// without a cursor move rely on. These strings must stay above the tables that join them, since
// the objects of one source file are initialised in the order they are written.
const std::string marked = markRows(23);
// The largest 32-bit signed integer. Added to a cursor column or row it would overflow, so the
// cases using it expect the count to be cut to the cells or rows that are left.
const std::string maximum = "2147483647";
// Rows 0 to 2 hold "abc", "def" and "ghi". The ED cases then move to the middle row, so that there
// is text before, on and after the cursor's row.
const std::string threeRows = "abc\033[2;1Hdef\033[3;1Hghi";

// Erasing does not move the cursor, so the expected place is the one the last move or text left.
// The cursor's own cell is erased in either direction: with "abcdef" and the cursor on column 2,
// EL 1 blanks columns 0 to 2 and keeps 'd' in column 3. Several cases put a 'z' on the next row to
// show that the erase ends with its row. Erased cells take the pen's background, and reverse video
// does not swap it.
const ConsoleCase eraseCases[] = {
    {"ElToTheEnd", "abcdef\033[2;1Hz\033[1;3H\033[K", 0, 2,
     {{0, 1, 'b'}, {0, 2, ' '}, {0, 5, ' '}, {1, 0, 'z'}}},
    {"ElFromTheStart", "abcdef\033[1;3H\033[1K", 0, 2, {{0, 0, ' '}, {0, 2, ' '}, {0, 3, 'd'}}},
    {"ElWholeLine", "abcdef\033[2;1Hz\033[1;3H\033[2K", 0, 2, {{0, 0, ' '}, {0, 5, ' '}, {1, 0, 'z'}}},
    {"ElUnknownDoesNothing", "abcdef\033[1;3H\033[3K", 0, 2, {{0, 0, 'a'}, {0, 2, 'c'}}},
    {"ElInTheCurrentBackground", "abc\033[1;2H\033[41m\033[K", 0, 1,
     {{0, 0, 'a'}, {0, 1, ' ', white, consoleRed}, {0, 52, ' ', white, consoleRed}}},
    {"EraseIsNotReversed", "abc\033[1;2H\033[41;7m\033[K", 0, 1,
     {{0, 1, ' ', white, consoleRed}, {0, 52, ' ', white, consoleRed}}},
    {"EdToTheEnd", threeRows + "\033[2;2H\033[J", 1, 1,
     {{0, 2, 'c'}, {1, 0, 'd'}, {1, 1, ' '}, {1, 2, ' '}, {2, 0, ' '}}},
    {"EdFromTheFirstColumn", threeRows + "\033[2;1H\033[0J", 1, 0, {{0, 0, 'a'}, {1, 0, ' '}, {2, 0, ' '}}},
    {"EdFromTheStart", threeRows + "\033[2;2H\033[1J", 1, 1,
     {{0, 0, ' '}, {0, 2, ' '}, {1, 0, ' '}, {1, 1, ' '}, {1, 2, 'f'}, {2, 0, 'g'}}},
    {"EdWholeScreen", threeRows + "\033[2;2H\033[2J", 1, 1, {{0, 0, ' '}, {1, 2, ' '}, {2, 2, ' '}}},
    {"EdThreeIsTheWholeScreenToo", threeRows + "\033[2;2H\033[3J", 1, 1,
     {{0, 0, ' '}, {1, 2, ' '}, {2, 2, ' '}}},
    {"EdUnknownDoesNothing", threeRows + "\033[2;2H\033[4J", 1, 1, {{0, 0, 'a'}, {1, 1, 'e'}}},
    {"EdInTheCurrentBackground", "abc\033[44m\033[2J", 0, 3,
     {{0, 0, ' ', white, consoleBlue}, {22, 52, ' ', white, consoleBlue}}},
    {"EchOne", "abc\033[1;2H\033[X", 0, 1, {{0, 0, 'a'}, {0, 1, ' '}, {0, 2, 'c'}}},
    {"EchTwo", "abcdef\033[1;2H\033[2X", 0, 1, {{0, 1, ' '}, {0, 2, ' '}, {0, 3, 'd'}}},
    {"EchLargestStopsAtTheRowEnd", "abcdef\033[2;1Hz\033[1;3H\033[" + maximum + "X", 0, 2,
     {{0, 1, 'b'}, {0, 2, ' '}, {0, 52, ' '}, {1, 0, 'z'}}},
    {"EchInTheCurrentBackground", "abc\033[1;2H\033[42m\033[X", 0, 1,
     {{0, 1, ' ', white, consoleGreen}, {0, 2, 'c'}}},
};

// IL and DL move rows only inside the region and leave the cursor's column alone. Region 5;10 is
// rows 4 to 9: IL on row 5 moves 'F' to row 6 and 'I' to row 9, drops 'J', and leaves 'K' on row
// 10. In the pending wrap cases a glyph in column 52 leaves the cursor there, the next glyph due
// on the following row. The edit cancels that, even where it moves nothing, so 'y' overwrites
// column 52.
const ConsoleCase editCases[] = {
    {"IchOne", "abc\033[1;2H\033[@", 0, 1, {{0, 0, 'a'}, {0, 1, ' '}, {0, 2, 'b'}, {0, 3, 'c'}}},
    {"IchTwo", "abcdef\033[1;2H\033[2@", 0, 1, {{0, 1, ' '}, {0, 2, ' '}, {0, 3, 'b'}, {0, 7, 'f'}}},
    {"IchLargestBlanksTheRest", "abcdef\033[2;1Hz\033[1;3H\033[" + maximum + "@", 0, 2,
     {{0, 1, 'b'}, {0, 2, ' '}, {0, 7, ' '}, {1, 0, 'z'}}},
    {"IchInTheCurrentBackground", "abc\033[1;2H\033[42m\033[@", 0, 1,
     {{0, 1, ' ', white, consoleGreen}, {0, 2, 'b'}}},
    {"IchOutsideTheRegionStillActs", "abc\033[5;10r\033[1;2H\033[@", 0, 1, {{0, 0, 'a'}, {0, 1, ' '}, {0, 2, 'b'}}},
    {"IchClearsThePendingWrap", "\033[1;53Hx\033[@y", 0, 52, {{0, 52, 'y'}, {1, 0, ' '}}},
    {"DchOne", "abc\033[1;2H\033[P", 0, 1, {{0, 1, 'c'}, {0, 2, ' '}}},
    {"DchTwo", "abcdef\033[1;2H\033[2P", 0, 1, {{0, 1, 'd'}, {0, 3, 'f'}, {0, 4, ' '}, {0, 52, ' '}}},
    {"DchLargestBlanksTheRest", "abcdef\033[2;1Hz\033[1;3H\033[" + maximum + "P", 0, 2,
     {{0, 1, 'b'}, {0, 2, ' '}, {0, 5, ' '}, {1, 0, 'z'}}},
    {"DchOutsideTheRegionStillActs", "abc\033[5;10r\033[1;2H\033[P", 0, 1, {{0, 1, 'c'}, {0, 2, ' '}}},
    {"DchFillsInTheCurrentBackground", "abc\033[1;2H\033[42m\033[P", 0, 1,
     {{0, 1, 'c'}, {0, 52, ' ', white, consoleGreen}}},
    {"InsertModeShiftsTheRow", "abcdef\033[1;2H\033[4hXY", 0, 3,
     {{0, 0, 'a'}, {0, 1, 'X'}, {0, 2, 'Y'}, {0, 3, 'b'}, {0, 7, 'f'}}},
    {"InsertModeOff", "abcdef\033[4h\033[4l\033[1;2HX", 0, 2, {{0, 1, 'X'}, {0, 2, 'c'}}},
    {"InsertModeAmongOtherModes", "abc\033[20;4;3h\033[1;1HX", 0, 1, {{0, 0, 'X'}, {0, 1, 'a'}}},
    {"InsertModePushesOffTheRowEnd", "\033[1;52Hab\033[1;52H\033[4hX", 0, 52,
     {{0, 51, 'X'}, {0, 52, 'a'}, {1, 0, ' '}}},
    {"InsertModeWraps", "\033[4h\033[1;53HXY", 1, 1, {{0, 52, 'X'}, {1, 0, 'Y'}}},
    {"IlOne", marked + "\033[3;5H\033[L", 2, 4, {{1, 0, 'B'}, {2, 0, ' '}, {3, 0, 'C'}, {22, 0, 'V'}}},
    {"IlTwo", marked + "\033[3;5H\033[2L", 2, 4, {{2, 0, ' '}, {3, 0, ' '}, {4, 0, 'C'}, {22, 0, 'U'}}},
    {"IlLargestBlanksToTheBottom", marked + "\033[3;1H\033[" + maximum + "L", 2, 0,
     {{1, 0, 'B'}, {2, 0, ' '}, {22, 0, ' '}}},
    {"IlOnTheTopRowTurnsTheScreenDown", marked + "\033[L", 0, 0, {{0, 0, ' '}, {1, 0, 'A'}, {22, 0, 'V'}}},
    {"IlInTheRegion", marked + "\033[5;10r\033[6;1H\033[L", 5, 0,
     {{4, 0, 'E'}, {5, 0, ' '}, {6, 0, 'F'}, {9, 0, 'I'}, {10, 0, 'K'}}},
    {"IlAboveTheRegionDoesNothing", marked + "\033[5;10r\033[2;1H\033[L", 1, 0, {{1, 0, 'B'}, {2, 0, 'C'}}},
    {"IlBelowTheRegionDoesNothing", marked + "\033[5;10r\033[12;1H\033[L", 11, 0,
     {{11, 0, 'L'}, {12, 0, 'M'}}},
    {"IlOutsideTheRegionClearsThePendingWrap", "\033[5;10r\033[1;53Hx\033[Ly", 0, 52, {{0, 52, 'y'}, {1, 0, ' '}}},
    {"IlInTheCurrentBackground", marked + "\033[3;1H\033[41m\033[L", 2, 0,
     {{2, 0, ' ', white, consoleRed}, {2, 52, ' ', white, consoleRed}}},
    {"DlOne", marked + "\033[3;5H\033[M", 2, 4, {{1, 0, 'B'}, {2, 0, 'D'}, {21, 0, 'W'}, {22, 0, ' '}}},
    {"DlTwo", marked + "\033[3;1H\033[2M", 2, 0, {{2, 0, 'E'}, {20, 0, 'W'}, {21, 0, ' '}, {22, 0, ' '}}},
    {"DlOnTheTopRowTurnsTheScreenUp", marked + "\033[M", 0, 0, {{0, 0, 'B'}, {21, 0, 'W'}, {22, 0, ' '}}},
    {"DlOnTheLastRow", marked + "\033[23;1H\033[M", 22, 0, {{21, 0, 'V'}, {22, 0, ' '}}},
    {"DlInTheRegion", marked + "\033[5;10r\033[6;1H\033[2M", 5, 0,
     {{4, 0, 'E'}, {5, 0, 'H'}, {7, 0, 'J'}, {8, 0, ' '}, {9, 0, ' '}, {10, 0, 'K'}}},
    {"DlLargestInTheRegion", marked + "\033[5;10r\033[6;1H\033[" + maximum + "M", 5, 0,
     {{4, 0, 'E'}, {5, 0, ' '}, {9, 0, ' '}, {10, 0, 'K'}}},
    {"DlOutsideTheRegionDoesNothing", marked + "\033[5;10r\033[2;1H\033[M", 1, 0, {{1, 0, 'B'}, {2, 0, 'C'}}},
    {"DlOutsideTheRegionClearsThePendingWrap", "\033[5;10r\033[12;53Hx\033[My", 11, 52,
     {{11, 52, 'y'}, {12, 0, ' '}}},
    {"DlInTheCurrentBackground", marked + "\033[3;1H\033[44m\033[M", 2, 0,
     {{2, 0, 'D'}, {22, 0, ' ', white, consoleBlue}}},
};

// GoogleTest reads the table while InitGoogleTest registers the tests, after static
// initialisation, so the strings joined from threeRows and maximum are complete by then.
INSTANTIATE_TEST_SUITE_P(Erase, ConsoleTable, testing::ValuesIn(eraseCases), ConsoleCaseName());

INSTANTIATE_TEST_SUITE_P(Edit, ConsoleTable, testing::ValuesIn(editCases), ConsoleCaseName());

// 53 cells of 6 pixels leave a strip of 2 at the right, which shows the picture: no erase, edit or
// scroll paints it in the erase colour.
struct StripCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and hold just
    // letters, digits and underscores.
    const char* name;
    std::string bytes;
};

// GoogleTest prints a parameter through this operator, found because it shares the struct's
// namespace. Without it a listing or failure would show the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const StripCase& c) { return out << c.name; }

// Counts such as 99 exceed the 53 columns, so those edits run up to the last cell, next to the
// strip. RegionScrolls sends line feeds on the region's bottom row to scroll it up, then ESC M on
// its top row to scroll it down, and last gives the region back the whole screen.
const StripCase stripCases[] = {
    {"EdWhole", "\033[2J"},
    {"EdToTheEnd", "\033[5;5H\033[J"},
    {"EdFromTheStart", "\033[20;5H\033[1J"},
    {"ElEach", "\033[3;53H\033[K\033[4;1H\033[1K\033[5;1H\033[2K"},
    {"EchToTheRowEnd", "\033[6;40H\033[99X"},
    {"IchAndDch", "\033[7;1H\033[99@\033[8;1H\033[99P"},
    {"IlAndDl", "\033[9;1H\033[3L\033[2M"},
    {"RegionScrolls", "\033[3;10r\033[10;1H\n\n\033[3;1H\033M\033[r"},
    {"WholeScreenScrolls", "\033[23;1H\n\n\n\033[H\033M"},
    {"Reset", "\033c"},
    {"Decaln", "\033#8"},
};

class RightStrip : public testing::TestWithParam<StripCase> {};

// Sets up a blue background, makes red the colour to erase with, runs the row's bytes, and then
// looks at the strip alone. What the cells show is left to the tables above.
TEST_P(RightStrip, StaysInTheKeyColour) {
    // bgcolor is a 16-bit colour with blue in its low five bits, so 21 is a plain blue, the one
    // the strip is compared with. It has to differ from the red of SGR 41 for a painted strip to
    // be noticed.
    const char* const blueBackground =
        "[GENERAL]\nvkeyboard=false\nemulation=linux\n[COLORS]\nbgcolor=21\nfgcolor=65535\n";
    setUpTerminal(blueBackground);
    // The red background goes first, as an erase takes the colour that is set when it runs.
    feedConsole("\033[41m" + GetParam().bytes);
    // The cells end at 53 * 6 = 318, so the strip is x 318 and 319, checked over the full height
    // of the text area.
    EXPECT_TRUE(layerAreaIs(318, 0, 2, cellGeometry().textAreaHeight, consoleBlue));
}

INSTANTIATE_TEST_SUITE_P(Strip, RightStrip, testing::ValuesIn(stripCases),
                         [](const testing::TestParamInfo<StripCase>& info) { return info.param.name; });

}  // namespace
