// What enters the history: byte streams fed to either interpreter, in both fonts, with and without the
// keyboard's rows; then the rows kept, newest last, read back from the terminal's history. And the key's
// values.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/config.h"
#include "display/geometry.h"
#include "sessions/shell_output.h"
#include "support/colours.h"
#include "support/test_env.h"

namespace {

std::string lines(int first, int last) {
    std::string text;
    for (int i = first; i <= last; ++i) text += "L" + std::to_string(i) + "\r\n";
    return text;
}

int screenRows() { return cellGeometry().rows; }
int screenColumns() { return cellGeometry().columns; }

std::string toLastRow() { return "\033[" + std::to_string(screenRows()) + ";1H"; }

// The text of a kept row, its trailing blanks left out.
std::string textOf(const HistoryRow& row) {
    std::string text;
    for (int k = 0; k < row.width; ++k) text += static_cast<char>(row.cells[k].code);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::vector<std::string> keptRows() {
    std::vector<std::string> kept;
    for (int back = term().history.rowCount(); back >= 1; --back) kept.push_back(textOf(term().history.row(back)));
    return kept;
}

std::vector<std::string> numbered(int first, int last) {
    std::vector<std::string> texts;
    for (int i = first; i <= last; ++i) texts.push_back("L" + std::to_string(i));
    return texts;
}

struct EntryCase {
    const char* name;
    bool console;                                  // emulation=linux, else the basic interpreter
    std::function<std::string()> bytes;            // made for the geometry set up
    std::function<std::vector<std::string>()> kept;  // the history after, oldest first
    int limit = 1000;
};

std::ostream& operator<<(std::ostream& out, const EntryCase& c) { return out << c.name; }

const std::vector<std::string> none;
const std::vector<std::string> topRow = {"T"};

const EntryCase entryCases[] = {
    {"BasicLineFeedsAtTheBottom", false, [] { return lines(1, screenRows() + 3); }, [] { return numbered(1, 4); }},
    {"BasicWrapAtTheBottom", false, [] { return "T" + toLastRow() + std::string(screenColumns(), 'w') + "z"; },
     [] { return topRow; }},
    {"BasicClearKeepsNothing", false, [] { return "T\r\nU\033[H\033[J"; }, [] { return none; }},
    {"BasicLimitDropsTheOldest", false, [] { return lines(1, screenRows() + 9); }, [] { return numbered(6, 10); }, 5},
    {"ConsoleLineFeedsAtTheBottom", true, [] { return lines(1, screenRows() + 3); }, [] { return numbered(1, 4); }},
    {"ConsoleIndex", true, [] { return "T" + toLastRow() + "\033D"; }, [] { return topRow; }},
    {"ConsoleNextLine", true, [] { return "T" + toLastRow() + "\033E"; }, [] { return topRow; }},
    {"ConsoleWrapAtTheBottom", true, [] { return "T" + toLastRow() + std::string(screenColumns(), 'w') + "z"; },
     [] { return topRow; }},
    // A DL on the top row turns the whole screen like a scroll, but deletes: the row is gone, not kept.
    {"ConsoleDeleteLineOnTheTopRowKeepsNothing", true, [] { return "T\033[H\033[M"; }, [] { return none; }},
    {"ConsoleDeleteLinesOfTheWholeScreenKeepNothing", true,
     [] { return lines(1, screenRows() - 1) + "\033[H\033[" + std::to_string(screenRows()) + "M"; },
     [] { return none; }},
    {"ConsoleSmallerRegionKeepsNothing", true, [] { return "T\033[1;5r\033[5;1H\n\n\n"; }, [] { return none; }},
    {"ConsoleRegionOfTheWholeScreen", true,
     [] { return "T\033[1;" + std::to_string(screenRows()) + "r" + toLastRow() + "\n"; }, [] { return topRow; }},
    {"ConsoleReverseIndexKeepsNothing", true, [] { return "T\033[H\033M\033[L"; }, [] { return none; }},
    {"ConsoleEraseAndResetKeepNothing", true, [] { return "T\r\nU\033[2J\033[1J\033[KV\033c"; },
     [] { return none; }},
    {"ConsoleEraseWithHistoryEmptiesIt", true, [] { return lines(1, screenRows() + 3) + "\033[3J"; },
     [] { return none; }},
    {"ConsoleEraseOfTheScreenKeepsIt", true, [] { return lines(1, screenRows() + 1) + "\033[2J"; },
     [] { return numbered(1, 2); }},
    {"ConsoleLimitDropsTheOldest", true, [] { return lines(1, screenRows() + 9); }, [] { return numbered(6, 10); }, 5},
};

struct Layout {
    const char* name;
    const char* general;
};

const Layout geometries[] = {
    {"Font6x10Keyboard", "vkeyboard=true\nterm_size=1\n"},
    {"Font6x10", "vkeyboard=false\nterm_size=1\n"},
    {"Font4x6Keyboard", "vkeyboard=true\nterm_size=2\n"},
    {"Font4x6", "vkeyboard=false\nterm_size=2\n"},
};

class HistoryEntry : public testing::TestWithParam<std::tuple<Layout, EntryCase>> {};

TEST_P(HistoryEntry, keepsTheRowsThatLeftTheTopOfTheWholeTextArea) {
    const auto& [geometry, c] = GetParam();
    setUpTerminal(std::string("[GENERAL]\n") + geometry.general + (c.console ? "emulation=linux\n" : "") +
                  "scrollback=" + std::to_string(c.limit) + "\n");
    const std::string bytes = c.bytes();
    interpretShellOutput(sessions().shown(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    EXPECT_EQ(keptRows(), c.kept());
}

INSTANTIATE_TEST_SUITE_P(Streams, HistoryEntry, testing::Combine(testing::ValuesIn(geometries), testing::ValuesIn(entryCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

TEST(HistoryEntryRendition, aKeptRowHoldsItsColoursAndStyleAsDrawn) {
    setUpTerminal("[GENERAL]\nemulation=linux\nvkeyboard=false\nscrollback=10\n");
    const std::string bytes = "\033[31;44mR\033[0;1;4mB\033[0;7mV\033[0m" + toLastRow() + "\n";
    interpretShellOutput(sessions().shown(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    ASSERT_EQ(term().history.rowCount(), 1);
    const Cell redOnBlue = term().history.row(1).cells[0];
    const Cell bold = term().history.row(1).cells[1];
    const Cell reversed = term().history.row(1).cells[2];
    EXPECT_EQ(redOnBlue.code, 'R');
    EXPECT_EQ(redOnBlue.fg, consoleRed);
    EXPECT_EQ(redOnBlue.bg, consoleBlue);
    EXPECT_TRUE((bold.style & styleBold) && (bold.style & styleUnderline) && !(bold.style & styleReverse));
    // The console hands the drawing its colours already swapped.
    EXPECT_FALSE(reversed.style & (styleReverse | styleBold));
    EXPECT_EQ(reversed.fg, black);
    EXPECT_EQ(reversed.bg, white);
}

struct KeptCell {
    int back;    // rows before the end, 1 the newest
    int column;  // from the row's end when negative, -1 the last
    unsigned char code;
    int fg;
    int bg;
};

// The console with a history fed bytes, then line feeds at the bottom that push rowsKept rows into it;
// each cell as kept.
void expectKeptCells(const std::string& bytes, int rowsKept, const std::vector<KeptCell>& cells) {
    setUpTerminal("[GENERAL]\nemulation=linux\nvkeyboard=false\nscrollback=10\n");
    const std::string all = bytes + toLastRow() + std::string(rowsKept, '\n');
    interpretShellOutput(sessions().shown(), reinterpret_cast<const unsigned char*>(all.data()), all.size());
    ASSERT_EQ(term().history.rowCount(), rowsKept);
    for (const KeptCell& e : cells) {
        const int column = e.column < 0 ? screenColumns() + e.column : e.column;
        const Cell cell = term().history.row(e.back).cells[column];
        const std::string where = "row " + std::to_string(e.back) + " column " + std::to_string(column);
        EXPECT_EQ(cell.code, e.code) << where;
        EXPECT_EQ(cell.fg, e.fg) << where;
        EXPECT_EQ(cell.bg, e.bg) << where;
    }
}

// Erases to the row's end and glyphs drawn past them: every cell keeps the colour it was last given,
// whether the erase or the glyph came last, and so do cells an insertion moved. A blank is drawn in its
// background colour on itself.
TEST(HistoryEntryRendition, aKeptRowHoldsTheColoursOfItsErasesAsDrawn) {
    // After the insertion at column 1: a, a red blank, b, c, blue blanks, x at 7, blue blanks, red ones.
    expectKeptCells("abc\033[44m\033[K\033[1;7Hx\033[41m\033[1;10H\033[K\033[1;2H\033[1@\033[0m", 1,
                    {{1, 0, 'a', white, black}, {1, 1, ' ', consoleRed, consoleRed}, {1, 2, 'b', white, black},
                     {1, 3, 'c', white, black}, {1, 4, ' ', consoleBlue, consoleBlue},
                     {1, 7, 'x', white, consoleBlue}, {1, 8, ' ', consoleBlue, consoleBlue},
                     {1, 9, ' ', consoleBlue, consoleBlue}, {1, 10, ' ', consoleRed, consoleRed},
                     {1, -1, ' ', consoleRed, consoleRed}});
}

// A row drawn in one pen and then partly in others: each cell keeps the pen it was last drawn in.
TEST(HistoryEntryRendition, aKeptRowOfOnePenHoldsThePensDrawnOverItLater) {
    expectKeptCells("abcdef\r\033[32mABCDEFGH\033[1;3H\033[31mq\033[0m\033[2;1Hlonger\r\033[33mab\033[0m", 2,
                    {{2, 0, 'A', consoleGreen, black}, {2, 1, 'B', consoleGreen, black},
                     {2, 2, 'q', consoleRed, black}, {2, 3, 'D', consoleGreen, black},
                     {2, 7, 'H', consoleGreen, black}, {2, 8, ' ', black, black},
                     {1, 0, 'a', consoleBrown, black}, {1, 1, 'b', consoleBrown, black},
                     {1, 2, 'n', white, black}, {1, 5, 'r', white, black}});
}

TEST(HistoryWithoutTheKey, nothingIsKept) {
    setUpTerminal("[GENERAL]\nvkeyboard=false\n");
    const std::string bytes = lines(1, 40);
    interpretShellOutput(sessions().shown(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    EXPECT_EQ(term().history.rowCount(), 0);
    EXPECT_EQ(term().history.bytes(), 0);
}

TEST(ScrollbackValue, countsRowsWithinTheLimits) {
    const struct {
        const char* value;
        int rowsKept;
    } cases[] = {{nullptr, 0}, {"", 0},         {"0", 0},       {"-5", 0},       {"abc", 0},
                 {"12abc", 0}, {"1", 1},        {"1000", 1000}, {"10000", 10000}, {"10001", 10000},
                 {"99999999999999999999999", 10000}};
    for (const auto& c : cases) EXPECT_EQ(scrollbackRowsOf(c.value), c.rowsKept) << (c.value ? c.value : "absent");
}

}  // namespace
