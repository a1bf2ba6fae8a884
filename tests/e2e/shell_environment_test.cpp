// The shell's locale, environment and program as the configuration sets them, seen from the real shell.
#include <gtest/gtest.h>

#include <string>

#include "display/unicode_fonts.h"
#include "unicode_cells.h"
#include "xwd_image.h"
#include "zarnak_session.h"

namespace {

const std::string prompt = shellPrompt();
const std::string promptRow = prompt.substr(0, 1);

TEST(ShellEnvironment, theConsoleEmulationsShellListsUtf8NamesAsTheyAre) {
    ZarnakSession session;
    session.writeFile("zarnak.ini", "[GENERAL]\nemulation=linux\n");
    session.writeFile("caf\xc3\xa9.txt", "");
    session.writeFile("\xce\xb1\xce\xb2\xce\xb3.txt", "");
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(session.waitFor("the prompt", [](const ScreenText& s) { return s.row(0) == promptRow; }));
    session.type("locale | head -n 1; ls -1 *.txt");
    session.key("Return");
    // In the POSIX locale ls would quote both names as octal escapes.
    ASSERT_TRUE(session.waitFor("the locale and both names", [&](const ScreenText& s) {
        if (s.row(1) != "LANG=C.UTF-8" || s.row(4) != promptRow) return false;
        const std::optional<Image> image = readXwdFile(session.lastScreenshotFile());
        return image && rowShowsGlyphs(*image, geometry6x10(20), 2, U"caf\u00e9.txt", unicodeFont6x10) &&
               rowShowsGlyphs(*image, geometry6x10(20), 3, U"\u03b1\u03b2\u03b3.txt", unicodeFont6x10);
    }));
}

TEST(ShellEnvironment, theBasicInterpretersShellKeepsThePosixLocale) {
    ZarnakSession session;
    session.writeFile("zarnak.ini", "[GENERAL]\nvkeyboard=true\n");
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(session.waitFor("the prompt", [](const ScreenText& s) { return s.row(0) == promptRow; }));
    session.type("echo \"[$LANG]\"");
    session.key("Return");
    EXPECT_TRUE(session.waitFor("an empty LANG", [](const ScreenText& s) { return s.row(1) == "[]"; }));
}

TEST(ShellEnvironment, theConfiguredShellGetsTheConfiguredEnvironment) {
    ZarnakSession session;
    // HOME replaces the fixed entry, so bash finds no start-up file of this machine's user.
    session.writeFile("zarnak.ini", "[GENERAL]\nshell=/bin/bash\n[ENVIRONMENT]\nHOME=" + session.workingDirectory() +
                                        "\nGREETING=hello there\nGREETING=hello again\n");
    ASSERT_TRUE(session.start());
    // The system's bashrc may set a prompt of its own: a short one makes the rows below predictable.
    ASSERT_TRUE(session.waitFor("bash's prompt", [](const ScreenText& s) { return !s.row(0).empty(); }));
    session.type("PS1='% '; clear");
    session.key("Return");
    ASSERT_TRUE(session.waitFor("the short prompt", [](const ScreenText& s) { return s.row(0) == "%"; }));
    session.type("echo \"$0|$GREETING|$HOME\" | sed 's,|/.*,|home,'");
    session.key("Return");
    EXPECT_TRUE(session.waitFor("the shell and the values", [&](const ScreenText& s) {
        return s.row(1) == "/bin/bash|hello again|home" && s.row(2) == "%";
    }));
}

}  // namespace
