// A switch of font with GENERAL "zoom" in the real program: the shell's window size follows, the earlier
// lines show in the new font, laid out again at the new width and given back whole by a switch and back,
// and a full-screen program redraws itself in the new size.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "zarnak_session.h"

namespace {

// Switches the font of a running zarnak with the right Ctrl key and checks what the shell and vim
// make of it. The fixture waits for the first prompt, so each test types into a shell that is
// ready. After each switch the test must call readWith() before it waits, because the session
// reads screenshots with the geometry it was last given. Row numbers count from the empty screen
// at the start, so another command typed earlier would shift them.
const std::string promptRow = shellPrompt().substr(0, 1);  // a row holding only the prompt, read without its blank

std::string fileLine(int n) {
    char text[32];
    std::snprintf(text, sizeof text, "file line %02d", n);
    return text;
}

class Zoom : public testing::Test {
protected:
    void SetUp() override {
        session = std::make_unique<ZarnakSession>(geometry6x10(20));
        session->writeFile("zarnak.ini", "[GENERAL]\nzoom=true\nemulation=linux\n");
        ASSERT_TRUE(session->start());
        ASSERT_TRUE(session->waitFor("the prompt on row 0", [](const ScreenText& s) { return s.row(0) == promptRow; }));
    }

    void enter(const std::string& command) {
        session->type(command);
        session->key("Return");
    }

    // stty size answers on row, with the prompt below it.
    testing::AssertionResult sizeShown(int row, const std::string& size) {
        // Waiting for the prompt as well makes sure that the shell is ready before the next
        // command is typed.
        return session->waitFor("stty size saying " + size, [&](const ScreenText& s) {
            return s.row(row) == size && s.row(row + 1) == promptRow;
        });
    }

    std::unique_ptr<ZarnakSession> session;
};

TEST_F(Zoom, RightCtrlWithMinusAndEqualsSwitchTheFontAndTheShellsSize) {
    enter("echo before-zoom");
    enter("stty size");
    // Rows 0 to 3 hold the echo command, its output, the stty command and its answer. The display
    // is 320 pixels wide, which gives 320 / 6 = 53 columns, and 320 / 4 = 80 in the small font.
    ASSERT_TRUE(sizeShown(3, "20 53"));

    session->key("Control_R+minus");
    session->readWith(geometry4x6(34));
    ASSERT_TRUE(session->waitFor("the earlier lines in the 4x6 font", [](const ScreenText& s) {
        return s.row(1) == "before-zoom" && s.row(3) == "20 53";
    }));
    enter("stty size");
    ASSERT_TRUE(sizeShown(5, "34 80"));

    session->key("Control_R+equal");
    session->readWith(geometry6x10(20));
    ASSERT_TRUE(session->waitFor("the lines back in the 6x10 font", [](const ScreenText& s) {
        return s.row(1) == "before-zoom" && s.row(5) == "34 80";
    }));
    enter("stty size");
    ASSERT_TRUE(sizeShown(7, "20 53"));
}

// Started in the 4x6 font, where a long listing fits its 80 columns.
class ZoomFrom4x6 : public Zoom {
protected:
    void SetUp() override {
        session = std::make_unique<ZarnakSession>(geometry4x6(34));
        session->writeFile("zarnak.ini", "[GENERAL]\nzoom=true\nemulation=linux\nterm_size=2\nscrollback=500\n");
        ASSERT_TRUE(session->start());
        ASSERT_TRUE(session->waitFor("the prompt on row 0", [](const ScreenText& s) { return s.row(0) == promptRow; }));
    }
};

std::vector<std::string> rowsOf(const ScreenText& screen) {
    std::vector<std::string> rows;
    for (int r = 0; r < screen.rowCount(); ++r) rows.push_back(screen.row(r));
    return rows;
}

TEST_F(ZoomFrom4x6, AListingWiderThan53ColumnsComesBackWholeAfterAZoomInAndOut) {
    enter("ls -l /");
    ASSERT_TRUE(session->waitFor("the listing and the prompt after it", [](const ScreenText& s) {
        const std::optional<int> prompt = s.rowShowing(promptRow);
        return s.row(0) == shellPrompt() + "ls -l /" && prompt && *prompt > 2;
    }));
    const std::vector<std::string> before = rowsOf(session->lastScreen());
    const int promptAt = *session->lastScreen().rowShowing(promptRow);
    // A row that the 53 columns cut inside a word, so that neither half reads back with a blank at its
    // cut end: the listing's column widths follow the machine (a folder of 10,000 entries widens them).
    int longRow = -1;
    for (int r = 1; r < promptAt; ++r)
        if (before[r].size() > 54 && before[r][52] != ' ' && before[r][53] != ' ') longRow = r;
    ASSERT_GE(longRow, 0) << "a line of the listing is cut inside a word by the 6x10 font's 53 columns";
    // The row as the screen reads back, without the blanks at its end.
    std::string head = before[longRow].substr(0, 53);
    head.erase(head.find_last_not_of(' ') + 1);
    const std::string tail = before[longRow].substr(53);

    session->key("Control_R+equal");
    session->readWith(geometry6x10(20));
    ASSERT_TRUE(session->waitFor("the long line going on in the next row", [&](const ScreenText& s) {
        const std::optional<int> at = s.rowShowing(tail);
        return at && *at > 0 && s.row(*at - 1) == head;
    }));

    session->key("Control_R+minus");
    session->readWith(geometry4x6(34));
    ASSERT_TRUE(session->waitFor("the screen as it was", [&](const ScreenText& s) { return rowsOf(s) == before; }));
}

TEST_F(Zoom, VimRedrawsItselfInTheNewSize) {
    std::string text;
    // Sixty lines are more than the 33 that the small font shows, so text fills the window in both
    // sizes.
    for (int n = 1; n <= 60; ++n) text += fileLine(n) + "\n";
    session->writeFile("notes.txt", text);
    enter("clear; vim.tiny notes.txt");
    ASSERT_TRUE(session->waitFor("19 lines and the file's name", [](const ScreenText& s) {
        // Of the 20 rows vim keeps the last for its message; rfind from position 0 tests only how
        // that row begins.
        return s.row(0) == fileLine(1) && s.row(18) == fileLine(19) && s.row(19).rfind("\"notes.txt\"", 0) == 0;
    }));

    session->key("Control_R+minus");
    session->readWith(geometry4x6(34));
    ASSERT_TRUE(session->waitFor("33 lines in the 4x6 font", [](const ScreenText& s) {
        for (int r = 0; r < 33; ++r)
            if (s.row(r) != fileLine(r + 1)) return false;
        return true;
    }));
    session->type(":q!");
    session->key("Return");
    ASSERT_TRUE(session->waitFor("the prompt on the last row", [](const ScreenText& s) { return s.row(33) == promptRow; }));
}

}  // namespace
