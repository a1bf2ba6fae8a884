// A terminal's lines laid out again at a new width, on a table of small screens: the rows of the
// history and the screen after the resize as text with their wrap flags, the cursor on its character,
// the history's limit, and the pens that travel with the cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <ostream>
#include <string>
#include <vector>

#include "support/heap_in_use.h"
#include "terminal/char_width.h"
#include "terminal/screen_ops.h"
#include "terminal/terminal.h"

namespace {

constexpr std::uint16_t ink = 0xFFFF;
constexpr std::uint16_t paper = 0x0841;  // the default background, so a blank never written is known
constexpr std::uint16_t red = 0xF800;

// A row as written or as expected: its text (a wide character takes two cells, '|' an empty cell left
// where a wide character did not fit) and whether it wrapped into the next.
struct Row {
    std::u32string text;
    bool wrapped = false;
};

Row wrapped(std::u32string text) { return Row{std::move(text), true}; }
Row ended(std::u32string text) { return Row{std::move(text), false}; }

Pen inkOf(char32_t code) { return Pen{static_cast<std::uint16_t>(code & 0xFFFF), paper, styleUnderline}; }

// Writes a row's text from column 0 on, each character in a pen of its own, wide ones as their two halves.
void writeRow(Terminal& t, int r, const Row& row) {
    int column = 0;
    for (char32_t code : row.text) {
        const Pen pen = inkOf(code);
        if (column >= t.columns()) break;
        if (code == U'|') {
            const char32_t space = U' ';
            putCells(t, r, column, &space, 1, Pen{paper, paper, 0});
            t.row(r)[column++].pad = 1;
            continue;
        }
        putCells(t, r, column, &code, 1, pen);
        if (charCellWidth(code) == 2 && column + 1 < t.columns()) {
            t.row(r)[column].half = static_cast<std::uint32_t>(CellHalf::wideLeft);
            const char32_t space = U' ';
            putCells(t, r, column + 1, &space, 1, pen);
            t.row(r)[column + 1].half = static_cast<std::uint32_t>(CellHalf::wideRight);
            column += 2;
            continue;
        }
        ++column;
    }
    t.wrapped(r) = row.wrapped;
}

// The rows written from the top; once the screen is full each next row scrolls it, into the history.
Terminal terminalWith(Geometry geometry, int historyLimit, const std::vector<Row>& rows) {
    Terminal t(geometry, ink, paper, historyLimit);
    int r = 0;
    for (const Row& row : rows) {
        if (r == geometry.rows) {
            scrollRowsUp(t, 0, geometry.rows - 1, 1, paper);
            r = geometry.rows - 1;
        }
        writeRow(t, r++, row);
    }
    t.cursorRow = std::max(r - 1, 0);
    return t;
}

// A row's text as writeRow takes it, the blanks at its end left out.
Row rowOf(const Cell* cells, int width, bool wrappedRow) {
    Row row{U"", wrappedRow};
    for (int c = 0; c < width; ++c) {
        if (cells[c].half == static_cast<std::uint32_t>(CellHalf::wideRight)) continue;
        row.text += cells[c].pad ? U'|' : static_cast<char32_t>(cells[c].code);
    }
    while (!row.text.empty() && row.text.back() == U' ') row.text.pop_back();
    return row;
}

std::string utf8(const std::u32string& text) {
    std::string out;
    for (char32_t code : text) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

std::string shown(const std::vector<Row>& rows) {
    std::string out;
    for (const Row& row : rows) out += "[" + utf8(row.text) + (row.wrapped ? "]+ " : "] ");
    return out;
}

std::vector<Row> historyRows(const Terminal& t) {
    std::vector<Row> rows;
    for (int back = t.history.rowCount(); back >= 1; --back) {
        const HistoryRow kept = t.history.row(back);
        rows.push_back(rowOf(kept.cells, kept.width, kept.wrapped));
    }
    return rows;
}

// The screen's rows down to the last one with text or a wrap flag.
std::vector<Row> screenRows(const Terminal& t) {
    std::vector<Row> rows;
    for (int r = 0; r < t.rows(); ++r) rows.push_back(rowOf(t.row(r), t.columns(), t.wrapped(r)));
    while (!rows.empty() && rows.back().text.empty() && !rows.back().wrapped) rows.pop_back();
    return rows;
}

struct ReflowCase {
    const char* name;
    Geometry from;
    Geometry to;
    int historyLimit;
    std::vector<Row> written;
    int cursorRow;  // on the screen before, as the last row written leaves it unless set
    int cursorColumn;
    std::vector<Row> history;  // expected after
    std::vector<Row> screen;
    int expectedRow;
    int expectedColumn;
};

std::ostream& operator<<(std::ostream& out, const ReflowCase& c) { return out << c.name; }

const Geometry wide8{8, 4};
const Geometry narrow5{5, 4};
const Geometry narrow5short{5, 3};

const ReflowCase reflowCases[] = {
    {"AShortLineStays", wide8, narrow5, 10, {ended(U"ab")}, 0, 2, {}, {ended(U"ab")}, 0, 2},
    {"ALineOfExactlyTheWidthWraps", wide8, narrow5, 10, {ended(U"abcdefgh"), ended(U"$")}, 1, 1, {},
     {wrapped(U"abcde"), ended(U"fgh"), ended(U"$")}, 2, 1},
    {"ALineLongerThanBothWidthsIsCutAnew", wide8, narrow5, 10, {wrapped(U"abcdefgh"), ended(U"ijklm")}, 1, 5, {},
     {wrapped(U"abcde"), wrapped(U"fghij"), ended(U"klm")}, 2, 3},
    {"WrappedRowsRejoinWhenTheyFit", narrow5, wide8, 10, {wrapped(U"abcde"), ended(U"fgh"), ended(U"$")}, 2, 1, {},
     {ended(U"abcdefgh"), ended(U"$")}, 1, 1},
    {"RowsNotWrappedStayApart", narrow5, wide8, 10, {ended(U"abcde"), ended(U"fgh")}, 1, 3, {},
     {ended(U"abcde"), ended(U"fgh")}, 1, 3},
    {"BlanksNeverWrittenAreNoText", wide8, narrow5, 10, {ended(U"ab  c"), ended(U"d")}, 1, 1, {},
     {ended(U"ab  c"), ended(U"d")}, 1, 1},
    {"AWideCharacterAtTheBreakMovesWhole", wide8, narrow5, 10, {ended(U"abcd一xy")}, 0, 7, {},
     {wrapped(U"abcd|"), ended(U"一xy")}, 1, 3},
    {"APadIsNoTextWhenTheLineRejoins", narrow5, wide8, 10, {wrapped(U"abcd|"), ended(U"一xy")}, 1, 3, {},
     {ended(U"abcd一xy")}, 0, 7},
    {"TheCursorStaysOnItsCharacterInAWrappedLine", wide8, narrow5, 10, {wrapped(U"abcdefgh"), ended(U"ijk")}, 1, 1,
     {}, {wrapped(U"abcde"), wrapped(U"fghij"), ended(U"k")}, 1, 4},
    {"TheCursorPastTheTextKeepsItsDistance", wide8, narrow5, 10, {ended(U"ab")}, 0, 6, {}, {wrapped(U"ab")}, 1, 1},
    {"RowsBelowTheNewScreenGoIntoTheHistory", wide8, narrow5short, 10,
     {ended(U"1"), ended(U"2"), ended(U"3"), ended(U"4")}, 3, 1, {ended(U"1")},
     {ended(U"2"), ended(U"3"), ended(U"4")}, 2, 1},
    {"TheHistoryAndTheScreenAreOneText", wide8, narrow5, 10,
     {wrapped(U"abcdefgh"), ended(U"ij"), ended(U"klmnopq"), ended(U"r"), ended(U"$")}, 3, 1,
     {wrapped(U"abcde"), ended(U"fghij")}, {wrapped(U"klmno"), ended(U"pq"), ended(U"r"), ended(U"$")}, 3, 1},
    {"AFullHistoryKeepsItsLimitTheOldestGoing", wide8, narrow5, 2,
     {ended(U"abcdefg"), ended(U"hijklmn"), ended(U"o"), ended(U"p"), ended(U"q"), ended(U"$")}, 3, 1,
     {wrapped(U"hijkl"), ended(U"mn")}, {ended(U"o"), ended(U"p"), ended(U"q"), ended(U"$")}, 3, 1},
};

class Reflow : public ::testing::TestWithParam<ReflowCase> {};

TEST_P(Reflow, LaysEachLineAgainAtTheNewWidth) {
    const ReflowCase& k = GetParam();
    Terminal t = terminalWith(k.from, k.historyLimit, k.written);
    t.cursorRow = k.cursorRow;
    t.cursorColumn = k.cursorColumn;
    const bool onText = k.cursorColumn < t.columns() && t.row(k.cursorRow)[k.cursorColumn].code != U' ';
    const std::uint32_t under = t.row(k.cursorRow)[k.cursorColumn].code;
    t.resize(k.to);
    ASSERT_EQ(t.columns(), k.to.columns);
    ASSERT_EQ(t.rows(), k.to.rows);
    EXPECT_EQ(shown(historyRows(t)), shown(k.history));
    EXPECT_EQ(shown(screenRows(t)), shown(k.screen));
    EXPECT_EQ(t.cursorRow, k.expectedRow);
    EXPECT_EQ(t.cursorColumn, k.expectedColumn);
    if (onText) {
        EXPECT_EQ(t.row(t.cursorRow)[t.cursorColumn].code, under) << "the cursor's character";
    }
    EXPECT_LE(t.history.rowCount(), k.historyLimit);
}

INSTANTIATE_TEST_SUITE_P(Lines, Reflow, ::testing::ValuesIn(reflowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every cell of the text keeps its pen, a wide character's two halves theirs; cells written in colour
// past the text count as text, and the new cells are blank in the default colours.
TEST(ReflowPens, TravelWithTheirCells) {
    Terminal t = terminalWith(wide8, 10, {ended(U"ab一cd")});
    const char32_t space = U' ';
    putCells(t, 0, 6, &space, 1, Pen{ink, red, 0});
    t.cursorRow = 1;
    t.resize(narrow5);
    ASSERT_EQ(shown(screenRows(t)), shown({wrapped(U"ab一c"), ended(U"d")}));
    const std::u32string codes = U"ab一 c";
    for (int c = 0; c < 5; ++c) {
        const Cell& cell = t.row(0)[c];
        const Pen expected = inkOf(c == 3 ? U'一' : codes[c]);
        EXPECT_EQ(cell.pen(), expected) << "column " << c;
    }
    EXPECT_EQ(t.row(0)[2].half, static_cast<std::uint32_t>(CellHalf::wideLeft));
    EXPECT_EQ(t.row(0)[3].half, static_cast<std::uint32_t>(CellHalf::wideRight));
    EXPECT_EQ(t.row(1)[0].pen(), inkOf(U'd'));
    EXPECT_EQ(t.row(1)[1].pen(), (Pen{ink, red, 0})) << "a blank written in colour is text";
    for (int c = 2; c < 5; ++c) EXPECT_EQ(t.row(1)[c].pen(), (Pen{paper, paper, 0})) << "column " << c;
}

// Blanks erased in another foreground are never written all the same, however they follow the text:
// the line ends at its last character and stays one row.
TEST(ReflowPens, BlanksOfAnyForegroundEndTheText) {
    const char32_t space = U' ';
    for (int split : {3, 5, 7, 8}) {
        Terminal t = terminalWith(wide8, 10, {ended(U"abc")});
        for (int c = 3; c < split; ++c) putCells(t, 0, c, &space, 1, Pen{ink, paper, 0});
        t.cursorRow = 1;
        t.resize(narrow5);
        EXPECT_EQ(shown(screenRows(t)), shown({ended(U"abc")})) << "foreground blanks up to column " << split;
        EXPECT_EQ(t.cursorRow, 1) << "foreground blanks up to column " << split;
    }
}

// The console draws a wide character at the last column there, its right half at the next row's start:
// laid out again, the two halves join.
TEST(ReflowWide, ACharacterSplitAcrossRowsJoinsWhole) {
    Terminal t = terminalWith(wide8, 10, {wrapped(U"abcdefg"), ended(U" x")});
    const char32_t wide = U'一';
    const char32_t space = U' ';
    putCells(t, 0, 7, &wide, 1, inkOf(wide));
    t.row(0)[7].half = static_cast<std::uint32_t>(CellHalf::wideLeft);
    putCells(t, 1, 0, &space, 1, inkOf(wide));
    t.row(1)[0].half = static_cast<std::uint32_t>(CellHalf::wideRight);
    t.cursorColumn = 1;
    t.resize(narrow5);
    EXPECT_EQ(shown(screenRows(t)), shown({wrapped(U"abcde"), ended(U"fg一x")}));
    EXPECT_EQ(t.row(1)[2].half, static_cast<std::uint32_t>(CellHalf::wideLeft));
    EXPECT_EQ(t.row(1)[3].half, static_cast<std::uint32_t>(CellHalf::wideRight));
    EXPECT_EQ(t.cursorRow, 1);
    EXPECT_EQ(t.cursorColumn, 4) << "on the x, as it was";
}

// Lines as a program writes them at a width: cut at the row's end, a wide character that does not fit
// moved whole to the next row.
std::vector<Row> rowsOfLines(const std::vector<std::u32string>& lines, int width) {
    std::vector<Row> rows;
    for (const std::u32string& line : lines) {
        Row row;
        int used = 0;
        for (char32_t code : line) {
            const int cells = charCellWidth(code);
            if (used + cells > width) {
                if (used < width) row.text += U'|';
                row.wrapped = true;
                rows.push_back(row);
                row = Row{};
                used = 0;
            }
            row.text += code;
            used += cells;
        }
        rows.push_back(row);
    }
    return rows;
}

// A switch and back is the identity for lines written, from either width and height: every row of the
// history and of the screen, its flags and cells, and the cursor.
TEST(ReflowRoundTrip, GivesBackEveryRowAndTheCursor) {
    const std::vector<std::u32string> lines = {U"total 3", U"drwxr-xr-x 2 bin", U"abcdefgh", U"一二三",
                                               U"x一二三四", U"", U"abcdefghij", U"$ ls"};
    const struct {
        Geometry from;
        Geometry to;
    } switches[] = {{wide8, narrow5}, {narrow5, wide8}, {wide8, narrow5short}, {narrow5short, wide8}};
    for (const auto& s : switches) {
        Terminal t = terminalWith(s.from, 100, rowsOfLines(lines, s.from.columns));
        t.cursorColumn = 4;
        const std::vector<Row> history = historyRows(t);
        const std::vector<Row> screen = screenRows(t);
        t.resize(s.to);
        t.resize(s.from);
        EXPECT_EQ(shown(historyRows(t)), shown(history)) << s.from.columns << "x" << s.from.rows;
        EXPECT_EQ(shown(screenRows(t)), shown(screen)) << s.from.columns << "x" << s.from.rows;
        EXPECT_EQ(t.cursorRow, s.from.rows - 1);
        EXPECT_EQ(t.cursorColumn, 4);
    }
}

// Lines wider than 53 columns filling a history to its limit at 53: the wider layout takes half the rows,
// the narrower one all of them again, every block and the ring as large as before.
TEST(ReflowMemory, ASwitchAndBackWithAFullHistoryLeavesTheMemoryAsItWas) {
    std::vector<std::u32string> lines;
    for (int n = 0; n < 600; ++n) lines.push_back(U"line " + std::u32string(static_cast<std::size_t>(50 + n % 13), U'x'));
    Terminal t = terminalWith(Geometry{53, 20}, 1000, rowsOfLines(lines, 53));
    ASSERT_EQ(t.history.rowCount(), 1000);
    const std::vector<Row> history = historyRows(t);
    const long heap = heapInUse();
    const long historyBytes = t.history.bytes();
    t.resize(Geometry{80, 34});
    EXPECT_LT(t.history.rowCount(), 600);
    t.resize(Geometry{53, 20});
    EXPECT_EQ(t.history.rowCount(), 1000);
    EXPECT_EQ(heapInUse(), heap);
    EXPECT_EQ(t.history.bytes(), historyBytes) << "the ring as large as before";
    EXPECT_EQ(shown(historyRows(t)), shown(history));
}

// Lines of 62 to 66 columns kept at 80: the narrower layout goes on in the wider rows' blocks, and the way
// back finds them again, so the memory and the text after a switch and back are as they were.
TEST(ReflowMemory, ASwitchFromTheWiderLayoutAndBackLeavesTheMemoryAsItWas) {
    std::vector<std::u32string> lines;
    for (int n = 0; n < 400; ++n) lines.push_back(U"line " + std::u32string(static_cast<std::size_t>(57 + n % 5), U'x'));
    Terminal t = terminalWith(Geometry{80, 34}, 3000, rowsOfLines(lines, 80));
    const std::vector<Row> history = historyRows(t);
    const std::vector<Row> screen = screenRows(t);
    const long heap = heapInUse();
    const long historyBytes = t.history.bytes();
    t.resize(Geometry{53, 20});
    EXPECT_GT(t.history.rowCount(), static_cast<int>(history.size()));
    t.resize(Geometry{80, 34});
    EXPECT_EQ(heapInUse(), heap);
    EXPECT_EQ(t.history.bytes(), historyBytes);
    EXPECT_EQ(shown(historyRows(t)), shown(history));
    EXPECT_EQ(shown(screenRows(t)), shown(screen));
}

// The text of every line, history and screen, as code points with the pads and the blanks never written
// at the lines' ends left out.
std::vector<std::u32string> linesOf(const Terminal& t) {
    std::vector<std::u32string> lines(1);
    auto add = [&](const Cell* cells, int width, bool wrappedRow) {
        std::u32string text;
        for (int c = 0; c < width; ++c)
            if (!cells[c].pad) text += static_cast<char32_t>(cells[c].code);
        lines.back() += text;
        if (wrappedRow) return;
        while (!lines.back().empty() && lines.back().back() == U' ') lines.back().pop_back();
        lines.emplace_back();
    };
    for (int back = t.history.rowCount(); back >= 1; --back) {
        const HistoryRow kept = t.history.row(back);
        add(kept.cells, kept.width, kept.wrapped);
    }
    for (int r = 0; r < t.rows(); ++r) add(t.row(r), t.columns(), t.wrapped(r) && r + 1 < t.rows());
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// Screens of random rows (letters, blanks in colour, wide characters, wrap flags) through random sizes,
// down to one column and up to the widest, the cursor at the text's end: nothing is lost while the history
// has room, the cursor stays on the screen, every row of the history is as wide as the screen.
TEST(ReflowRandom, KeepsTheTextAndTheCursorOnTheScreenThroughAnySizes) {
    const Geometry sizes[] = {{53, 20}, {80, 34}, {1, 1}, {2, 5}, {7, 3}, {320, 2}, {53, 24}, {80, 40}};
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        const Geometry first = sizes[random() % std::size(sizes)];
        std::vector<Row> rows;
        int lastCells = 0;
        for (int r = 0, count = 1 + static_cast<int>(random() % 60); r < count; ++r) {
            // A row that wrapped is full, as a program's text wraps only at the row's end, and the text goes
            // on in the next one.
            Row row;
            row.wrapped = random() % 3 == 0;
            const bool continues = !rows.empty() && rows.back().wrapped;
            const int cells = row.wrapped ? first.columns
                                          : std::max(static_cast<int>(random() % (first.columns + 1)), continues ? 1 : 0);
            for (int used = 0; used < cells;) {
                const unsigned pick = random() % 10;
                const bool wide = pick == 0 && used + 2 <= cells;
                row.text += wide ? U'一' : pick == 1 ? U' ' : static_cast<char32_t>(U'a' + random() % 26);
                used += wide ? 2 : 1;
            }
            rows.push_back(row);
            lastCells = cells;
        }
        // At the end of the text, as a shell leaves it: no text below it to fall off a smaller screen.
        Terminal t = terminalWith(first, 100000, rows);
        t.cursorColumn = std::min(lastCells, first.columns - 1);
        const std::vector<std::u32string> text = linesOf(t);
        for (int step = 0; step < 6; ++step) {
            const Geometry next = sizes[random() % std::size(sizes)];
            t.resize(next);
            ASSERT_EQ(t.columns(), next.columns) << "seed " << seed;
            ASSERT_GE(t.cursorRow, 0) << "seed " << seed;
            ASSERT_LT(t.cursorRow, next.rows) << "seed " << seed;
            ASSERT_GE(t.cursorColumn, 0) << "seed " << seed;
            ASSERT_LT(t.cursorColumn, next.columns) << "seed " << seed;
            for (int back = 1; back <= t.history.rowCount(); ++back)
                ASSERT_EQ(t.history.row(back).width, next.columns) << "seed " << seed;
            const std::vector<std::u32string> now = linesOf(t);
            ASSERT_EQ(now.size(), text.size()) << "seed " << seed << " step " << step;
            for (std::size_t line = 0; line < text.size(); ++line)
                ASSERT_EQ(utf8(now[line]), utf8(text[line])) << "seed " << seed << " step " << step << " line " << line;
        }
    }
}

}  // namespace
