// The console's inverted screen (DECSCNM, the `linux` entry's flash) through the real program and ash.
#include <gtest/gtest.h>

#include "zarnak_session.h"

namespace {

const std::string prompt = shellPrompt();

TEST(InvertedScreen, printfOfItsSequenceReversesTheWholeScreenAndItsEndRestoresIt) {
    ZarnakSession session(geometry6x10(20));
    session.writeFile("zarnak.ini", "[GENERAL]\nemulation=linux\n[COLORS]\nbgcolor=0\nfgcolor=65535\n");
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(session.waitFor("the prompt", [](const ScreenText& s) { return s.row(0) == prompt.substr(0, 1); }));
    session.type("echo before; printf '\\033[?5h'; echo after");
    session.key("Return");
    ASSERT_TRUE(session.waitFor("the answers", [](const ScreenText& s) {
        return s.row(1) == "before" && s.row(2) == "after";
    }));
    // What was drawn before the sequence and what came after it, white turned black on white.
    EXPECT_TRUE(cellsColoured(session.lastScreen(), 1, 0, 6, 0x0000, 0xFFFF));
    EXPECT_TRUE(cellsColoured(session.lastScreen(), 2, 0, 5, 0x0000, 0xFFFF));
    EXPECT_TRUE(cellsColoured(session.lastScreen(), 5, 0, 53, 0xFFFF, 0xFFFF));
    session.type("printf '\\033[?5l'");
    session.key("Return");
    ASSERT_TRUE(session.waitFor("the screen as it was", [](const ScreenText& s) {
        return s.row(1) == "before" && s.row(4).rfind(prompt.substr(0, 1), 0) == 0;
    }));
    EXPECT_TRUE(cellsColoured(session.lastScreen(), 1, 0, 6, 0xFFFF, 0x0000));
    EXPECT_TRUE(cellsColoured(session.lastScreen(), 2, 0, 5, 0xFFFF, 0x0000));
}

}  // namespace
