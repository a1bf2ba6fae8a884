// Looking back with GENERAL scrollback, as a user does it: seq 1 300 scrolls off the 20 rows, then the
// keys, a typed key and a drag on the text move the view, and output while looking back leaves it where it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zarnak_session.h"

namespace {

const std::string prompt = shellPrompt();
const std::string promptRow = prompt.substr(0, 1);  // a row holding only the prompt reads without its blank
constexpr int textRows = 20;                         // the 6x10 font above the keyboard's rows
constexpr int liveTop = 300 - (textRows - 2);        // the number on row 0 once seq 1 300 has ended

// A row as the view shows it: a number, and on row 0 the marker in the top right cells.
std::string viewRow(int number, int row, int rowsBack) {
    std::string text = std::to_string(number);
    if (row > 0) return text;
    const std::string marker = "-" + std::to_string(rowsBack);
    return text + std::string(53 - text.size() - marker.size(), ' ') + marker;
}

class Scrollback : public testing::Test {
protected:
    void SetUp() override {
        session = std::make_unique<ZarnakSession>(geometry6x10(textRows));
        session->writeFile("zarnak.ini", "[GENERAL]\nvkeyboard=true\nscrollback=1000\n");
        ASSERT_TRUE(session->start());
        ASSERT_TRUE(session->waitFor("the prompt", [](const ScreenText& s) { return s.row(0) == promptRow; }));
        enter("seq 1 300");
        ASSERT_TRUE(session->waitFor("300 above the prompt", [](const ScreenText& s) {
            return s.row(textRows - 2) == "300" && s.row(textRows - 1) == promptRow;
        }));
    }

    void enter(const std::string& command) {
        session->type(command);
        session->key("Return");
    }

    // Waits for the view rowsBack rows back from the screen that seq 1 300 left: every row one number on.
    testing::AssertionResult showsView(int rowsBack) {
        const int top = liveTop - rowsBack;
        return session->waitFor(std::to_string(rowsBack) + " rows back", [&](const ScreenText& s) {
            for (int r = 0; r < textRows; ++r)
                if (s.row(r) != viewRow(top + r, r, rowsBack)) return false;
            return true;
        });
    }

    testing::AssertionResult showsLiveScreen(const std::string& lastRow) {
        return session->waitFor("the live screen", [&](const ScreenText& s) {
            for (int r = 0; r < textRows - 1; ++r)
                if (s.row(r) != std::to_string(liveTop + r)) return false;
            return s.row(textRows - 1) == lastRow;
        });
    }

    std::unique_ptr<ZarnakSession> session;
};

TEST_F(Scrollback, shiftPageUpTwiceShowsTwoScreensLessTwoRowsBackWithTheMarker) {
    session->key("shift+Prior");
    session->key("shift+Prior");
    const int rowsBack = 2 * (textRows - 1);
    ASSERT_TRUE(showsView(rowsBack));
    // The marker is drawn in reverse video: the glyphs in the background colour on the text colour.
    EXPECT_TRUE(cellsColoured(session->lastScreen(), 0, 50, 3, 0x0000, 0xFFFF));
    EXPECT_FALSE(session->lastScreen().cell(textRows - 1, 0).cursorBar);
    session->key("shift+End");
    EXPECT_TRUE(showsLiveScreen(promptRow));
}

TEST_F(Scrollback, aTypedKeyReturnsToTheLiveScreenAndIsTyped) {
    session->key("shift+Prior");
    ASSERT_TRUE(showsView(textRows - 1));
    session->type("x");
    EXPECT_TRUE(showsLiveScreen(prompt + "x"));
}

TEST_F(Scrollback, aDragOnTheTextMovesTheViewByTheRowsDragged) {
    // 5 cell heights down from row 4 of the text: five rows back; then up again to the live screen.
    session->drag(100, 45, 95);
    ASSERT_TRUE(showsView(5));
    session->drag(100, 95, 45);
    EXPECT_TRUE(showsLiveScreen(promptRow));
}

TEST_F(Scrollback, outputWhileLookingBackKeepsTheViewOnTheSameNumbers) {
    const std::string command = "sleep 3; seq 301 305";
    enter(command);
    ASSERT_TRUE(session->waitFor("the command running", [&](const ScreenText& s) {
        return s.row(textRows - 2) == prompt + command && s.row(textRows - 1).empty();
    }));
    // The command's line pushed one more row in: liveTop + 1 is on row 0 now.
    session->key("shift+Prior");
    session->key("shift+Prior");
    const int rowsBack = 2 * (textRows - 1);
    std::vector<std::string> shown;
    ASSERT_TRUE(session->waitFor("the view back", [&](const ScreenText& s) {
        return s.row(0) == viewRow(liveTop + 1 - rowsBack, 0, rowsBack);
    }));
    for (int r = 1; r < textRows; ++r) shown.push_back(session->lastScreen().row(r));
    // 301 to 305 from the blank last row on, each line feed one row more in the history: the marker
    // grows by five, the same numbers stay on the screen.
    ASSERT_TRUE(session->waitFor("the marker grown by five", [&](const ScreenText& s) {
        return s.row(0) == viewRow(liveTop + 1 - rowsBack, 0, rowsBack + 5);
    }));
    for (int r = 1; r < textRows; ++r) EXPECT_EQ(session->lastScreen().row(r), shown[r - 1]) << "row " << r;
    EXPECT_EQ(shown[0], std::to_string(liveTop + 2 - rowsBack));
    session->key("shift+End");
    EXPECT_TRUE(session->waitFor("305 above the prompt", [](const ScreenText& s) {
        return s.row(textRows - 2) == "305" && s.row(textRows - 1) == promptRow;
    }));
}

}  // namespace
