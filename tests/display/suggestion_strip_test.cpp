// The strip of candidates: drawn over the last text row in reverse video, the marked one underlined, over
// the row above while the cursor is on the last one; the model under it never changes, and once it goes
// the row shows as the model has it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/renderer.h"
#include "sessions/shell_output.h"
#include "support/record_invariant.h"
#include "support/test_env.h"

namespace {

constexpr int white = 0xFFFF;
constexpr int black = 0x0000;

class SuggestionStripTest : public testing::Test {
protected:
    void SetUp() override { setUpTerminal("[GENERAL]\nvkeyboard=false\nemulation=linux\n"); }
    void TearDown() override { showSuggestions(testDisplay(), {}, 0); }
    static void feed(const std::string& bytes) {
        interpretShellOutput(sessions().shown(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }
    static int lastRow() { return term().rows() - 1; }
    static std::vector<Cell> modelRow(int row) { return std::vector<Cell>(term().row(row), term().row(row) + term().columns()); }
    static std::string shownText(int row, int column, int length) { return textInRow(row, column, length, white, black); }
};

bool sameCells(const std::vector<Cell>& a, const std::vector<Cell>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Cell)) == 0;
}

TEST_F(SuggestionStripTest, showsOverTheLastRowAndGivesItBack) {
    // The last row holds text of its own; the cursor is on row 1.
    feed("\033[" + std::to_string(lastRow() + 1) + ";1Hbottom text here\033[2;1Hecho zeb");
    drawTerminalChanges(testDisplay());
    const std::vector<Cell> before = modelRow(lastRow());

    showSuggestions(testDisplay(), {"zebrafish-42", "zebra"}, 1);
    EXPECT_TRUE(drawnTerminalChanged(testDisplay()));
    EXPECT_EQ(textInRow(lastRow(), 0, 12, black, white), "zebrafish-42");
    EXPECT_EQ(styledGlyphInCell(lastRow(), 13, black, white, false, true), 'z');
    EXPECT_EQ(styledGlyphInCell(lastRow(), 17, black, white, false, true), 'a');
    // Between and after the candidates the model shows.
    EXPECT_EQ(shownText(lastRow(), 12, 1), "h");
    EXPECT_EQ(shownText(lastRow(), 18, 3), "   ");
    EXPECT_TRUE(sameCells(modelRow(lastRow()), before));
    EXPECT_EQ(firstCellUnlikeModel(testDisplay()), "");
    EXPECT_EQ(suggestionAt(testDisplay(), lastRow(), 0), 0);
    EXPECT_EQ(suggestionAt(testDisplay(), lastRow(), 11), 0);
    EXPECT_EQ(suggestionAt(testDisplay(), lastRow(), 12), -1);
    EXPECT_EQ(suggestionAt(testDisplay(), lastRow(), 17), 1);
    EXPECT_EQ(suggestionAt(testDisplay(), lastRow() - 1, 0), -1);

    // Output under the strip goes into the model; the strip stays drawn over it.
    feed("\033[" + std::to_string(lastRow() + 1) + ";1HBOT\033[2;9H");
    drawTerminalChanges(testDisplay());
    EXPECT_EQ(textInRow(lastRow(), 0, 12, black, white), "zebrafish-42");
    EXPECT_EQ(firstCellUnlikeModel(testDisplay()), "");

    showSuggestions(testDisplay(), {}, 0);
    EXPECT_EQ(shownText(lastRow(), 0, 17), "BOTtom text here ");
    EXPECT_EQ(suggestionAt(testDisplay(), lastRow(), 0), -1);
    EXPECT_EQ(firstCellUnlikeModel(testDisplay()), "");
}

TEST_F(SuggestionStripTest, goesOverTheRowAboveWhileTheCursorIsOnTheLast) {
    feed("above\033[" + std::to_string(lastRow()) + ";1Hrow above\r\necho zeb");
    showSuggestions(testDisplay(), {"zebra"}, 0);
    EXPECT_EQ(shownText(lastRow(), 0, 8), "echo zeb");
    EXPECT_EQ(textInRow(lastRow() - 1, 0, 5, black, white), "?????");  // underlined: no plain glyph
    EXPECT_EQ(styledGlyphInCell(lastRow() - 1, 0, black, white, false, true), 'z');
    EXPECT_EQ(firstCellUnlikeModel(testDisplay()), "");
    // The cursor leaves the last row: the strip moves down and the row above shows again.
    feed("\033[1;1H");
    drawTerminalChanges(testDisplay());
    EXPECT_EQ(shownText(lastRow() - 1, 0, 9), "row above");
    EXPECT_EQ(styledGlyphInCell(lastRow(), 0, black, white, false, true), 'z');
    EXPECT_EQ(firstCellUnlikeModel(testDisplay()), "");
}

TEST_F(SuggestionStripTest, fitsWhatTheRowTakesAndCutsOnlyTheFirst) {
    const int columns = term().columns();
    const std::string longWord(static_cast<std::size_t>(columns + 10), 'q');
    showSuggestions(testDisplay(), {longWord, "qx"}, 0);
    EXPECT_EQ(shownSuggestionCount(testDisplay()), 1);
    EXPECT_EQ(styledGlyphInCell(lastRow(), columns - 1, black, white, false, true), 'q');
    const std::string half(static_cast<std::size_t>(columns / 2), 'w');
    showSuggestions(testDisplay(), {half, half + "w", "wv"}, 0);
    EXPECT_EQ(shownSuggestionCount(testDisplay()), 1 + (columns / 2 + 1 + columns / 2 + 1 <= columns ? 1 : 0));
    EXPECT_EQ(firstCellUnlikeModel(testDisplay()), "");
}

TEST_F(SuggestionStripTest, isNotDrawnOverTheHistoryView) {
    setUpTerminal("[GENERAL]\nvkeyboard=false\nemulation=linux\nscrollback=100\n");
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += "line " + std::to_string(i) + "\r\n";
    feed(lines);
    term().moveViewBack(5);
    showSuggestions(testDisplay(), {"linear"}, 0);
    drawTerminalChanges(testDisplay());
    EXPECT_EQ(suggestionAt(testDisplay(), lastRow(), 0), -1);
    EXPECT_EQ(shownText(lastRow(), 0, 7), "line 35");
}

}  // namespace
