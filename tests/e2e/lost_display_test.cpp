// The X server ends under a running zarnak: no crash, the file systems still flushed, every shell hung up,
// and the start-up failure's status.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "zarnak_session.h"

namespace {

struct ServerEnd {
    const char* name;
    int signalNumber;
    bool whileDrawing;  // the shown shell floods the screen when the server ends
};

// SIGTERM: Xvfb closes its clients' connections and ends; SIGKILL: the kernel closes them.
const ServerEnd serverEnds[] = {
    {"shut_down", SIGTERM, false}, {"killed", SIGKILL, false}, {"killed_while_drawing", SIGKILL, true}};

void PrintTo(const ServerEnd& end, std::ostream* out) { *out << end.name; }

class LostDisplay : public testing::TestWithParam<ServerEnd> {};

TEST_P(LostDisplay, EndsWithStatus1AfterItsSyncAndTakesEveryShellAlong) {
    ZarnakSession session;
    // Two sessions, so a hidden shell must be hung up too.
    session.writeFile("zarnak.ini", "[GENERAL]\nsessions=2\n");
    const std::string syncLog = session.workingDirectory() + "/sync.log";
    ASSERT_TRUE(session.start({}, {"LD_PRELOAD=" ZARNAK_SYNC_LOG_PRELOAD, "ZARNAK_SYNC_LOG=" + syncLog}));
    const std::string promptRow = shellPrompt().substr(0, 1);
    ASSERT_TRUE(session.waitFor("the prompt", [&](const ScreenText& s) { return s.row(0) == promptRow; }));
    session.type("echo one");
    session.key("Return");
    ASSERT_TRUE(session.waitFor("the echo", [](const ScreenText& s) { return s.row(1) == "one"; }));
    session.key("alt+F2");
    ASSERT_TRUE(session.waitFor("the second session's prompt", [&](const ScreenText& s) {
        return s.row(0).rfind(promptRow, 0) == 0 && s.row(1).empty();
    }));
    std::vector<pid_t> shells = childrenOf(session.zarnakPid());
    ASSERT_EQ(shells.size(), 2u) << "both sessions' shells run";
    if (GetParam().whileDrawing) {
        session.type("yes");
        session.key("Return");
        ASSERT_TRUE(session.waitFor("the flood", [](const ScreenText& s) { return s.row(10) == "y"; }));
    }

    session.endXServer(GetParam().signalNumber);

    std::optional<int> status = session.waitForExit();
    ASSERT_TRUE(status) << "zarnak did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1)
        << "wait status " << *status << "\nstderr:\n" << session.standardError();
    std::ifstream log(syncLog);
    const std::string synced((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(synced, "sync " + std::to_string(session.zarnakPid()) + "\n");

    SteadyTime deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    auto anyAlive = [&] {
        for (pid_t shell : shells)
            if (processAlive(shell)) return true;
        return false;
    };
    while (anyAlive() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (pid_t shell : shells) EXPECT_FALSE(processAlive(shell)) << "the shell " << shell << " is still running";
}

INSTANTIATE_TEST_SUITE_P(ServerEnds, LostDisplay, testing::ValuesIn(serverEnds),
                         [](const testing::TestParamInfo<ServerEnd>& info) { return info.param.name; });

} // namespace
