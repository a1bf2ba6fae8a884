// Suggestions with GENERAL suggest as a user meets them: a word echoed once, or a file of the shell's
// folder, is offered when its start is typed, and Right Ctrl+Space types the rest of it.
#include <gtest/gtest.h>

#include <string>

#include "zarnak_session.h"

namespace {

const std::string prompt = shellPrompt();
constexpr int textRows = 20;

TEST(Suggestions, rightCtrlSpaceTypesTheRestOfAWordTheScreenShows) {
    ZarnakSession session(geometry6x10(textRows));
    session.writeFile("zarnak.ini", "[GENERAL]\nvkeyboard=true\nemulation=linux\nsuggest=true\n");
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(session.waitFor("the prompt", [](const ScreenText& s) { return s.row(0) == prompt.substr(0, 1); }));
    session.type("echo zebrafish-42");
    session.key("Return");
    ASSERT_TRUE(session.waitFor("the first echo", [](const ScreenText& s) {
        return s.row(1) == "zebrafish-42" && s.row(2) == prompt.substr(0, 1);
    }));
    session.type("echo zebr");
    // The strip shows the candidate over the last text row; the model's row there is blank.
    ASSERT_TRUE(session.waitFor("the start typed and the candidate offered", [](const ScreenText& s) {
        return s.row(2) == prompt + "echo zebr" && s.cell(textRows - 1, 0).fore != s.cell(textRows - 1, 0).back;
    }));
    session.key("Control_R+space");
    ASSERT_TRUE(session.waitFor("the rest typed", [](const ScreenText& s) {
        return s.row(2) == prompt + "echo zebrafish-42";
    }));
    session.key("Return");
    EXPECT_TRUE(session.waitFor("the second echo, the strip gone", [](const ScreenText& s) {
        return s.row(3) == "zebrafish-42" && s.row(4) == prompt.substr(0, 1) && s.row(textRows - 1).empty() &&
               s.cell(textRows - 1, 0).fore == s.cell(textRows - 1, 0).back;
    }));
}

// Nothing on the screen starts so: the name comes from the folder of the shell, found through its terminal.
TEST(Suggestions, aNameInTheShellsFolderIsOffered) {
    ZarnakSession session(geometry6x10(textRows));
    session.writeFile("zarnak.ini", "[GENERAL]\nvkeyboard=true\nemulation=linux\nsuggest=true\n");
    session.writeFile("quaggy-notes.txt", "in the folder\n");
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(session.waitFor("the prompt", [](const ScreenText& s) { return s.row(0) == prompt.substr(0, 1); }));
    session.type("cat quag");
    ASSERT_TRUE(session.waitFor("the start typed", [](const ScreenText& s) { return s.row(0) == prompt + "cat quag"; }));
    session.key("Control_R+space");
    ASSERT_TRUE(session.waitFor("the name typed", [](const ScreenText& s) {
        return s.row(0) == prompt + "cat quaggy-notes.txt";
    }));
    session.key("Return");
    EXPECT_TRUE(session.waitFor("the file shown", [](const ScreenText& s) { return s.row(1) == "in the folder"; }));
}

}  // namespace
