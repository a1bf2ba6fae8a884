// The console's row and cell operations: rows of a region scrolled up and down (band by band, through a
// turned ring, or by turning the ring for the whole text area), spans of cells and rows erased in a colour.
#include <gtest/gtest.h>

#include <vector>

#include "config/config.h"
#include "display/geometry.h"
#include "display/damage.h"
#include "display/glyph.h"
#include "terminal/screen_ops.h"
#include "display/surfaces.h"
#include "support/colours.h"
#include "support/test_env.h"

namespace {

// With cells 6 pixels wide the 53 columns take 318 of the 320 pixels, so a strip of 2 pixels is
// left on the right, which several tests below check separately.
const char* const config6x10 = "[GENERAL]\nvkeyboard=false\n[COLORS]\nbgcolor=0\nfgcolor=65535\n";  // 53 x 23
const char* const config4x6 = "[GENERAL]\nvkeyboard=false\nterm_size=2\n[COLORS]\nbgcolor=0\nfgcolor=65535\n";

// Column 0 of row r gets code 33 + r, so a row can be recognised wherever it ends up. putGlyph
// takes the background before the foreground, glyphInCell the other way round.
void markRows() {
    for (int r = 0; r < cellGeometry().rows; ++r)
        putGlyph(r, 0, 33 + r, black, white, false);
}

// Turns the ring by turn rows, as that many line feeds at the bottom would, then marks every row.
void startTurned(const char* config, int turn) {
    setUpTerminal(config);
    // The cursor must be on the last row, because a line feed higher up moves the cursor and
    // scrolls nothing. The markers are written after the turning, so row r shows 33 + r whatever
    // the turn was.
    term().setCursorPos((cellGeometry().rows - 1) * cellGeometry().columns);
    for (int i = 0; i < turn; ++i) lineFeed(term());
    markRows();
}

void drawRowOfX(int row) {
    for (int j = 0; j < cellGeometry().columns; ++j)
        putGlyph(row, j, 'x', black, white, false);
}

// Both first and last belong to the region. Two rows up in rows 2 to 5 gives {4, 5, -1, -1}: row 2
// shows the old row 4, row 3 the old row 5, and rows 4 and 5 are blank.
struct ScrollCase {
    const char* name;
    bool up;
    int first, last, count;
    std::vector<int> shown;  // per row from first to last: the row whose marker it shows, -1 blank
};

std::ostream& operator<<(std::ostream& out, const ScrollCase& c) { return out << c.name; }

// The row numbers fit the 23 rows of config6x10. The count 2147483647 would overflow an int if it
// were added to a row number before being limited to the region.
const ScrollCase scrollCases[] = {
    {"UpOne", true, 2, 5, 1, {3, 4, 5, -1}},
    {"UpTwo", true, 2, 5, 2, {4, 5, -1, -1}},
    {"UpAll", true, 2, 5, 4, {-1, -1, -1, -1}},
    {"UpMoreThanAll", true, 2, 5, 2147483647, {-1, -1, -1, -1}},
    {"DownOne", false, 2, 5, 1, {-1, 2, 3, 4}},
    {"DownThree", false, 2, 5, 3, {-1, -1, -1, 2}},
    {"DownMoreThanAll", false, 2, 5, 99, {-1, -1, -1, -1}},
    {"UpToTheLastRow", true, 10, 22, 3, {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, -1, -1, -1}},
    {"DownFromTheTopRow", false, 0, 3, 1, {-1, 0, 1, 2}},
    {"OneRow", true, 7, 7, 1, {-1}},
};

class RegionScroll : public testing::TestWithParam<ScrollCase> {};

TEST_P(RegionScroll, MovesOnlyTheRegionsRowsInEveryTurnOfTheRing) {
    const ScrollCase& c = GetParam();
    for (int turn : {0, 1, 7, 22}) {
        startTurned(config6x10, turn);
        if (c.up)
            scrollRowsUp(term(), c.first, c.last, c.count, red);
        else
            scrollRowsDown(term(), c.first, c.last, c.count, red);
        for (int r = 0; r < cellGeometry().rows; ++r) {
            // A row outside the region must still show its own marker. In UpToTheLastRow, row 12
            // looks up shown[2], which is 15, and must therefore hold code 48.
            const int shown = r < c.first || r > c.last ? r : c.shown[r - c.first];
            // A freed row takes the colour in its cells; the strip right of them keeps the key colour.
            if (shown < 0)
                EXPECT_TRUE(layerAreaIs(0, r * cellGeometry().charHeight, 318, cellGeometry().charHeight, red) &&
                            layerAreaIs(318, r * cellGeometry().charHeight, 2, cellGeometry().charHeight, black))
                    << "turn " << turn << " row " << r;
            else
                EXPECT_EQ(glyphInCell(r, 0, white, black), 33 + shown) << "turn " << turn << " row " << r;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RegionScroll, testing::ValuesIn(scrollCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first flush clears out damage left by the set-up, so the second one pushes what the
// operation alone caused. A plain function pointer takes only lambdas without captures, which is
// why the operations reach the terminal through term().
std::vector<SDL_Rect> pushedBy(void (*operation)()) {
    flushDisplay(testDisplay());
    operation();
    flushDisplay(testDisplay());
    int count = 0;
    const SDL_Rect* rects = lastFlushRects(testDisplay(), count);
    return std::vector<SDL_Rect>(rects, rects + count);
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

TEST(RegionScrollDamage, TheWholeTextAreaTurnsTheRingAndPushesItOnce) {
    setUpTerminal(config6x10);
    markRows();
    // The address of the row's cells is kept, not their content: if the rows were copied instead
    // of the ring turned, row 0 would show the right text at a different address.
    const Cell* const twoAboveTheBottom = term().row(cellGeometry().rows - 2);
    const std::vector<SDL_Rect> pushed = pushedBy([] { scrollRowsDown(term(), 0, cellGeometry().rows - 1, 2, black); });
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_TRUE(sameRect(pushed[0], SDL_Rect{0, 0, 320, static_cast<Uint16>(cellGeometry().textAreaHeight)}));
    EXPECT_EQ(term().row(0), twoAboveTheBottom);  // the ring turned back two rows
    EXPECT_EQ(glyphInCell(2, 0, white, black), 33);
}

TEST(RegionScrollDamage, APartOfTheScreenPushesOnlyItsRows) {
    setUpTerminal(config6x10);
    markRows();
    const Cell* const topRow = term().row(0);
    const std::vector<SDL_Rect> pushed = pushedBy([] { scrollRowsUp(term(), 3, 8, 1, black); });
    ASSERT_EQ(pushed.size(), 1u);
    // Rows 3 to 8 are six rows of 10 pixels, hence y 30 and height 60 across the full width.
    EXPECT_TRUE(sameRect(pushed[0], SDL_Rect{0, 30, 320, 60}));
    EXPECT_EQ(term().row(0), topRow);  // the ring did not turn
}

TEST(RegionScroll, RowsBeyondTheScreenAreClipped) {
    setUpTerminal(config4x6);
    markRows();
    // Clipped to rows 0 to 38, this is a scroll of the whole screen by one, so row 0 shows the
    // marker of row 1, which is 34.
    scrollRowsUp(term(), -5, 100, 1, blue);
    EXPECT_EQ(glyphInCell(0, 0, white, black), 34);
    EXPECT_TRUE(layerAreaIs(0, (cellGeometry().rows - 1) * cellGeometry().charHeight, 320, cellGeometry().charHeight,
                            blue));
    // None of these three calls may change anything: the first region starts below the last row,
    // the second ends before it starts, and the third has a count of 0. Row 5 therefore keeps 39,
    // the marker of row 6 that the first scroll brought there.
    scrollRowsDown(term(), 40, 100, 1, red);
    scrollRowsUp(term(), 5, 4, 1, red);
    scrollRowsUp(term(), 5, 9, 0, red);
    EXPECT_EQ(glyphInCell(5, 0, white, black), 39);
}

TEST(EraseCellSpan, FillsTheCellsInTheColourWithOneDamageRecord) {
    setUpTerminal(config6x10);
    markRows();
    drawRowOfX(4);
    const std::vector<SDL_Rect> pushed = pushedBy([] { eraseCellSpan(term(), 4, 10, 20, green); });
    ASSERT_EQ(pushed.size(), 1u);
    // Column 10 starts at pixel 60 and 20 cells are 120 pixels wide, so columns 10 to 29 are
    // erased and their neighbours 9 and 30 keep their x.
    EXPECT_TRUE(sameRect(pushed[0], SDL_Rect{60, 40, 120, 10}));
    EXPECT_EQ(glyphInCell(4, 9, white, black), 'x');
    EXPECT_TRUE(layerAreaIs(60, 40, 120, 10, green));
    EXPECT_EQ(glyphInCell(4, 30, white, black), 'x');
}

TEST(EraseCellSpan, IsClippedToTheRow) {
    setUpTerminal(config6x10);
    drawRowOfX(4);
    // Five cells from column -3 leave columns 0 and 1 after clipping, which is 12 pixels. From
    // column 50 the huge count leaves columns 50 to 52, pixels 300 to 317. Rows 99 and -1 do not
    // exist and are ignored.
    eraseCellSpan(term(), 4, -3, 5, blue);
    eraseCellSpan(term(), 4, 50, 2147483647, blue);
    eraseCellSpan(term(), 99, 0, 10, blue);
    eraseCellSpan(term(), -1, 0, 10, blue);
    EXPECT_TRUE(layerAreaIs(0, 40, 12, 10, blue));
    EXPECT_EQ(glyphInCell(4, 2, white, black), 'x');
    EXPECT_EQ(glyphInCell(4, 49, white, black), 'x');
    EXPECT_TRUE(layerAreaIs(300, 40, 18, 10, blue));
    EXPECT_TRUE(layerAreaIs(0, 0, 320, 40, black));
}

TEST(EraseRows, WholeRowsInTheColourAndTheWholeAreaAsOneRecord) {
    startTurned(config6x10, 5);
    eraseRows(term(), 2, 3, magenta);
    EXPECT_EQ(glyphInCell(1, 0, white, black), 34);
    EXPECT_TRUE(layerAreaIs(0, 20, 318, 20, magenta));
    EXPECT_TRUE(layerAreaIs(318, 0, 2, cellGeometry().textAreaHeight, black)) << "the strip right of the cells";
    EXPECT_EQ(glyphInCell(4, 0, white, black), 37);
    const std::vector<SDL_Rect> pushed = pushedBy([] { eraseRows(term(), -4, 99, cyan); });
    ASSERT_EQ(pushed.size(), 1u);
    // The pushed rectangle spans all 320 pixels, although the erased cells end at 318 and the
    // strip stays black.
    EXPECT_TRUE(sameRect(pushed[0], SDL_Rect{0, 0, 320, static_cast<Uint16>(cellGeometry().textAreaHeight)}));
    EXPECT_TRUE(layerAreaIs(0, 0, 318, cellGeometry().textAreaHeight, cyan));
    EXPECT_TRUE(layerAreaIs(318, 0, 2, cellGeometry().textAreaHeight, black));
}

}  // namespace
