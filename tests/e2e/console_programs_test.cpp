// Full-screen programs through the real shell with GENERAL "emulation=linux": vim, less, man, busybox top,
// dialog and htop drawn as they mean it, read back from the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/text_pattern.h"
#include "zarnak_session.h"

namespace {

constexpr uint16_t white = 0xFFFF;
constexpr uint16_t black = 0x0000;
constexpr uint16_t lightGrey = 0xAD55;   // the console's 0xAAAAAA
constexpr uint16_t brightBlue = 0x52BF;  // 0x5555FF
constexpr int cornerGlyph = 13;          // the line-drawing glyphs of DEC graphics l, q and m
constexpr int lineGlyph = 18;
constexpr int lowerCornerGlyph = 14;
const std::string promptRow = shellPrompt().substr(0, 1);  // a row holding only the prompt, read without its blank
constexpr int textRows = 20;
constexpr int lastRow = textRows - 1;

std::string numbered(const char* format, int n) {
    char text[80];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// Odd lines fill all 53 columns, so each leaves the cursor waiting to wrap at the row's end.
std::string noteLine(int n) {
    return numbered(n % 2 ? "line %02d odd lines fill all fifty-three columns of the" : "line %02d is shorter", n);
}

std::string pageLine(int n) { return numbered("page line %02d", n); }

std::string fileOf(int count, std::string (*line)(int)) {
    std::string text;
    for (int n = 1; n <= count; ++n) text += line(n) + "\n";
    return text;
}

// Rows first..first+count-1 show the lines from firstLine on, one a row.
bool rowsShowLines(const ScreenText& screen, int firstRow, int count, int firstLine, std::string (*line)(int)) {
    for (int k = 0; k < count; ++k)
        if (screen.row(firstRow + k) != line(firstLine + k)) return false;
    return true;
}

bool rowsRead(const ScreenText& screen, int firstRow, int lastRowShown, const std::string& text) {
    for (int r = firstRow; r <= lastRowShown; ++r)
        if (screen.row(r) != text) return false;
    return true;
}

class ConsolePrograms : public testing::Test {
protected:
    void SetUp() override {
        session = std::make_unique<ZarnakSession>(geometry6x10(textRows));
        session->writeFile("zarnak.ini", "[GENERAL]\nemulation=linux\n");
        ASSERT_TRUE(session->start());
        ASSERT_TRUE(session->waitFor("the prompt on row 0", [](const ScreenText& s) { return s.row(0) == promptRow; }));
    }

    void enter(const std::string& command) {
        session->type(command);
        session->key("Return");
    }

    std::unique_ptr<ZarnakSession> session;
};

TEST_F(ConsolePrograms, VimScrolledPastTheBottomThenQuit) {
    session->writeFile("notes.txt", fileOf(40, noteLine));
    enter("clear; vim.tiny notes.txt");
    ASSERT_TRUE(session->waitFor("lines 1 to 19 and the file's name below them", [](const ScreenText& s) {
        return rowsShowLines(s, 0, 19, 1, noteLine) && s.row(lastRow).rfind("\"notes.txt\" 40L", 0) == 0;
    }));

    session->type(std::string(45, 'j'));  // down past the last line: vim scrolls a line at a time
    ASSERT_TRUE(session->waitFor("lines 22 to 40, the cursor at the bottom", [](const ScreenText& s) {
        return rowsShowLines(s, 0, 19, 22, noteLine) && findPattern(s.row(lastRow), "40,1 +Bot$");
    }));

    session->key("ctrl+f");
    ASSERT_TRUE(session->waitFor("lines 35 to 40 over rows of '~'", [](const ScreenText& s) {
        return rowsShowLines(s, 0, 6, 35, noteLine) && rowsRead(s, 6, lastRow - 1, "~");
    }));
    const Cell& tilde = session->lastScreen().cell(6, 0);
    EXPECT_TRUE(!tilde.bold && tilde.fore == brightBlue && tilde.back == black) << "vim's '~' is bold blue: bright blue";

    session->type(":q");
    session->key("Return");
    ASSERT_TRUE(session->waitFor("the prompt under what vim left", [](const ScreenText& s) {
        return rowsShowLines(s, 0, 6, 35, noteLine) && rowsRead(s, 6, lastRow - 1, "~") && s.row(lastRow) == promptRow;
    }));
    enter("echo after-vim");
    EXPECT_TRUE(session->waitFor("the shell answering at the bottom", [](const ScreenText& s) {
        return s.row(lastRow - 1) == "after-vim" && s.row(lastRow) == promptRow;
    }));
}

TEST_F(ConsolePrograms, LessPagedThroughAFile) {
    session->writeFile("pages.txt", fileOf(60, pageLine));
    enter("clear; less pages.txt");
    ASSERT_TRUE(session->waitFor("page 1 and the file's name in reverse video", [](const ScreenText& s) {
        return rowsShowLines(s, 0, 19, 1, pageLine) && s.row(lastRow) == "pages.txt";
    }));
    EXPECT_TRUE(cellsColoured(session->lastScreen(), lastRow, 0, 9, black, white));

    session->type(" ");
    ASSERT_TRUE(session->waitFor("page 2 and the prompt ':'", [](const ScreenText& s) {
        return rowsShowLines(s, 0, 19, 20, pageLine) && s.row(lastRow) == ":";
    }));
    // The status line's reverse video ended with it.
    EXPECT_TRUE(cellsColoured(session->lastScreen(), 0, 0, 4, white, black));

    session->type(" ");
    ASSERT_TRUE(session->waitFor("page 3", [](const ScreenText& s) {
        return rowsShowLines(s, 0, 19, 39, pageLine) && s.row(lastRow) == ":";
    }));

    session->type("G");
    ASSERT_TRUE(session->waitFor("the last page and (END) in reverse video", [](const ScreenText& s) {
        return rowsShowLines(s, 0, 19, 42, pageLine) && s.row(lastRow) == "(END)";
    }));
    EXPECT_TRUE(cellsColoured(session->lastScreen(), lastRow, 0, 5, black, white));

    session->type("q");
    EXPECT_TRUE(session->waitFor("the prompt on the status line's row", [](const ScreenText& s) {
        return rowsShowLines(s, 0, 19, 42, pageLine) && s.row(lastRow) == promptRow;
    }));
}

std::string entryLine(int n) { return numbered("entry %02d", n); }

// A manual page of 60 entries, one a line, indented by man's usual 7 columns.
std::string manualPage() {
    std::string page = ".TH PAGED 1\n.SH NAME\npaged \\- a page longer than the screen\n.SH DESCRIPTION\n.nf\n";
    page += fileOf(60, entryLine);
    return page + ".fi\n";
}

bool showsEntry(const ScreenText& s, int n) { return s.rowShowing("       " + entryLine(n)).has_value(); }

// man's prompt for less on the last row; it is wider than the screen, which shows its end.
bool pagerPrompt(const ScreenText& s, const std::string& position) {
    return s.row(lastRow).find("paged.1 " + position) != std::string::npos &&
           s.row(lastRow).find("q to quit)") != std::string::npos;
}

// man finds its pager by name through the PATH the shell's programs are given; without one it writes the
// whole page at once and the screen shows only its end.
TEST_F(ConsolePrograms, ManPagesThroughThePager) {
    session->writeFile("paged.1", manualPage());
    enter("clear; man ./paged.1");
    ASSERT_TRUE(session->waitFor("the page's start and the pager's prompt at the bottom", [](const ScreenText& s) {
        return s.row(0).rfind("PAGED(1)", 0) == 0 && showsEntry(s, 1) && !showsEntry(s, 60) &&
               pagerPrompt(s, "line 1 ");
    }));

    session->type(" ");
    ASSERT_TRUE(session->waitFor("the next page, from entry 14 on", [](const ScreenText& s) {
        return s.row(0) == "       " + entryLine(14) && showsEntry(s, 32) && pagerPrompt(s, "line 20 ");
    }));

    session->type("q");
    EXPECT_TRUE(session->waitFor("the prompt after man", [](const ScreenText& s) {
        return s.row(lastRow) == promptRow && !showsEntry(s, 60);
    }));
}

// busybox top's rows in place: its header on rows 0 to 3, then one process a row down to the last, with no
// blank row between them; the third header row ends with the newest process id, which changes every refresh.
bool topLaidOut(const ScreenText& s) {
    const char* const process = " *[0-9]+ +[0-9]+ +[^ ]+ +[A-Z<N]+ .+";  // PID, PPID, USER, STAT, ...
    if (s.row(0).rfind("Mem: ", 0) != 0 || s.row(1).rfind("CPU: ", 0) != 0 ||
        s.row(2).rfind("Load average: ", 0) != 0 || s.row(3).rfind("  PID  PPID USER     STAT", 0) != 0)
        return false;
    for (int r = 4; r < textRows; ++r)
        if (!matchesPattern(s.row(r), process)) return false;
    return true;
}

TEST_F(ConsolePrograms, BusyboxTopRefreshedTwice) {
    enter("busybox top -d 1");
    ASSERT_TRUE(session->waitFor("top's header and a process on every row below it", topLaidOut));
    // "PID" of the column titles in reverse video, the last digit of the first process id in normal video.
    EXPECT_TRUE(cellsColoured(session->lastScreen(), 3, 2, 3, black, white));
    EXPECT_TRUE(cellsColoured(session->lastScreen(), 4, 4, 1, white, black));

    for (int refresh = 1; refresh <= 2; ++refresh) {
        const std::string before = session->lastScreen().row(2);
        ASSERT_TRUE(session->waitFor("refresh " + std::to_string(refresh) + " with every row in place",
                                     [&](const ScreenText& s) { return s.row(2) != before && topLaidOut(s); }));
        EXPECT_TRUE(cellsColoured(session->lastScreen(), 3, 2, 3, black, white));
        EXPECT_TRUE(cellsColoured(session->lastScreen(), 4, 4, 1, white, black));
    }

    session->type("q");
    EXPECT_TRUE(session->waitFor("the prompt after top", [](const ScreenText& s) { return s.row(lastRow) == promptRow; }));
}

// The cells of the row from column on that show glyph in fore on back, one after another.
int runOf(const ScreenText& s, int row, int column, int glyph, uint16_t fore, uint16_t back) {
    int count = 0;
    for (int c = column; c < s.columnCount(); ++c, ++count) {
        const Cell& cell = s.cell(row, c);
        if (cell.glyph != glyph || cell.fore != fore || cell.back != back) break;
    }
    return count;
}

// The first cell showing glyph, as row * columns + column, or -1.
int firstCellWith(const ScreenText& s, int glyph) {
    for (int r = 0; r < s.rowCount(); ++r)
        for (int c = 0; c < s.columnCount(); ++c)
            if (s.cell(r, c).glyph == glyph) return r * s.columnCount() + c;
    return -1;
}

// dialog lights the top of its box bold white on light grey and shades the bottom black on it: the
// console shows bold white as bright white, so both show.
TEST_F(ConsolePrograms, DialogBoxBordersShowOnTheBoxsGrey) {
    enter("clear; dialog --msgbox 'colours shown' 7 30");
    ASSERT_TRUE(session->waitFor("the message and the box's two corners on the left", [](const ScreenText& s) {
        return s.dump().find("colours shown") != std::string::npos && firstCellWith(s, cornerGlyph) >= 0 &&
               firstCellWith(s, lowerCornerGlyph) >= 0;
    }));
    const ScreenText& screen = session->lastScreen();
    const int top = firstCellWith(screen, cornerGlyph), bottom = firstCellWith(screen, lowerCornerGlyph);
    const int columns = screen.columnCount();
    const Cell& corner = screen.cell(top / columns, top % columns);
    EXPECT_TRUE(corner.fore == white && corner.back == lightGrey) << screen.dump();
    EXPECT_GE(runOf(screen, top / columns, top % columns + 1, lineGlyph, white, lightGrey), 20) << screen.dump();
    EXPECT_GE(runOf(screen, bottom / columns, bottom % columns + 1, lineGlyph, black, lightGrey), 20) << screen.dump();
    session->key("Return");
    EXPECT_TRUE(session->waitFor("the prompt after dialog", [](const ScreenText& s) { return s.rowShowing(promptRow).has_value(); }));
}

// htop writes the figures of its CPU meters bold black on black: dark grey on the console.
TEST_F(ConsolePrograms, HtopMeterFiguresShow) {
    enter("HOME=$PWD htop");
    const char* const cpuMeter = "^ *[0-9]+[[].*[0-9]+[.][0-9]%[]]";
    ASSERT_TRUE(session->waitFor("a CPU meter with its figure", [&](const ScreenText& s) {
        for (int r = 0; r < s.rowCount(); ++r)
            if (findPattern(s.row(r), cpuMeter)) return true;
        return false;
    })) << session->lastScreen().dump();
    const ScreenText& screen = session->lastScreen();
    int row = 0;
    while (!findPattern(screen.row(row), cpuMeter)) ++row;
    const std::size_t percent = screen.row(row).find("%]");
    const Cell& sign = screen.cell(row, static_cast<int>(percent));
    EXPECT_NE(sign.fore, sign.back);
    session->type("q");
    EXPECT_TRUE(session->waitFor("the prompt after htop", [](const ScreenText& s) { return s.rowShowing(promptRow).has_value(); }));
}

}  // namespace
