// Screen operations as tables: cursor before, operation, cursor after, rows scrolled; edits cell by cell.
#include <gtest/gtest.h>

#include <vector>

#include "basic/output_interpreter.h"
#include "config/config.h"
#include "display/geometry.h"
#include "display/cursor_bar.h"
#include "display/damage.h"
#include "display/renderer.h"
#include "display/glyph.h"
#include "terminal/screen_ops.h"
#include "display/surfaces.h"
#include "support/colours.h"
#include "support/test_env.h"

namespace {


// 53 x 23 and 80 x 39 cells
const char* const config6x10 = "[GENERAL]\nvkeyboard=false\n[COLORS]\nbgcolor=0\nfgcolor=65535\n";
// Cells 4 pixels wide fill the 320 pixels exactly with 80 columns, so this layout has no strip on
// the right.
const char* const config4x6 = "[GENERAL]\nvkeyboard=false\nterm_size=2\n[COLORS]\nbgcolor=0\nfgcolor=65535\n";

void draw(int row, int column, int code) {
    putGlyph(row, column, code, black, white, false);
}

// One row of the table. The positions are zero-based, while cursorTo, cursorToRow and
// cursorToColumn in the operations take one-based numbers.
struct MoveCase {
    const char* name;
    const char* config;
    int row, column;  // cursor before
    // The lambda calls term() when the test runs, not when the table is built, so it acts on the
    // terminal that setUpTerminal has just prepared.
    void (*operation)();
    int endRow, endColumn;  // cursor after
    // This is limited by the screen: 100 rows down from row 0 counts as 23 scrolled rows at 6x10
    // and 39 at 4x6, since nothing of the old text is left by then.
    int scrolled;           // text rows the layer moved up
    int fill = black;       // term().bgColour during the operation: the colour of rows scrolled in
};

std::ostream& operator<<(std::ostream& out, const MoveCase& c) { return out << c.name; }

// The expected places follow from treating the cursor as one index, row * columns + column.
// Backward 3 from row 4, column 1 is 213 - 3 = 210, which is row 3, column 51. A tab from column
// 50 aims at 56, which is column 3 of the next row. cursorTo row 30 is zero-based row 29, 7 rows
// below the last one, so 7 rows scroll. An index below 0 becomes 0, which is why cursor up on row
// 0 also loses its column.
const MoveCase moveCases[] = {
    {"BackspaceOnCellZeroStays", config6x10, 0, 0, [] { backspace(term()); }, 0, 0, 0},
    {"BackspaceOnColumnZeroGoesToTheRowAbove", config6x10, 3, 0, [] { backspace(term()); }, 2, 52, 0},
    {"CursorUpOnRowZeroClampsToCellZero", config6x10, 0, 5, [] { cursorUp(term(), 1); }, 0, 0, 0},
    {"CursorUpTwoRows", config6x10, 5, 3, [] { cursorUp(term(), 2); }, 3, 3, 0},
    {"LineFeedKeepsTheColumn", config6x10, 4, 7, [] { lineFeed(term()); }, 5, 7, 0},
    {"LineFeedOnTheLastRowScrolls", config6x10, 22, 7, [] { lineFeed(term()); }, 22, 7, 1},
    {"ScrollFillsInTheCurrentBackground", config6x10, 22, 7, [] { lineFeed(term()); }, 22, 7, 1, red},
    {"ForwardFromTheLastCellScrolls", config6x10, 22, 52, [] { cursorForward(term(), 1); }, 22, 0, 1},
    {"BackwardPastColumnZero", config6x10, 4, 1, [] { cursorBackward(term(), 3); }, 3, 51, 0},
    {"CursorDownHundredBlanksTheLayer", config6x10, 0, 4, [] { cursorDown(term(), 100); }, 22, 4, 23},
    {"CursorDownHundredBlanksInTheCurrentBackground", config6x10, 0, 4, [] { cursorDown(term(), 100); }, 22, 4, 23,
     blue},
    {"CursorToZeroZero", config6x10, 5, 5, [] { cursorTo(term(), 0, 0); }, 0, 0, 0},
    {"CursorToOneZero", config6x10, 5, 5, [] { cursorTo(term(), 1, 0); }, 0, 0, 0},
    {"CursorToIsOneBased", config6x10, 0, 0, [] { cursorTo(term(), 5, 10); }, 4, 9, 0},
    {"CursorToPastTheBottomScrolls", config6x10, 0, 0, [] { cursorTo(term(), 30, 1); }, 22, 0, 7},
    {"CursorToColumnZeroGoesToTheRowAbove", config6x10, 3, 10, [] { cursorToColumn(term(), 0); }, 2, 52, 0},
    {"CursorToColumnZeroOnRowZero", config6x10, 0, 10, [] { cursorToColumn(term(), 0); }, 0, 0, 0},
    {"CursorToColumnPastTheRowContinuesBelow", config6x10, 3, 10, [] { cursorToColumn(term(), 60); }, 4, 6, 0},
    {"CursorToRowZeroClamps", config6x10, 3, 10, [] { cursorToRow(term(), 0); }, 0, 0, 0},
    {"CursorToRowKeepsTheColumn", config6x10, 3, 10, [] { cursorToRow(term(), 5); }, 4, 10, 0},
    {"TabFromZero", config6x10, 2, 0, [] { tabForward(term()); }, 2, 8, 0},
    {"TabFromSeven", config6x10, 2, 7, [] { tabForward(term()); }, 2, 8, 0},
    {"TabFromEight", config6x10, 2, 8, [] { tabForward(term()); }, 2, 16, 0},
    {"TabAcrossTheRowEnd", config6x10, 2, 50, [] { tabForward(term()); }, 3, 3, 0},
    {"TabAcrossTheLastRowEndScrolls", config6x10, 22, 50, [] { tabForward(term()); }, 22, 3, 1},
    {"CarriageReturn", config6x10, 4, 30, [] { carriageReturn(term()); }, 4, 0, 0},
    {"LineFeedOnTheLastRowScrolls4x6", config4x6, 38, 79, [] { lineFeed(term()); }, 38, 79, 1},
    {"CursorDownHundredBlanksTheLayer4x6", config4x6, 0, 4, [] { cursorDown(term(), 100); }, 38, 4, 39},
    {"TabToTheRowEnd4x6", config4x6, 1, 77, [] { tabForward(term()); }, 2, 0, 0},
};

class CursorMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(CursorMove, EndsWhereExpectedAfterScrollingTheExpectedRows) {
    const MoveCase& c = GetParam();
    setUpTerminal(c.config);
    for (int r = 0; r < cellGeometry().rows; ++r) draw(r, 0, 33 + r);  // one distinct marker per row
    term().setCursorPos(c.row * cellGeometry().columns + c.column);
    // The colour is set after the markers are drawn, so it can show up only in rows that the
    // operation itself brings in.
    term().bgColour = c.fill;
    c.operation();
    EXPECT_EQ(term().cursorPos() / cellGeometry().columns, c.endRow);
    EXPECT_EQ(term().cursorPos() % cellGeometry().columns, c.endColumn);
    for (int r = 0; r < cellGeometry().rows; ++r) {
        // Row r must show the marker that was scrolled rows further down. With 7 rows scrolled,
        // row 0 shows 40, row 15 shows 55, and rows 16 to 22 are new. The new rows are checked
        // over the full 320 pixels, so here the strip right of the cells has the fill colour too.
        if (r + c.scrolled < cellGeometry().rows)
            EXPECT_EQ(glyphInCell(r, 0, white, black), 33 + r + c.scrolled) << "row " << r;
        else
            EXPECT_TRUE(layerAreaIs(0, r * cellGeometry().charHeight, 320, cellGeometry().charHeight, c.fill))
                << "row " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CursorMove, ::testing::ValuesIn(moveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CursorMoveDisplay, ScrollRecomposesTheWholeTextAreaAndMovesTheBar) {
    setUpTerminal(config6x10);
    draw(22, 0, 'x');
    term().setCursorPos(22 * cellGeometry().columns + 3);
    // Flushing first leaves no older damage that could repaint the area later and hide a missing
    // update from the line feed.
    flushDisplay(testDisplay());
    SDL_Rect textArea{0, 0, 320, static_cast<Uint16>(cellGeometry().textAreaHeight)};
    // The grey is painted straight onto the screen surface, without a damage record. A pixel that
    // the scroll fails to recompose stays grey and differs from the layer in the comparison below.
    SDL_FillRect(surfaces().screenSurface, &textArea, grey);
    lineFeed(term());
    showCursorBar(testDisplay(), drawnTerminal(testDisplay()));
    drawTerminalChanges(testDisplay());
    EXPECT_EQ(testDisplay().cursorBar.shownAt, term().cursorPos());
    // The bar has to go before the comparison, because it is drawn on the screen and not in the
    // layer, so its pixels would differ.
    hideCursorBar(testDisplay(), drawnTerminal(testDisplay()));
    flushDisplay(testDisplay());
    for (int y = 0; y < cellGeometry().textAreaHeight; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(screenPixel(x, y), layerPixel(x, y)) << x << "," << y;
    // The x was drawn on row 22, and the line feed on the last row moved it up by one.
    EXPECT_EQ(glyphInCell(21, 0, white, black), 'x');
}

// Content of cell (r, j) before an edit: a glyph that tells row and column apart.
int original(int r, int j) { return 33 + (j + r) % 90; }

// One cell to look at after the edit. {4, 7, 4, 5} says that row 4, column 7 now shows what row 4,
// column 5 held before. When fromRow is -1, fromColumn is not used.
struct Spot {
    int row, column;
    int fromRow, fromColumn;  // the original cell it shows; fromRow -1: blank in term().bgColour
};

struct EditCase {
    const char* name;
    const char* config;
    int row, column;  // the cursor, which does not move
    void (*operation)();
    std::vector<Spot> spots;
};

std::ostream& operator<<(std::ostream& out, const EditCase& c) { return out << c.name; }

// With the cursor in column 5 of 53, 48 cells are left in the row. Inserting 2 moves column 5 to 7
// and column 50 to 52, and the old columns 51 and 52 drop out. Deleting 2 moves column 7 to 5 and
// column 52 to 50, and blanks 51 and 52. Counts above 48 act like 48, and the spots in row 5 show
// that nothing spills into the next row. insertLine blanks the whole cursor row, whatever the
// column, and pushes the rows below down by one.
const std::vector<EditCase> editCases = {
    {"InsertTwo", config6x10, 4, 5, [] { insertCells(term(), 2); },
     {{4, 4, 4, 4}, {4, 5, -1, 0}, {4, 6, -1, 0}, {4, 7, 4, 5}, {4, 52, 4, 50}, {5, 5, 5, 5}, {3, 5, 3, 5}}},
    {"InsertTheRestOfTheRow", config6x10, 4, 5, [] { insertCells(term(), 48); },
     {{4, 4, 4, 4}, {4, 5, -1, 0}, {4, 30, -1, 0}, {4, 52, -1, 0}, {5, 5, 5, 5}}},
    {"InsertBeyondTheRestOfTheRow", config6x10, 4, 5, [] { insertCells(term(), 100); },
     {{4, 4, 4, 4}, {4, 5, -1, 0}, {4, 52, -1, 0}, {5, 0, 5, 0}, {5, 5, 5, 5}}},
    {"InsertZero", config6x10, 4, 5, [] { insertCells(term(), 0); }, {{4, 5, 4, 5}, {4, 52, 4, 52}}},
    {"InsertNegativeCountsAsZero", config6x10, 4, 5, [] { insertCells(term(), -3); },
     {{4, 2, 4, 2}, {4, 5, 4, 5}, {4, 52, 4, 52}, {5, 0, 5, 0}}},
    {"InsertAtTheLastColumn", config6x10, 4, 52, [] { insertCells(term(), 1); },
     {{4, 51, 4, 51}, {4, 52, -1, 0}, {5, 0, 5, 0}}},
    {"DeleteTwo", config6x10, 4, 5, [] { deleteCells(term(), 2); },
     {{4, 4, 4, 4}, {4, 5, 4, 7}, {4, 50, 4, 52}, {4, 51, -1, 0}, {4, 52, -1, 0}, {5, 5, 5, 5}}},
    {"DeleteTheRestOfTheRow", config6x10, 4, 5, [] { deleteCells(term(), 48); },
     {{4, 4, 4, 4}, {4, 5, -1, 0}, {4, 52, -1, 0}, {5, 5, 5, 5}}},
    {"DeleteBeyondTheRestOfTheRow", config6x10, 4, 5, [] { deleteCells(term(), 100); },
     {{4, 4, 4, 4}, {4, 5, -1, 0}, {4, 52, -1, 0}, {5, 0, 5, 0}}},
    {"DeleteZero", config6x10, 4, 5, [] { deleteCells(term(), 0); }, {{4, 5, 4, 5}, {4, 52, 4, 52}}},
    {"DeleteNegativeCountsAsZero", config6x10, 4, 5, [] { deleteCells(term(), -3); },
     {{4, 5, 4, 5}, {4, 52, 4, 52}, {3, 52, 3, 52}, {5, 0, 5, 0}}},
    {"EraseToLineEnd", config6x10, 4, 5, [] { eraseToLineEnd(term()); },
     {{4, 4, 4, 4}, {4, 5, -1, 0}, {4, 52, -1, 0}, {5, 0, 5, 0}}},
    {"EraseToScreenEnd", config6x10, 4, 5, [] { eraseToScreenEnd(term()); },
     {{3, 52, 3, 52}, {4, 4, 4, 4}, {4, 5, -1, 0}, {5, 0, -1, 0}, {22, 52, -1, 0}}},
    {"InsertLine", config6x10, 4, 5, [] { insertLine(term()); },
     {{3, 0, 3, 0}, {4, 0, -1, 0}, {4, 52, -1, 0}, {5, 0, 4, 0}, {22, 10, 21, 10}}},
    {"InsertLineOnTheLastRow", config6x10, 22, 5, [] { insertLine(term()); },
     {{21, 0, 21, 0}, {22, 0, -1, 0}, {22, 52, -1, 0}}},
    {"InsertThreeAtTheRowEnd4x6", config4x6, 10, 77, [] { insertCells(term(), 3); },
     {{10, 76, 10, 76}, {10, 77, -1, 0}, {10, 79, -1, 0}, {11, 0, 11, 0}}},
    {"DeleteOne4x6", config4x6, 10, 0, [] { deleteCells(term(), 1); },
     {{10, 0, 10, 1}, {10, 78, 10, 79}, {10, 79, -1, 0}, {9, 79, 9, 79}}},
    {"InsertLine4x6", config4x6, 37, 0, [] { insertLine(term()); },
     {{36, 3, 36, 3}, {37, 3, -1, 0}, {38, 3, 37, 3}}},
    {"EraseToScreenEndFromColumnZero4x6", config4x6, 10, 0, [] { eraseToScreenEnd(term()); },
     {{9, 79, 9, 79}, {10, 0, -1, 0}, {10, 63, -1, 0}, {10, 64, -1, 0}, {10, 79, -1, 0}, {38, 79, -1, 0}}},
    {"EraseToLineEnd4x6", config4x6, 10, 70, [] { eraseToLineEnd(term()); },
     {{10, 69, 10, 69}, {10, 70, -1, 0}, {10, 79, -1, 0}, {11, 0, 11, 0}}},
};

class Edit : public ::testing::TestWithParam<EditCase> {};

TEST_P(Edit, ChangesTheCellsFillsInBgColourAndRecomposesTheRow) {
    const EditCase& c = GetParam();
    setUpTerminal(c.config);
    // Each cell is filled, not just the ones listed as spots, so a cell taken from a wrong column
    // or left blank shows up. The codes run from 33 to 122, which leaves out the space that marks
    // a blank.
    for (int r = 0; r < cellGeometry().rows; ++r)
        for (int j = 0; j < cellGeometry().columns; ++j) draw(r, j, original(r, j));
    term().setCursorPos(c.row * cellGeometry().columns + c.column);
    flushDisplay(testDisplay());
    const CellGeometry& cells = cellGeometry();
    // The rectangle runs from the cursor's cell to the right edge of the screen, one row high. For
    // the cursor at row 4, column 5 at 6x10 it starts at x 30, y 40 and is 290 wide.
    SDL_Rect restOfRow{static_cast<Sint16>(c.column * cells.charWidth), static_cast<Sint16>(c.row * cells.charHeight),
                       static_cast<Uint16>(320 - c.column * cells.charWidth), static_cast<Uint16>(cells.charHeight)};
    // As in the scroll test, grey on the screen surface alone exposes pixels that the edit does
    // not recompose. The flush above must come first, or its own redraw would cover the grey.
    SDL_FillRect(surfaces().screenSurface, &restOfRow, grey);
    // Blue differs from the black behind the text, so a cell the edit blanked can be told from one
    // that merely looks empty.
    term().bgColour = blue;

    c.operation();

    EXPECT_EQ(term().cursorPos(), c.row * cellGeometry().columns + c.column);
    for (const Spot& spot : c.spots) {
        const bool blank = spot.fromRow < 0;
        // A blank is expected as a space on blue, a moved cell as its old glyph on black. That
        // also shows that moved cells keep their own background and do not take the current one.
        EXPECT_EQ(glyphInCell(spot.row, spot.column, white, blank ? blue : black),
                  blank ? ' ' : original(spot.fromRow, spot.fromColumn))
            << "cell " << spot.row << "," << spot.column;
    }
    hideCursorBar(testDisplay(), drawnTerminal(testDisplay()));
    flushDisplay(testDisplay());
    // The comparison covers the cursor's row from the cursor to the last column. The operations
    // that also change rows below are checked there through their spots in the layer.
    for (int x = c.column * cellGeometry().charWidth; x < cellGeometry().columns * cellGeometry().charWidth; ++x)
        for (int y = c.row * cellGeometry().charHeight; y < (c.row + 1) * cellGeometry().charHeight; ++y)
            ASSERT_EQ(screenPixel(x, y), layerPixel(x, y)) << "screen not recomposed at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Table, Edit, ::testing::ValuesIn(editCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A chunk hides the bar and shows it where its last move left it: an insertion of cells hides it until
// the next move, an insertion of a line shows it, a carriage return alone places it nowhere.
TEST(Edit, OperationsLeaveTheCursorBarAsTheyShould) {
    setUpTerminal(config6x10);
    term().setCursorPos(10);
    // Each sequence is interpreted as its own chunk and drawn before the next, so shownAt reflects
    // that one chunk. The cursor stays at 10 until the carriage return.
    shownBasic().interpret(term(), "\033[@", 3);
    drawTerminalChanges(testDisplay());
    EXPECT_EQ(testDisplay().cursorBar.shownAt, -1);  // shown again by the next move or blink
    shownBasic().interpret(term(), "\033[L", 3);
    drawTerminalChanges(testDisplay());
    EXPECT_EQ(testDisplay().cursorBar.shownAt, 10);
    shownBasic().interpret(term(), "\r", 1);
    drawTerminalChanges(testDisplay());
    // The cursor itself has moved to column 0 even though the bar is not shown there yet.
    EXPECT_EQ(term().cursorPos(), 0);
    EXPECT_EQ(testDisplay().cursorBar.shownAt, -1);
}

}  // namespace

namespace {

// Scrolling turns the layer's ring instead of moving it; the edits must still see rows in screen order.
TEST(Ring, EditsAfterScrollsKeepEveryRowInItsPlace) {
    // The terminal is set up once, outside the loop, so the turns add up: the second pass starts
    // from a ring already turned by 5 and turns it by 17 more.
    setUpTerminal(config6x10);
    for (int turn : {5, 17}) {
        for (int r = 0; r < cellGeometry().rows; ++r) draw(r, 0, 'A' + r);
        term().setCursorPos((cellGeometry().rows - 1) * cellGeometry().columns);
        for (int i = 0; i < turn; ++i) lineFeed(term());
        // After turn line feeds, row r shows the letter that was turn rows below. The rows brought
        // in at the bottom have no letter, so the loop stops before them.
        for (int r = 0; r < cellGeometry().rows - turn; ++r) EXPECT_EQ(glyphInCell(r, 0, white, black), 'A' + r + turn);
        // Fresh letters in column 1 give the edits a known text in the turned ring, independent of
        // what scrolled in column 0.
        for (int r = 0; r < cellGeometry().rows; ++r) draw(r, 1, 'a' + r);
        term().setCursorPos(3 * cellGeometry().columns);
        insertLine(term());
        term().setCursorPos(10 * cellGeometry().columns);
        insertCells(term(), 1);
        for (int r = 0; r < cellGeometry().rows; ++r) {
            // The line inserted at row 3 leaves rows 0 to 2 in place, blanks row 3 and moves the
            // others down by one. The cell then inserted at the start of row 10 moves its letter
            // from column 1 to 2. Row 10 thus shows 'a' + 9 in column 2.
            const int shown = r < 3 ? r : r == 3 ? -1 : r - 1;
            const int column = r == 10 ? 2 : 1;
            EXPECT_EQ(glyphInCell(r, column, white, black), shown < 0 ? ' ' : 'a' + shown) << "row " << r;
        }
        flushDisplay(testDisplay());
        for (int y = 0; y < cellGeometry().textAreaHeight; ++y)
            for (int x = 0; x < 318; ++x) ASSERT_EQ(screenPixel(x, y), layerPixel(x, y)) << x << "," << y;
    }
}

}  // namespace
