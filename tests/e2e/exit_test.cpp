// The two ends a user causes: the shell's exit and the window's close button, each with the sync message.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <thread>

#include "zarnak_session.h"

namespace {

const std::string promptRow = shellPrompt().substr(0, 1);
const std::string syncMessage = "Syncing SD card, don't power off...done.";

class ProgramEnd : public testing::Test {
protected:
    void SetUp() override {
        session = std::make_unique<ZarnakSession>();
        session->writeFile("zarnak.ini", "");
        ASSERT_TRUE(session->start());
        ASSERT_TRUE(session->waitFor("the prompt on row 0", [](const ScreenText& s) { return s.row(0) == promptRow; }));
        shell = session->shellPid();
        ASSERT_TRUE(shell) << "zarnak has no child process";
    }

    // Waits for the message on the row, then for the end: status 0, at least a second after the message
    // was drawn, and the shell gone. ended is when the end was caused.
    void expectCleanEnd(int messageRow, SteadyTime ended) {
        ASSERT_TRUE(session->waitFor("the sync message on row " + std::to_string(messageRow),
                                     [&](const ScreenText& s) { return s.row(messageRow) == syncMessage; }));
        // "done." was drawn after the last screenshot without it began, and not before the end was caused.
        SteadyTime drawnAfter = std::max(ended, session->lastMissStart());

        std::optional<int> status = session->waitForExit();
        ASSERT_TRUE(status) << "zarnak did not end";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
        EXPECT_GE(session->exitSeenAt() - drawnAfter, std::chrono::seconds(1))
            << "the message was not left on the screen for a second";

        SteadyTime deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (processAlive(*shell) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(processAlive(*shell)) << "the shell " << *shell << " is still running";
    }

    std::unique_ptr<ZarnakSession> session;
    std::optional<pid_t> shell;
};

TEST_F(ProgramEnd, exitInTheShellShowsTheSyncMessageAndEndsWithStatus0) {
    session->type("exit");
    SteadyTime ended = std::chrono::steady_clock::now();
    session->key("Return");
    // The echo of Return leaves the cursor on row 1; the message's own line feed puts it on row 2.
    expectCleanEnd(2, ended);
    EXPECT_TRUE(rowShows(session->lastScreen(), 0, shellPrompt() + "exit"));
}

TEST_F(ProgramEnd, closeButtonShowsTheSyncMessageAndEndsWithStatus0) {
    SteadyTime ended = std::chrono::steady_clock::now();
    session->requestClose();
    expectCleanEnd(1, ended);
    EXPECT_TRUE(rowShows(session->lastScreen(), 0, promptRow));
}

} // namespace
