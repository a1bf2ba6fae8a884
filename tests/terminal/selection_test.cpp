// Lines across the history and the screen, words, and the text and cells of selections.
#include "terminal/selection.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal/screen_ops.h"

namespace {

using namespace std::string_literals;

// Checks how text is found in a terminal and read back: lines numbered across the history and the
// screen, the word around a press, the text of a selection and the cells it covers. The tests
// write cells straight into a terminal of 53 columns and 20 rows, set wrap flags by hand, scroll
// rows into the history where they need it, and then ask textLine, wordAt, selectedText or
// selectionContains. Line numbers count from the first row that ever left the screen, so after n
// rows have left, live row r is line n + r.
const Pen pen{0xFFFF, 0, 0};

// The default limit is far above what the tests that use it scroll, so they lose no line; a test
// about dropped lines passes a limit of 2 or 3. Valid columns are 0 to 52 and rows 0 to 19.
Terminal makeTerminal(int historyRows = 1000) { return Terminal(Geometry{53, 20}, 0xFFFF, 0, historyRows); }

// Each char32_t fills one cell, a NUL included, since the length comes from size() and not from a
// terminator. The text has to fit: column plus its length may be at most 53.
void writeRow(Terminal& t, int row, const std::u32string& text, int column = 0) {
    putCells(t, row, column, text.data(), static_cast<int>(text.size()), pen);
}

// A wide character: its code in both halves, so a right half that gave text would show twice.
void writeWide(Terminal& t, int row, int column, char32_t code) {
    // Both cells get the code before their halves are marked. The character needs column and
    // column + 1 in the same row, so 51 is the last column it can start in.
    writeRow(t, row, std::u32string(2, code), column);
    t.row(row)[column].half = static_cast<std::uint32_t>(CellHalf::wideLeft);
    t.row(row)[column + 1].half = static_cast<std::uint32_t>(CellHalf::wideRight);
}

// Takes the full screen as the region, so the top rows go to the history and the row numbered rows
// becomes live row 0. Anything to be found in the history has to be written before this call.
void scrollIntoHistory(Terminal& t, int rows) { scrollRowsUp(t, 0, t.rows() - 1, rows, 0); }

// Selects the full width, so an unwrapped row comes back without its trailing blanks and a wrapped
// one with them. A line no longer kept gives "<gone>", which makes a failed comparison readable
// and avoids using the width of a line that is not there.
std::string lineText(const Terminal& t, long long line) {
    const TextLine text = textLine(t, line);
    if (!text.cells) return "<gone>";
    return selectedText(t, Selection{TextPoint{line, 0}, TextPoint{line, text.width - 1}});
}

// Keeps the ends in the order given, so a case can pass them reversed.
Selection between(long long firstLine, int firstColumn, long long lastLine, int lastColumn) {
    return Selection{TextPoint{firstLine, firstColumn}, TextPoint{lastLine, lastColumn}};
}

TEST(TextLines, KeepTheirNumbersWhileTheyScrollIntoTheHistory) {
    Terminal t = makeTerminal();
    for (int r = 0; r < 6; ++r) writeRow(t, r, U"row" + std::u32string(1, U'0' + r));
    // The numbers are taken before the scroll and used after it: the test is about their staying
    // valid while the rows move.
    long long lines[6];
    for (int r = 0; r < 6; ++r) lines[r] = lineOfViewRow(t, r);
    EXPECT_EQ(lines[0], 0);
    EXPECT_EQ(lines[5], 5);

    scrollIntoHistory(t, 4);
    ASSERT_EQ(t.history.rowsEver(), 4);
    for (int r = 0; r < 6; ++r) EXPECT_EQ(lineText(t, lines[r]), "row" + std::to_string(r)) << r;
    EXPECT_EQ(lineOfViewRow(t, 0), lines[4]);

    // Three rows back the view shows history rows 1 to 3 above the live rows.
    t.moveViewBack(3);
    for (int v = 0; v < 5; ++v) EXPECT_EQ(lineOfViewRow(t, v), lines[v + 1]) << v;
    EXPECT_EQ(lineText(t, lineOfViewRow(t, 0)), "row1");
    EXPECT_EQ(lineText(t, lineOfViewRow(t, 4)), "row5");
}

TEST(TextLines, CarryWidthAndWrapAndAreGoneOutsideWhatIsKept) {
    Terminal t = makeTerminal(2);
    for (int r = 0; r < 5; ++r) writeRow(t, r, U"row" + std::u32string(1, U'0' + r));
    t.wrapped(1) = true;
    scrollIntoHistory(t, 4);
    // Lines 0 and 1 were dropped at the history's limit of 2; 2 and 3 are kept, 4 on is live.
    EXPECT_EQ(textLine(t, 0).cells, nullptr);
    EXPECT_EQ(textLine(t, 1).cells, nullptr);
    EXPECT_EQ(lineText(t, 2), "row2");
    EXPECT_EQ(lineText(t, 3), "row3");
    EXPECT_EQ(lineText(t, 4), "row4");
    EXPECT_EQ(textLine(t, -1).cells, nullptr);
    EXPECT_NE(textLine(t, 4 + t.rows() - 1).cells, nullptr);
    EXPECT_EQ(textLine(t, 4 + t.rows()).cells, nullptr);

    Terminal w = makeTerminal();
    writeRow(w, 0, U"wraps");
    w.wrapped(0) = true;
    EXPECT_TRUE(textLine(w, 0).wrapped);
    EXPECT_FALSE(textLine(w, 1).wrapped);
    EXPECT_EQ(textLine(w, 0).width, 53);
    scrollIntoHistory(w, 1);
    EXPECT_TRUE(textLine(w, 0).wrapped);
    EXPECT_EQ(textLine(w, 0).width, 53);
    EXPECT_FALSE(textLine(w, 1).wrapped);
}

// The cases hold no wide characters, so a position in row is also a column. For an empty word,
// from is not looked at.
struct WordCase {
    std::u32string row;
    int column;        // where the press lands
    std::string word;  // "" for none
    int from;          // the word's first column
};

// The cases fix which characters end a word: blanks, controls, quotes, brackets of each kind, and
// | ; & >. Path, address and number characters such as / . : = ? # and - stay inside. A press on a
// delimiter itself finds no word, as with the quote at column 5 of echo "x". The NUL case needs
// the s suffix, without which the string would stop at "ab".
const WordCase wordCases[] = {
    {U"ls /usr/local/bin/zarnak now", 10, "/usr/local/bin/zarnak", 3},
    {U"report-2026.txt  notes", 0, "report-2026.txt", 0},
    {U"report-2026.txt  notes", 14, "report-2026.txt", 0},
    {U"export PATH=/bin:/usr/bin", 12, "PATH=/bin:/usr/bin", 7},
    {U"see https://example.org/a?b=1#top now", 20, "https://example.org/a?b=1#top", 4},
    {U"took -42.5e3 ms", 6, "-42.5e3", 5},
    {U"echo \"quoted.txt\" done", 8, "quoted.txt", 6},
    {U"echo 'single' done", 7, "single", 6},
    {U"f(paren)", 4, "paren", 2},
    {U"[brack]", 1, "brack", 1},
    {U"{brace}", 5, "brace", 1},
    {U"<angle>", 3, "angle", 1},
    {U"a|bee;c&d", 2, "bee", 2},
    {U"x>out.log", 4, "out.log", 2},
    {U"\u03bb\u03cc\u03b3\u03bf\u03c2 caf\u00e9", 7, "caf\u00e9", 6},
    {U"ab\0cd"s, 4, "cd", 3},
    {U"ab\u0001cd", 0, "ab", 0},
    {std::u32string(48, U' ') + U"tail.", 50, "tail.", 48},
    {U"two  blanks", 4, "", 0},
    {U"past the text", 30, "", 0},
    {U"echo \"x\"", 5, "", 0},
    {U"a | b", 2, "", 0},
    {U"a;&b", 2, "", 0},
};

TEST(Words, RunUpToABlankOrADelimiterOnEitherSide) {
    for (const WordCase& c : wordCases) {
        Terminal t = makeTerminal();
        writeRow(t, 3, c.row);
        const long long line = lineOfViewRow(t, 3);
        const std::optional<Selection> word = wordAt(t, line, c.column);
        const std::string what = "press at " + std::to_string(c.column);
        if (c.word.empty()) {
            EXPECT_FALSE(word) << what;
            continue;
        }
        // word is dereferenced below, so an absent one has to end the test here.
        ASSERT_TRUE(word) << c.word;
        EXPECT_EQ(selectedText(t, *word), c.word);
        // The start is compared as a point; where the word ends on that line is covered by the
        // text above.
        EXPECT_EQ(word->anchor, (TextPoint{line, c.from})) << c.word;
        EXPECT_EQ(word->extent.line, line) << c.word;
    }
}

// The 17 characters written from column 36 fill columns 36 to 52, and the path starts after "cat "
// at column 40. Although the wrap flag joins the two rows in a selection's text, wordAt stops at
// the row's edge from either side, so one path gives two separate words.
TEST(Words, StayOnTheirRowAcrossAWrap) {
    Terminal t = makeTerminal();
    writeRow(t, 0, U"cat /very/long/pa", 36);  // ends on the last column
    writeRow(t, 1, U"th/file more");
    t.wrapped(0) = true;
    const std::optional<Selection> head = wordAt(t, 0, 52);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->anchor, (TextPoint{0, 40}));
    EXPECT_EQ(head->extent, (TextPoint{0, 52}));
    EXPECT_EQ(selectedText(t, *head), "/very/long/pa");
    const std::optional<Selection> rest = wordAt(t, 1, 0);
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->anchor, (TextPoint{1, 0}));
    EXPECT_EQ(selectedText(t, *rest), "th/file");
}

TEST(Words, TakeBothHalvesOfAWideCharacter) {
    Terminal t = makeTerminal();
    writeRow(t, 0, U"x ");
    writeWide(t, 0, 2, U'\u6f22');
    writeWide(t, 0, 4, U'\u5b57');
    writeRow(t, 0, U".md ok", 6);
    // The wide characters take columns 2 and 3, then 4 and 5, and ".md" takes 6 to 8. The presses
    // land on a left half, on two right halves and on an ordinary cell, and must all give the same
    // word from 2 to 8.
    for (int column : {2, 3, 5, 7}) {
        const std::optional<Selection> word = wordAt(t, 0, column);
        ASSERT_TRUE(word) << column;
        EXPECT_EQ(word->anchor, (TextPoint{0, 2})) << column;
        EXPECT_EQ(word->extent, (TextPoint{0, 8})) << column;
        EXPECT_EQ(selectedText(t, *word), "\u6f22\u5b57.md") << column;
    }
    // A wide character last on the word: its right half ends it.
    Terminal end = makeTerminal();
    writeRow(end, 0, U"ab");
    writeWide(end, 0, 2, U'\u5b57');
    const std::optional<Selection> word = wordAt(end, 0, 0);
    ASSERT_TRUE(word);
    // The extent is column 3, the right half, and not column 2 where the character's code starts.
    EXPECT_EQ(word->extent, (TextPoint{0, 3}));
    EXPECT_EQ(selectedText(end, *word), "ab\u5b57");
}

TEST(Words, AreFoundOnHistoryLinesButNotOnLinesGone) {
    Terminal t = makeTerminal(3);
    for (int r = 0; r < 5; ++r) writeRow(t, r, U"word" + std::u32string(1, U'0' + r) + U" next");
    scrollIntoHistory(t, 5);
    EXPECT_FALSE(wordAt(t, 0, 1));
    EXPECT_FALSE(wordAt(t, 1, 1));
    const std::optional<Selection> kept = wordAt(t, 2, 1);
    ASSERT_TRUE(kept);
    EXPECT_EQ(selectedText(t, *kept), "word2");
    // Columns just outside the row, on a line that exists, give no word rather than a read outside
    // its cells.
    EXPECT_FALSE(wordAt(t, 2, -1));
    EXPECT_FALSE(wordAt(t, 2, 53));
}

// A screen of the kinds of rows a selection crosses.
Terminal sampleScreen() {
    Terminal t = makeTerminal();
    writeRow(t, 0, U"first line");
    writeRow(t, 1, U"a long line that wrapped just after some blanks");  // 47 cells, then 6 blanks
    t.wrapped(1) = true;
    writeRow(t, 2, U"continued   ");
    writeRow(t, 3, U"caf\u00e9 \u03b1\u03b2\u03b3 ");
    writeWide(t, 3, 9, U'\u6f22');
    writeRow(t, 3, U"!", 11);
    // row 4 stays blank
    writeRow(t, 5, U"last");
    return t;
}

struct TextCase {
    Selection selection;
    std::string text;
    const char* what;
};

// Blanks go only where the selection takes in the end of an unwrapped row: columns 0 to 5 of row 0
// give "first " with its blank, columns 0 to 52 drop what follows "line". Blanks written as text,
// as at the end of row 2, go the same way. Row 1 is wrapped, so from column 41 its "blanks" is
// followed by 6 blanks and then "continued" with no line feed.
const TextCase textCases[] = {
    {between(0, 0, 0, 4), "first", "part of a row"},
    {between(0, 0, 0, 5), "first ", "a blank inside the row stays"},
    {between(0, 0, 0, 52), "first line", "the row's trailing blanks go"},
    {between(0, 52, 0, 0), "first line", "ends reversed"},
    {between(0, 6, 1, 5), "line\na long", "two rows"},
    {between(1, 6, 0, 6), "line\na long ", "two rows, ends reversed"},
    {between(1, 41, 2, 52), "blanks      continued", "a wrapped row keeps its blanks and joins"},
    {between(1, 48, 1, 52), "     ", "the blanks a wrapped row ends with"},
    {between(2, 0, 5, 52), "continued\ncaf\u00e9 \u03b1\u03b2\u03b3 \u6f22!\n\nlast", "an empty row between"},
    {between(3, 0, 3, 3), "caf\u00e9", "Latin-1"},
    {between(3, 5, 3, 7), "\u03b1\u03b2\u03b3", "Greek"},
    {between(3, 10, 3, 11), "\u6f22!", "from a right half: its left half too"},
    {between(3, 8, 3, 9), " \u6f22", "to a left half: its right half too"},
    {between(3, 9, 3, 9), "\u6f22", "a wide character alone"},
    {between(4, 0, 4, 52), "", "a blank row"},
    {between(0, 2, 0, 2), "r", "one cell"},
};

TEST(SelectedText, JoinsRowsDropsTrailingBlanksAndEncodesUtf8) {
    const Terminal t = sampleScreen();
    for (const TextCase& c : textCases) EXPECT_EQ(selectedText(t, c.selection), c.text) << c.what;
}

TEST(SelectedText, GivesBlanksForEmptyCellsAndControlsAndAReplacementForNoCodePoint) {
    Terminal t = makeTerminal();
    // NUL, ESC, DEL and U+0085 each become one blank, so the columns of the text still match the
    // cells.
    writeRow(t, 0, U"a\0b\u001bc\u007fd\u0085e"s);
    EXPECT_EQ(selectedText(t, between(0, 0, 0, 52)), "a b c d e");
    writeRow(t, 1, U"ok\U0010FFFF");
    EXPECT_EQ(selectedText(t, between(1, 0, 1, 52)), "ok\U0010FFFF");
    // A surrogate and a value past U+10FFFF cannot be written in a string literal, hence the list.
    // Each gives its own U+FFFD, while U+10FFFF above is a real code point and passes unchanged.
    writeRow(t, 2, std::u32string{U's', char32_t(0xD800), char32_t(0x110000), U'!'});
    EXPECT_EQ(selectedText(t, between(2, 0, 2, 52)), "s\uFFFD\uFFFD!");
}

TEST(SelectedText, ReachesIntoTheHistory) {
    Terminal t = makeTerminal();
    writeRow(t, 0, U"$ ls");
    writeRow(t, 1, U"report-2026.txt notes");
    writeRow(t, 2, U"$ echo ");
    scrollIntoHistory(t, 2);
    writeRow(t, 1, U"live");
    t.moveViewBack(2);
    // The view: the two history rows, then live rows 0 and 1.
    const Selection selection{TextPoint{lineOfViewRow(t, 1), 0}, TextPoint{lineOfViewRow(t, 3), 3}};
    EXPECT_EQ(selectedText(t, selection), "report-2026.txt notes\n$ echo\nlive");
    EXPECT_EQ(selectedText(t, between(0, 2, 0, 3)), "ls");
}

TEST(SelectedText, StartsAtTheOldestLineStillKept) {
    Terminal t = makeTerminal(2);
    for (int r = 0; r < 5; ++r) writeRow(t, r, U"row" + std::u32string(1, U'0' + r));
    scrollIntoHistory(t, 4);
    // Lines 0 and 1 are gone; the text begins with line 2.
    EXPECT_EQ(selectedText(t, between(0, 0, 4, 52)), "row2\nrow3\nrow4");
    // Both ends lie on dropped lines, so nothing is left to give.
    EXPECT_EQ(selectedText(t, between(0, 0, 1, 52)), "");
    // The ends may lie far outside the kept lines. They have to be brought into range before the
    // rows are walked, or this case would take a million million steps.
    EXPECT_EQ(selectedText(t, between(-1000000000000LL, 0, 3, 52)), "row2\nrow3");
    EXPECT_EQ(selectedText(t, between(4, 0, 1000000000000LL, 0)).substr(0, 5), "row4\n");
}

// Fills rows history rows with the character, every row wrapped, so the text has no line feed.
std::string fillHistory(Terminal& t, char32_t code, int rows) {
    const std::u32string full(t.columns(), code);
    for (int k = 0; k < rows; ++k) {
        writeRow(t, 0, full);
        t.wrapped(0) = true;
        scrollIntoHistory(t, 1);
    }
    // After 100 rows on a screen of 20, the last line is 100 + 20 - 1 = 119.
    return selectedText(t, between(0, 0, t.history.rowsEver() + t.rows() - 1, t.columns() - 1));
}

TEST(SelectedText, IsCappedAtTheLimitOnACharacterBoundary) {
    Terminal ascii(Geometry{53, 20}, 0xFFFF, 0, 2000);
    const std::string asciiText = fillHistory(ascii, U'x', 1300);  // 68900 cells
    EXPECT_EQ(asciiText.size(), selectedTextLimit);
    EXPECT_EQ(asciiText, std::string(selectedTextLimit, 'x'));

    // Three bytes each: 21845 of them take 65535 bytes, the next would pass the limit.
    Terminal euro(Geometry{53, 20}, 0xFFFF, 0, 2000);
    const std::string euroText = fillHistory(euro, U'\u20ac', 500);
    // Dividing and multiplying by 3 rounds the limit down to whole characters. The 500 rows hold
    // 26500 characters, or 79500 bytes, so the text does reach the limit.
    ASSERT_EQ(euroText.size(), selectedTextLimit / 3 * 3);
    for (std::size_t k = 0; k < euroText.size(); k += 3) ASSERT_EQ(euroText.substr(k, 3), "\u20ac") << k;

    // Under the limit nothing is cut.
    Terminal small(Geometry{53, 20}, 0xFFFF, 0, 2000);
    // The 100 wrapped rows join the first live row, then 19 blank live rows follow it.
    EXPECT_EQ(fillHistory(small, U'y', 100), std::string(100 * 53, 'y') + std::string(19, '\n'));
}

struct ContainsCase {
    TextPoint point;
    bool inside;
};

TEST(SelectionContains, TheCellsFromOneEndToTheOtherInReadingOrder) {
    const Terminal t = sampleScreen();
    const ContainsCase cases[] = {
        {{0, 5}, false}, {{0, 6}, true}, {{0, 52}, true}, {{1, 0}, true},  {{1, 52}, true},
        {{2, 0}, true},  {{2, 3}, true}, {{2, 4}, false}, {{3, 0}, false}, {{-1, 0}, false},
    };
    // The same cells must be inside whichever end is the anchor.
    for (const Selection& selection : {between(0, 6, 2, 3), between(2, 3, 0, 6)})
        for (const ContainsCase& c : cases)
            EXPECT_EQ(selectionContains(t, selection, c.point), c.inside)
                << c.point.line << "," << c.point.column << " from " << selection.anchor.line;

    // Ends on the halves of a wide character take the whole character.
    EXPECT_TRUE(selectionContains(t, between(3, 10, 3, 11), TextPoint{3, 9}));
    // Widening to the whole character stops there: the start moves from column 10 to 9, and the
    // blank in column 8 stays outside.
    EXPECT_FALSE(selectionContains(t, between(3, 10, 3, 11), TextPoint{3, 8}));
    EXPECT_TRUE(selectionContains(t, between(3, 7, 3, 9), TextPoint{3, 10}));
    EXPECT_FALSE(selectionContains(t, between(3, 7, 3, 9), TextPoint{3, 11}));
    EXPECT_TRUE(selectionContains(t, between(3, 9, 3, 9), TextPoint{3, 10}));
}

}  // namespace
