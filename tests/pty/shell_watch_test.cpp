// The shell on the pty as the main loop sees it: an early end is not missed, a full pty never blocks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/input_wakeup.h"
#include "app/main_loop.h"
#include "config/config.h"
#include "app/shutdown.h"
#include "app/startup.h"
#include "input/device_input.h"
#include "sessions/sessions.h"
#include "pty/pty.h"
#include "support/child_process.h"
#include "support/test_env.h"

namespace {
// The settings the tests of this file run with, stated by each one's set-up.
Config settings;

// Status 10 + childExited after watching a child that is still running or already gone.
int watchedChild(bool endsFirst) {
    ChildResult result = runInChild([endsFirst] {
        signal(SIGCHLD, SIG_IGN);
        pid_t shell = fork();
        if (shell == 0) {
            if (!endsFirst) pause();
            _exit(1);
        }
        // Ignored SIGCHLD reaps the child unseen; wait until it is gone.
        for (int tries = 0; endsFirst && kill(shell, 0) == 0 && tries < 1000; ++tries) usleep(1000);
        childExited = 0;
        watchShells({shell});
        int seen = childExited;
        kill(shell, SIGKILL);
        _exit(10 + seen);
    });
    return result.exitStatus;
}

// The state letter of /proc/<pid>/stat ('T' when stopped), or 0 when the process is gone.
char processState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return 0;
    std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : 0;
}

bool waitForState(pid_t pid, bool stopped) {
    double end = monotonicSeconds() + 5;
    while ((processState(pid) == 'T') != stopped)
        if (monotonicSeconds() > end) return false;
    return true;
}

bool fileExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

}  // namespace

TEST(ShellWatch, AStoppedAndContinuedShellGoesOnWorking) {
    std::string answer = writeTempFile("", "unused");
    answer = answer.substr(0, answer.rfind('/')) + "/answer";
    ChildResult result = runInChild([&] {
        settings = setUpTerminal("[GENERAL]\nvkeyboard=false\n");
        InputWakeups wakeups;
        initDisplayAndShell(settings, sessions(), testDisplay(), wakeups);
        std::vector<pid_t> children = childProcessesOf(getpid());
        if (children.size() != 1) _exit(3);
        pid_t shell = children[0];
        DeviceInput input{sessions()};
        MainLoopState state(settings, input, testDisplay());
        initMainLoop(state);
        auto runPasses = [&state](double seconds) {
            for (double end = monotonicSeconds() + seconds; monotonicSeconds() < end;) mainLoopPass(state);
        };
        kill(shell, SIGSTOP);
        if (!waitForState(shell, true)) _exit(4);
        runPasses(0.3);
        kill(shell, SIGCONT);
        if (!waitForState(shell, false)) _exit(5);
        runPasses(0.3);
        // The shell still takes input and runs it.
        setShownQueue("echo here >" + answer + "\n");
        for (double end = monotonicSeconds() + 5; !fileExists(answer) && monotonicSeconds() < end;) mainLoopPass(state);
        _exit(fileExists(answer) && !childExited ? 20 : 6);
    }, 15);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 20) << "0: the program ended with the stop";
}

TEST(ShellWatch, AShellThatEndedBeforeTheHandlerIsNoticed) {
    EXPECT_EQ(watchedChild(true), 11);
    EXPECT_EQ(watchedChild(false), 10);
}

TEST(ShellWatch, AQueueLargerThanThePtyTakesNeverBlocksAPass) {
    ChildResult result = runInChild([] {
        settings = setUpTerminal("");
        InputWakeups wakeups;
        initDisplayAndShell(settings, sessions(), testDisplay(), wakeups);
        if (!(fcntl(sessions().shown().master, F_GETFL) & O_NONBLOCK)) _exit(3);
        // One endless line: the terminal's line buffer fills long before the queue is written.
        setShownQueue(std::string(1 << 20, 'x'));
        DeviceInput input{sessions()};
        MainLoopState state(settings, input, testDisplay());
        initMainLoop(state);
        // The first pass finds the pty full before the queue is written: it takes part of it. How much the
        // passes after it can write depends on how soon the kernel moves the bytes on, which a busy machine
        // does within them, so only the first pass shows the full pty.
        mainLoopPass(state);
        if (shownQueue().empty()) _exit(4);
        for (int pass = 1; pass < 20; ++pass) mainLoopPass(state);
        _exit(0);
    }, 10);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 0) << result.out << result.err;
}
