// A wide character written on the last column, from a recorded stream (scripts/record-console-streams:
// cat of two long names at 53 columns): the Linux console draws its glyph there and its blank right half
// at the start of the next row, so what follows sits one column later than where xterm would put it.
// libvterm, like xterm, moves the character whole to the next row and leaves the last column untouched;
// the console's layout holds here, which is why the differential test does not replay this stream.
// A reflow to another width and back keeps the character whole instead, as it has no console rule to follow.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "console/parser.h"
#include "console/resize.h"
#include "console/state.h"
#include "terminal/terminal.h"

namespace {

constexpr int foreground = 0xFFFF;
constexpr int background = 0x0000;

std::string recordedStream() {
    std::ifstream file(std::string(ZARNAK_SOURCE_DIR) + "/tests/console/streams/cat-wide-last-column.bin",
                       std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

const int noPalette[paletteSize] = {};

// A 53 x 20 console screen after the recorded stream, with the console's interpreter that read it.
struct ConsoleScreen {
    ConsoleScreen() {
        t.consoleEmulation = true;
        resetConsoleState(console, t);
        const std::string stream = recordedStream();
        EXPECT_FALSE(stream.empty()) << "cat-wide-last-column.bin is missing";
        parseConsoleOutput(console, t, reinterpret_cast<const unsigned char*>(stream.data()), stream.size());
    }
    Terminal t{Geometry{53, 20}, foreground, background, 100};
    ConsoleInterpreter console{noPalette};
};

struct ExpectedCell {
    int row, column;
    char32_t code;
    CellHalf half;
};

const ExpectedCell consoleCells[] = {
    {0, 51, U'x', CellHalf::whole},     {0, 52, U'一', CellHalf::wideLeft}, {1, 0, U' ', CellHalf::wideRight},
    {1, 1, U'二', CellHalf::wideLeft},  {1, 2, U' ', CellHalf::wideRight}, {1, 3, U' ', CellHalf::whole},
    {1, 4, U'e', CellHalf::whole},      {1, 6, U'd', CellHalf::whole},     {2, 0, U'|', CellHalf::whole},
    {2, 51, U'a', CellHalf::whole},     {2, 52, U'日', CellHalf::wideLeft}, {3, 0, U' ', CellHalf::wideRight},
    {3, 1, U'本', CellHalf::wideLeft},  {3, 13, U'前', CellHalf::wideLeft}, {3, 15, U'.', CellHalf::whole},
    {3, 18, U't', CellHalf::whole},     {3, 19, U' ', CellHalf::whole},
};

void expectCells(const Terminal& t, const ExpectedCell* cells, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        const ExpectedCell& e = cells[k];
        const Cell& cell = t.row(e.row)[e.column];
        EXPECT_EQ(cell.code, static_cast<std::uint32_t>(e.code)) << "row " << e.row << " column " << e.column;
        EXPECT_EQ(cell.half, static_cast<std::uint32_t>(e.half)) << "row " << e.row << " column " << e.column;
    }
}

TEST(WideCharacterAtTheLastColumn, ShowsThereWithItsBlankHalfStartingTheNextRow) {
    const ConsoleScreen screen;
    const Terminal& t = screen.t;
    expectCells(t, consoleCells, std::size(consoleCells));
    EXPECT_TRUE(t.wrapped(0));
    EXPECT_FALSE(t.wrapped(1));
    EXPECT_TRUE(t.wrapped(2));
    EXPECT_EQ(t.cursorRow, 4);
    EXPECT_EQ(t.cursorColumn, 0);
}

TEST(WideCharacterAtTheLastColumn, JoinsWholeInAReflowAndMovesWholeOnTheWayBack) {
    ConsoleScreen screen;
    Terminal& t = screen.t;
    resizeConsoleScreen(screen.console, t, Geometry{80, 34});
    const ExpectedCell joined[] = {
        {0, 51, U'x', CellHalf::whole},    {0, 52, U'一', CellHalf::wideLeft}, {0, 53, U' ', CellHalf::wideRight},
        {0, 54, U'二', CellHalf::wideLeft}, {0, 57, U'e', CellHalf::whole},     {1, 52, U'日', CellHalf::wideLeft},
        {1, 53, U' ', CellHalf::wideRight}, {1, 54, U'本', CellHalf::wideLeft}, {1, 71, U't', CellHalf::whole},
    };
    expectCells(t, joined, std::size(joined));
    EXPECT_FALSE(t.wrapped(0));
    EXPECT_FALSE(t.wrapped(1));

    resizeConsoleScreen(screen.console, t, Geometry{53, 20});
    const ExpectedCell whole[] = {
        {0, 51, U'x', CellHalf::whole},    {0, 52, U' ', CellHalf::whole},     {1, 0, U'一', CellHalf::wideLeft},
        {1, 1, U' ', CellHalf::wideRight}, {1, 2, U'二', CellHalf::wideLeft}, {1, 5, U'e', CellHalf::whole},
        {2, 52, U' ', CellHalf::whole},    {3, 0, U'日', CellHalf::wideLeft},  {3, 2, U'本', CellHalf::wideLeft},
    };
    expectCells(t, whole, std::size(whole));
    EXPECT_TRUE(t.row(0)[52].pad) << "the last column a pad, no text";
    EXPECT_TRUE(t.wrapped(0));
    EXPECT_TRUE(t.wrapped(2));
    EXPECT_EQ(t.cursorRow, 4);
    EXPECT_EQ(t.cursorColumn, 0);
}

}  // namespace
