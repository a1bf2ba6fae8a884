// The output interpreter as a table of byte strings and the cursor, colours and cells they leave.
#include "basic/output_interpreter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config.h"
#include "display/geometry.h"
#include "display/cursor_bar.h"
#include "display/damage.h"
#include "terminal/screen_ops.h"
#include "display/surfaces.h"
#include "support/colours.h"
#include "support/screen_feed.h"
#include "support/test_env.h"

namespace {

using namespace std::string_literals;

// Feeds byte strings to the basic output interpreter and compares what they leave with a table. A
// row runs twice: on the terminal that setUpTerminal prepares, where cells are read back as
// glyphs, and on ScreenFeed models, where the string cut into pieces must end like the uncut one.
// The two tests after the table cover a sequence left open between chunks and output that arrives
// while there are no surfaces to draw on.
constexpr int W = 0xFFFF;  // default foreground
constexpr int K = 0x0000;  // default background, the colour key

// The table's numbers depend on this size: the last cell is row 22, column 52, index 22 * 53 + 52
// = 1218, which a sequence addresses as 23;53. The colours equal W and K, the defaults of the
// table.
const char* const config = "[GENERAL]\nvkeyboard=false\n[COLORS]\nbgcolor=0\nfgcolor=65535\n";  // 53 x 23

// Rows and columns count from 0. The default colours are W and K whatever colours the case ends
// with, so a cell drawn otherwise has to name its own, as the x of BoldIsIgnoredRedIsTaken does.
struct Cell {
    int row, column, code;
    int fg = W, bg = K;  // the colours of its set and clear bits
};

// The cursor is zero-based while the sequences count from 1: \033[5;10H is expected at 4, 9.
// Reverse video does not swap fg and bg here: SevenTurnsReverseOn still ends with W and K, and
// only its cell lists them exchanged.
struct Case {
    const char* name;
    std::string bytes;
    int row, column;  // cursor after
    int fg = W, bg = K;
    bool reverse = false;
    std::vector<Cell> cells = {};
};

// GoogleTest prints the parameter of a failed case through this operator; without it the message
// would hold a dump of the object's bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

// Too large even for an unsigned 64-bit integer, so a wider accumulator alone would not pass; the
// value has to stop at 2147483647. It stands before cases, which copies it during initialisation.
const std::string huge = "99999999999999999999";

// Cursor moves work on one index, row * 53 + column. ZeroColumnGoesToTheRowAbove starts in row 2:
// 2 * 53 + 0 - 1 = 105, which is row 1, column 52. Moves past the end finish in row 22 with the
// column of the unbounded index, but moves past the top stop at cell 0: SixDigitsDown keeps column
// 6, SixDigitsUp loses it. DEL blanks the cell before the cursor, if there is one, and the cell
// under it, then ends one further on: DelOnColumnZeroErasesTheRowAbove starts at 159, blanks 158
// and 159 and ends at 160.
const std::vector<Case> cases = {
    // Text and control characters
    {"PrintableText", "AB", 0, 2, W, K, false, {{0, 0, 'A'}, {0, 1, 'B'}}},
    {"LastColumnWrapsAtOnce", "\033[1;53Hxy", 1, 1, W, K, false, {{0, 52, 'x'}, {1, 0, 'y'}}},
    {"LastCellScrolls", "\033[23;53Hz", 22, 0, W, K, false, {{21, 52, 'z'}, {22, 52, ' '}}},
    {"RunEndingInTheLastCell", "\033[1;50Habcd", 1, 0, W, K, false, {{0, 49, 'a'}, {0, 52, 'd'}, {1, 0, ' '}}},
    {"RunGoesOnOnTheNextRow", "\033[1;51Habcde", 1, 2, W, K, false, {{0, 52, 'c'}, {1, 0, 'd'}, {1, 1, 'e'}}},
    {"RunEndingInTheLastCellScrolls", "\033[23;50Habcd\033[22;1Hx", 21, 1, W, K, false,
     {{21, 49, 'a'}, {21, 52, 'd'}, {21, 0, 'x'}, {22, 52, ' '}}},
    {"ControlCharacters", "abc\b\t\r\a", 0, 0, W, K, false, {{0, 2, 'c'}}},
    {"TabFromColumnTwo", "ab\t", 0, 8},
    {"LineFeedKeepsTheColumn", "ab\ncd", 1, 4, W, K, false, {{1, 2, 'c'}, {1, 0, ' '}}},
    {"NulDrawsGlyphZero", "\0"s, 0, 1, W, K, false, {{0, 0, 0}}},
    {"ControlsAndHighBytesDraw", "\x01\x1f\xe9", 0, 3, W, K, false, {{0, 0, 1}, {0, 1, 31}, {0, 2, 233}}},
    // Cursor positioning
    {"OneParameterHIsIgnored", "ab\033[5H", 0, 2},
    {"TwoParameterHIsOneBased", "\033[5;10H", 4, 9},
    {"HWithoutParameterGoesHome", "ab\033[H", 0, 0},
    {"ZeroMovesNothing", "\033[3;5H\033[0A\033[0C", 2, 4},
    {"ZeroColumnGoesToTheRowAbove", "\033[3;5H\033[0G", 1, 52},
    {"MovesWithParameters", "\033[10;10H\033[2A\033[3B\033[4C\033[5D\033[7G\033[4d", 3, 6},
    {"MovesWithoutParameter", "\033[3;3H\033[A\033[B\033[B\033[C", 3, 3},
    {"DWithoutParameterMovesOneLeft", "abc\033[D", 0, 2},
    {"SaveAndRestore", "\033[3;4H\0337\033[H\0338", 2, 3},
    {"RestoreBeforeSaveGoesHome", "ab\0338", 0, 0},
    // Parameters: exact up to 2^31-1, as accumulated in a signed 32-bit int, and saturated beyond.
    {"HugeParameterSaturates", "\033[3;5H\033[" + huge + "B", 22, 4},
    {"HugeSecondParameterSaturates", "\033[2;" + huge + "H", 22, 19},  // as 2147483647: 53 + 2147483646 cells
    {"FiveDigitsForward", "\033[12345C", 22, 49},                        // 12345 = 232 rows and 49 cells
    {"FiveDigitsToColumn", "\033[12345G", 22, 48},
    {"SixDigitsUp", "\033[20;7H\033[100000A", 0, 0},
    {"SixDigitsDown", "\033[1;7H\033[100000B", 22, 6},
    {"LargestForward", "\033[2147483647C", 22, 20},                     // 2147483647 mod 53 = 20
    {"BeyondTheLargestIsTheLargest", "\033[2147483648C", 22, 20},
    {"LargestBack", "\033[23;53H\033[2147483647D", 0, 0},
    {"LargestUp", "\033[23;53H\033[2147483647A", 0, 0},
    {"LargestDown", "\033[1;8H\033[2147483647B", 22, 7},
    {"LargestToColumn", "\033[3;1H\033[2147483647G", 22, 19},
    {"LargestToRow", "\033[1;8H\033[2147483647d", 22, 7},
    {"LargestRowAndColumn", "\033[2147483647;2147483647H", 22, 19},  // (2147483646 x 54) mod 53 = 19
    // Colours and reverse video
    {"BoldIsIgnoredRedIsTaken", "\033[1;31mx", 0, 1, red, K, false, {{0, 0, 'x', red, K}}},
    {"SevenTurnsReverseOn", "\033[7mx", 0, 1, W, K, true, {{0, 0, 'x', K, W}}},
    {"ResetThenSevenLeavesReverseOff", "\033[7m\033[31;41m\033[0;7m", 0, 0, W, K, false},
    {"SevenInTheTwoParameterForm", "\033[7;31m", 0, 0, red, K, false},
    {"EmptySgrChangesNothing", "\033[31;44m\033[m", 0, 0, red, blue},
    {"EmptySecondParameterResets", "\033[31;m", 0, 0, W, K},
    {"ThirdParameterEndsTheSequence", "\033[1;2;3m", 0, 2, W, K, false, {{0, 0, '3'}, {0, 1, 'm'}}},
    {"UnrecognisedSgrsHaveNoEffect", "\033[31m\033[27m\033[38m\033[1m\033[5m", 0, 0, red},
    {"ResetAfterAnUnrecognisedSgr", "\033[31m\033[27m\033[0m", 0, 0, W, K},
    {"ColourTable", "\033[33;46m\033[35m", 0, 0, magenta, cyan},
    {"BackgroundAndBack", "\033[42mx\033[44;49my", 0, 2, W, K, false, {{0, 0, 'x', W, green}, {0, 1, 'y'}}},
    {"DefaultForeground", "\033[33m\033[39m", 0, 0, W, K},
    {"YellowOnBlue", "\033[33;44mx", 0, 1, yellow, blue, false, {{0, 0, 'x', yellow, blue}}},
    // Sequences that end early or have no effect
    {"EscEscBracketA", "\033[3;1H\033\033[A", 2, 2, W, K, false, {{2, 0, '['}, {2, 1, 'A'}}},
    {"LineFeedInsideASequenceIsLost", "\033[3;1H\033[\nA", 2, 1, W, K, false, {{2, 0, 'A'}}},
    {"IntermediateByteEndsTheSequence", "\033(B", 0, 1, W, K, false, {{0, 0, 'B'}}},
    {"SemicolonFirstEndsTheSequence", "\033[;5H", 0, 2, W, K, false, {{0, 0, '5'}, {0, 1, 'H'}}},
    {"PrivateModesHaveNoEffect", "ab\033[?25l\033[?1049h\033[?c\033[?x", 0, 2, W, K, false, {{0, 2, ' '}}},
    {"ModesAndRegionsHaveNoEffect", "ab\033[4h\033[4l\033[1;20r", 0, 2, W, K, false, {{0, 2, ' '}}},
    {"UnknownFinalByteIsConsumed", "\033[5z\033[Zq", 0, 1, W, K, false, {{0, 0, 'q'}}},
    // Erasing, inserting and deleting
    {"EraseLine", "abc\033[1;2H\033[K", 0, 1, W, K, false, {{0, 0, 'a'}, {0, 1, ' '}, {0, 2, ' '}}},
    {"EraseLineOneDoesNothing", "abc\033[1;2H\033[1K", 0, 1, W, K, false, {{0, 1, 'b'}, {0, 2, 'c'}}},
    {"EraseScreen", "abc\033[2;1Hdef\033[1;3H\033[J", 0, 2, W, K, false,
     {{0, 1, 'b'}, {0, 2, ' '}, {1, 0, ' '}}},
    {"EraseScreenTwo", "abc\033[1;2H\033[2J", 0, 1, W, K, false, {{0, 0, 'a'}, {0, 1, ' '}, {0, 2, ' '}}},
    {"EraseScreenOneDoesNothing", "abc\033[1;2H\033[1J", 0, 1, W, K, false, {{0, 1, 'b'}, {0, 2, 'c'}}},
    {"EraseInTheCurrentBackground", "abc\033[1;2H\033[41m\033[K", 0, 1, W, red, false,
     {{0, 0, 'a'}, {0, 1, ' ', W, red}, {0, 52, ' ', W, red}}},
    {"ZeroDeletesAndInsertsNothing", "\033[3;1Habc\033[3;2H\033[0P\033[0@", 2, 1, W, K, false,
     {{2, 0, 'a'}, {2, 1, 'b'}, {2, 2, 'c'}}},
    {"DeleteTwoThenInsertOne", "abcdef\033[1;2H\033[2P\033[@", 0, 1, W, K, false,
     {{0, 0, 'a'}, {0, 1, ' '}, {0, 2, 'd'}, {0, 3, 'e'}, {0, 4, 'f'}, {0, 5, ' '}}},
    {"DeleteOneThenInsertTwo", "abcdef\033[1;2H\033[P\033[2@", 0, 1, W, K, false,
     {{0, 0, 'a'}, {0, 1, ' '}, {0, 2, ' '}, {0, 3, 'c'}, {0, 6, 'f'}}},
    {"HugeInsertBlanksTheRestOfTheRow", "abcdefgh\033[1;3H\033[" + huge + "@", 0, 2, W, K, false,
     {{0, 1, 'b'}, {0, 2, ' '}, {0, 7, ' '}}},
    {"HugeDeleteBlanksTheRestOfTheRow", "abcdefgh\033[2;1Hz\033[1;3H\033[" + huge + "P", 0, 2, W, K, false,
     {{0, 1, 'b'}, {0, 2, ' '}, {0, 7, ' '}, {1, 0, 'z'}}},
    {"InsertLine", "ab\033[2;1Hcd\033[1;1H\033[L", 0, 0, W, K, false,
     {{0, 0, ' '}, {0, 1, ' '}, {1, 0, 'a'}, {1, 1, 'b'}, {2, 0, 'c'}, {2, 1, 'd'}}},
    // DEL
    {"DelOnColumnTen", "\033[3;1Habcdefghijk\033[3;11H\x7f", 2, 11, W, K, false,
     {{2, 8, 'i'}, {2, 9, ' '}, {2, 10, ' '}}},
    {"DelWithReverseVideo", "\033[3;1Habcdefghijk\033[3;11H\033[7m\x7f", 2, 11, W, K, true,
     {{2, 8, 'i'}, {2, 9, ' ', W, K}, {2, 10, ' ', K, W}}},
    {"DelOnColumnZeroErasesTheRowAbove", "\033[4;1Hq\033[3;52Hyz\x7f", 3, 1, W, K, false,
     {{2, 51, 'y'}, {2, 52, ' '}, {3, 0, ' '}}},
    {"DelOnCellZero", "\033[1;2Hq\033[23;52Hw\033[H\x7f", 0, 1, W, K, false,
     {{0, 0, ' '}, {0, 1, 'q'}, {22, 51, 'w'}}},
};

// The explicit length lets a NUL inside the string reach the interpreter, as NulDrawsGlyphZero
// needs.
void feed(const std::string& bytes) { shownBasic().interpret(term(), bytes.data(), bytes.size()); }

class Interpret : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { setUpTerminal(config); }
};

TEST_P(Interpret, LeavesCursorColoursAndCells) {
    const Case& c = GetParam();
    feed(c.bytes);
    // cursorPos() is a single index over the cells: with 53 columns, 221 is row 221 / 53 = 4 and
    // column 221 % 53 = 9.
    EXPECT_EQ(term().cursorPos() / cellGeometry().columns, c.row);
    EXPECT_EQ(term().cursorPos() % cellGeometry().columns, c.column);
    EXPECT_EQ(term().fgColour, c.fg);
    EXPECT_EQ(term().bgColour, c.bg);
    EXPECT_EQ(term().reverseVideo, c.reverse);
    // A row of the table has to end outside a sequence, with the parser back in its start state;
    // strings that stop inside one belong in InterpretAcrossChunks.
    EXPECT_FALSE(shownBasic().inEscape);
    EXPECT_EQ(shownBasic().escState, EscStart);
    for (const Cell& cell : c.cells)
        EXPECT_EQ(glyphInCell(cell.row, cell.column, cell.fg, cell.bg), cell.code)
            << "cell " << cell.row << "," << cell.column;
}

// Everything a chunk of output can leave behind, at the model's level: the cells, cursor, colours and
// reverse video, and the open sequence.
struct Outcome {
    std::vector<unsigned long long> model;
    // The open sequence is compared too because the screen cannot show it: \033[ and \033[3 both
    // draw nothing, yet the same next bytes continue them differently.
    bool escape;
    EscState state;
    bool operator==(const Outcome& o) const { return model == o.model && escape == o.escape && state == o.state; }
};

// Each call starts a new model, so the pieces of one call share a parser state and separate calls
// share nothing. Outcomes are compared only with each other, so the model's size need not be that
// of the table.
Outcome outcomeOf(const std::vector<std::string>& pieces) {
    ScreenFeed screen(ScreenFeed::Reader::basic);
    for (const std::string& piece : pieces) screen.feed(piece);
    return Outcome{screen.snapshot(), screen.basic().inEscape, screen.basic().escState};
}

TEST_P(Interpret, SameResultWhenSplitAtAnyByte) {
    const std::string& bytes = GetParam().bytes;
    const Outcome whole = outcomeOf({bytes});
    // Neither piece is ever empty: \033[31m is cut after bytes 1 to 4, and a one-byte row skips
    // the loop.
    for (std::size_t split = 1; split < bytes.size(); ++split)
        EXPECT_TRUE(outcomeOf({bytes.substr(0, split), bytes.substr(split)}) == whole) << "split after byte " << split;
    // Cutting at every boundary at once finds state that survives one chunk end but not several:
    // the parameter of \033[12345C is built up over five chunks.
    std::vector<std::string> bytewise;
    for (char b : bytes) bytewise.push_back(std::string(1, b));
    EXPECT_TRUE(outcomeOf(bytewise) == whole) << "one byte at a time";
}

// The case name becomes part of the test name, so GoogleTest needs it unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, Interpret, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InterpretAcrossChunks, OpenSequenceWaitsForTheNextChunk) {
    ScreenFeed screen(ScreenFeed::Reader::basic);
    screen.feed("\033[3");
    EXPECT_TRUE(screen.basic().inEscape);
    EXPECT_EQ(screen.basic().escState, CsiFirst);
    EXPECT_EQ(screen.terminal().fgColour, W);
    // Continues the digit from the first chunk: 3 * 10 + 1 = 31, red. A parser that forgot the
    // open sequence would draw 1m as text.
    screen.feed("1m");
    EXPECT_FALSE(screen.basic().inEscape);
    EXPECT_EQ(screen.terminal().fgColour, red);
}

TEST(InterpretWithoutSurfaces, KeepsCursorAndEscapeStateAndDrawsNothing) {
    setUpTerminal(config);
    withoutSurfaces([] {
        // Scrolls, writes, changes colour, erases, inserts and deletes cells, inserts a line,
        // sends DEL and stops inside a sequence, so all of these run without surfaces.
        feed("\033[23;1H\nSyncing\033[31m\033[2;3Hab\033[K\033[@\033[P\033[L\x7f\033[3");
        showCursorBar(testDisplay(), drawnTerminal(testDisplay()));
    });
    const int cursor = term().cursorPos();
    const bool escape = shownBasic().inEscape;
    // The move goes to 1, 2 and ab on to 1, 4; erasing, inserting and deleting leave the cursor
    // there, and DEL adds one: 53 + 5 = 58.
    EXPECT_EQ(cursor, 1 * cellGeometry().columns + 5);
    EXPECT_TRUE(escape);
    EXPECT_EQ(term().fgColour, red);
    // A bar that could not be drawn must not be recorded as shown.
    EXPECT_EQ(testDisplay().cursorBar.shownAt, -1);
    EXPECT_TRUE(undrawnLayerAreaIs(0, 0, 320, cellGeometry().textAreaHeight, K));
}

}  // namespace
