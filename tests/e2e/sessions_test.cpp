// Sessions as a user meets them: several shells switched with Left Alt and F1 to F6, each screen kept as
// it was, output of a hidden one taken meanwhile, the ends of one shell and of the last, and no shell left
// behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "child_process.h"
#include "xwd_image.h"
#include "zarnak_session.h"

namespace {

const std::string prompt = shellPrompt();
const std::string promptRow = prompt.substr(0, 1);  // a row holding only the prompt reads without its blank
const char* const config = "[GENERAL]\nemulation=linux\nsessions=4\n";

class Sessions : public testing::Test {
protected:
    void SetUp() override {
        session = std::make_unique<ZarnakSession>(geometry6x10(20));
        session->writeFile("zarnak.ini", config);
        ASSERT_TRUE(session->start());
        ASSERT_TRUE(waitForPromptOn(0));
    }

    testing::AssertionResult waitForPromptOn(int row) {
        return session->waitFor("the prompt on row " + std::to_string(row),
                                [row](const ScreenText& s) { return s.row(row) == promptRow; });
    }

    void enter(const std::string& command) {
        session->type(command);
        session->key("Return");
    }

    // The shells zarnak has started, one a session.
    std::vector<pid_t> shells() const { return childrenOf(session->zarnakPid()); }

    std::unique_ptr<ZarnakSession> session;
};

bool gone(pid_t pid) { return !processAlive(pid); }

TEST_F(Sessions, eachShowsItsOwnShellAndAHiddenOneTakesItsOutputMeanwhile) {
    enter("echo one");
    ASSERT_TRUE(waitForPromptOn(2));
    session->key("alt+F2");
    // A fresh prompt, and for a second the session's number in the top right cells.
    ASSERT_TRUE(session->waitFor("session 2's prompt", [](const ScreenText& s) {
        return s.row(0).rfind(promptRow, 0) == 0 && s.row(1).empty();
    }));
    EXPECT_EQ(shells().size(), 2u);
    enter("echo two");
    ASSERT_TRUE(waitForPromptOn(2));
    enter("(sleep 1; echo late) &");
    ASSERT_TRUE(session->waitFor("the prompt after the job", [](const ScreenText& s) {
        return s.row(3) == promptRow || s.row(4) == promptRow;
    }));
    session->key("alt+F1");
    ASSERT_TRUE(session->waitFor("session 1 again", [](const ScreenText& s) {
        return s.row(1) == "one" && s.row(2) == promptRow;
    }));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    session->key("alt+F2");
    ASSERT_TRUE(session->waitFor("the late line in session 2", [](const ScreenText& s) {
        // Printed by the job after the prompt that followed it.
        return s.row(1) == "two" && (s.row(3) == prompt + "late" || s.row(4) == "late");
    }));
}

// Every pixel of the text area but the cursor bar's, which blinks.
bool sameTextArea(const Image& a, const Image& b, int height) {
    constexpr uint16_t cursorColour = 0x07E0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) != b.at(x, y) && a.at(x, y) != cursorColour && b.at(x, y) != cursorColour) return false;
    return true;
}

TEST_F(Sessions, aFullScreenProgramSurvivesASwitchAndBackPixelForPixel) {
    enter("vi");
    ASSERT_TRUE(session->waitFor("vim's empty lines", [](const ScreenText& s) { return s.row(1) == "~"; }));
    // The mark of a switch is gone after a second: the screens compare whole.
    ASSERT_TRUE(session->screen());
    const std::optional<Image> before = readXwdFile(session->lastScreenshotFile());
    ASSERT_TRUE(before);
    session->key("alt+Right");
    ASSERT_TRUE(session->waitFor("session 2", [](const ScreenText& s) { return s.row(1).empty(); }));
    session->key("alt+Left");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_TRUE(session->waitFor("vim as it was", [&](const ScreenText&) {
        const std::optional<Image> after = readXwdFile(session->lastScreenshotFile());
        return after && sameTextArea(*before, *after, 200);
    }));
    session->type(":q!");
    session->key("Return");
}

TEST_F(Sessions, theEndOfOneShellShowsAnotherAndTheLastEndsTheProgram) {
    session->key("alt+F3");
    ASSERT_TRUE(session->waitFor("session 3's prompt", [](const ScreenText& s) { return s.row(0).rfind(promptRow, 0) == 0; }));
    ASSERT_EQ(shells().size(), 2u);
    enter("exit");
    // Session 1 shows again and zarnak goes on.
    ASSERT_TRUE(session->waitFor("session 1 after the exit", [](const ScreenText& s) { return s.row(0) == promptRow; }));
    EXPECT_FALSE(session->waitForExit(Milliseconds(500)));
    enter("echo still here");
    ASSERT_TRUE(session->waitFor("session 1 answers", [](const ScreenText& s) { return s.row(1) == "still here"; }));
    enter("exit");
    // The last shell's end ends zarnak as ever: the SD-card message, then status 0.
    ASSERT_TRUE(session->waitFor("the sync message", [](const ScreenText& s) {
        return s.row(4) == "Syncing SD card, don't power off...done.";
    }));
    const std::optional<int> status = session->waitForExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

// A program in a hidden session that asks for the cursor's place without end and never reads the answers
// holds up nothing typed into the shown one: the answers waiting for its shell are capped.
TEST_F(Sessions, aFloodOfRequestsInAHiddenSessionHoldsUpNothingTypedInTheShownOne) {
    session->key("alt+F2");
    ASSERT_TRUE(session->waitFor("session 2's prompt", [](const ScreenText& s) { return s.row(0).rfind(promptRow, 0) == 0; }));
    enter("yes \"$(printf '\\033[6n')\"");
    // The answers pile up unread while session 2 stays shown for a moment, and then while it is hidden.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    session->key("alt+F1");
    ASSERT_TRUE(session->waitFor("session 1 again", [](const ScreenText& s) { return s.row(0) == promptRow; }));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    enter("echo ran");
    EXPECT_TRUE(session->waitFor("the command's answer", [](const ScreenText& s) { return s.row(1) == "ran"; }));
}

TEST_F(Sessions, closingTheWindowLeavesNoShellBehind) {
    session->key("alt+F2");
    ASSERT_TRUE(session->waitFor("session 2's prompt", [](const ScreenText& s) { return s.row(0).rfind(promptRow, 0) == 0; }));
    const std::vector<pid_t> started = shells();
    ASSERT_EQ(started.size(), 2u);
    session->requestClose();
    const std::optional<int> status = session->waitForExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    for (pid_t shell : started) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!gone(shell) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(gone(shell)) << "shell " << shell << " outlived zarnak";
    }
}

}  // namespace
