// Copying and pasting with GENERAL copypaste as a user does it: a file name that ls shows taken by a long
// press and put into a command by a tap on it, by Shift+Ctrl+V or by the middle button; two rows
// copied at once; and the wheel moving the history view.
#include <gtest/gtest.h>

#include <string>

#include "zarnak_session.h"

namespace {

const std::string prompt = shellPrompt();
constexpr int textRows = 20;

int xOf(int column) { return column * 6 + 3; }
int yOf(int row) { return row * 10 + 5; }

class CopyPasteSession : public testing::Test {
protected:
    void SetUp() override {
        session = std::make_unique<ZarnakSession>(geometry6x10(textRows));
        session->writeFile("zarnak.ini", "[GENERAL]\nvkeyboard=true\nemulation=linux\nscrollback=1000\ncopypaste=true\n");
        ASSERT_TRUE(session->start());
        ASSERT_TRUE(session->waitFor("the prompt", [](const ScreenText& s) { return s.row(0) == prompt.substr(0, 1); }));
    }

    void enter(const std::string& command) {
        session->type(command);
        session->key("Return");
    }

    // ls of a folder of the test's own on row 1, "echo " typed on row 2, and the file name's cells
    // reversed after a long press on them.
    void selectTheFileName() {
        enter("mkdir scratch && touch scratch/report-2026.txt && cd scratch && clear");
        ASSERT_TRUE(session->waitFor("a clear screen", [](const ScreenText& s) { return s.row(1).empty(); }));
        enter("ls");
        ASSERT_TRUE(session->waitFor("the listing", [](const ScreenText& s) {
            return s.row(1) == "report-2026.txt" && s.row(2) == prompt.substr(0, 1);
        }));
        session->type("echo ");
        ASSERT_TRUE(session->waitFor("echo typed", [](const ScreenText& s) { return s.row(2) == prompt + "echo"; }));
        session->touch(xOf(4), yOf(1), Milliseconds(1000));
        ASSERT_TRUE(session->waitFor("the name reversed", [](const ScreenText& s) {
            return cellsColoured(s, 1, 0, 15, 0x0000, 0xFFFF);
        }));
    }

    std::unique_ptr<ZarnakSession> session;
};

struct PasteWay {
    const char* name;
    void (*paste)(ZarnakSession&);
};

class PasteTheFileName : public CopyPasteSession, public testing::WithParamInterface<PasteWay> {};

TEST_P(PasteTheFileName, theShellRunsEchoWithTheName) {
    selectTheFileName();
    GetParam().paste(*session);
    ASSERT_TRUE(session->waitFor("the name pasted", [](const ScreenText& s) {
        return s.row(2) == prompt + "echo report-2026.txt";
    }));
    session->key("Return");
    EXPECT_TRUE(session->waitFor("echo's output", [](const ScreenText& s) {
        return s.row(3) == "report-2026.txt" && s.row(4) == prompt.substr(0, 1);
    }));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PasteTheFileName,
    testing::Values(PasteWay{"TapOnTheSelection", [](ZarnakSession& s) { s.touch(xOf(8), yOf(1), Milliseconds(0)); }},
                    PasteWay{"ShiftCtrlV", [](ZarnakSession& s) { s.key("shift+ctrl+v"); }},
                    PasteWay{"MiddleButton", [](ZarnakSession& s) { s.click(2, xOf(30), yOf(10)); }}),
    [](const auto& info) { return std::string(info.param.name); });

// As in other terminals Shift+Ctrl+C copies: the line typed is not interrupted by a ^C.
TEST_F(CopyPasteSession, shiftCtrlCCopiesAndInterruptsNothing) {
    selectTheFileName();
    session->key("shift+ctrl+c");
    session->key("shift+ctrl+v");
    ASSERT_TRUE(session->waitFor("the name pasted on the same line", [](const ScreenText& s) {
        return s.row(2) == prompt + "echo report-2026.txt" && s.row(3).empty();
    }));
}

TEST_F(CopyPasteSession, aLongPressThenAMoveAcrossTwoRowsCopiesBoth) {
    enter("clear; printf 'alpha beta\\ngamma delta\\n'");
    ASSERT_TRUE(session->waitFor("two rows", [](const ScreenText& s) {
        return s.row(0) == "alpha beta" && s.row(1) == "gamma delta";
    }));
    session->longPressTo(xOf(1), yOf(0), xOf(10), yOf(1));
    // The letters of both rows reversed (the blank between the words shows only its background).
    ASSERT_TRUE(session->waitFor("both reversed", [](const ScreenText& s) {
        return cellsColoured(s, 0, 0, 5, 0x0000, 0xFFFF) && cellsColoured(s, 0, 6, 4, 0x0000, 0xFFFF) &&
               cellsColoured(s, 1, 0, 5, 0x0000, 0xFFFF) && cellsColoured(s, 1, 6, 5, 0x0000, 0xFFFF);
    }));
    session->type("echo ");
    session->key("shift+ctrl+v");
    // The row break goes as a carriage return: echo runs with the first row, and the second, typed ahead
    // (the terminal echoes it before echo's output), runs as a command after Return.
    ASSERT_TRUE(session->waitFor("echo's line and the second row typed ahead", [](const ScreenText& s) {
        const auto echoed = s.rowShowing(prompt + "echo alpha beta");
        return echoed && s.row(*echoed + 1) == "gamma deltaalpha beta";
    }));
    session->key("Return");
    EXPECT_TRUE(session->waitFor("the second row run", [](const ScreenText& s) {
        for (int r = 0; r < textRows; ++r)
            if (s.row(r).find("gamma: not found") != std::string::npos) return true;
        return false;
    }));
}

TEST_F(CopyPasteSession, theWheelMovesTheViewThreeRowsANotch) {
    enter("seq 1 100");
    constexpr int liveTop = 100 - (textRows - 2);
    ASSERT_TRUE(session->waitFor("100 above the prompt", [](const ScreenText& s) {
        return s.row(textRows - 2) == "100";
    }));
    session->click(4, xOf(10), yOf(10));
    session->click(4, xOf(10), yOf(10));
    ASSERT_TRUE(session->waitFor("six rows back", [](const ScreenText& s) {
        return s.row(0).rfind(std::to_string(liveTop - 6), 0) == 0 && s.row(0).substr(s.row(0).size() - 2) == "-6" &&
               s.row(1) == std::to_string(liveTop - 5);
    }));
    session->click(5, xOf(10), yOf(10));
    EXPECT_TRUE(session->waitFor("three rows back", [](const ScreenText& s) {
        return s.row(0).substr(s.row(0).size() - 2) == "-3" && s.row(1) == std::to_string(liveTop - 2);
    }));
}

}  // namespace
