// The shell on the pty as the main loop sees it: an early end is not missed, a full pty never blocks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>

#include "app/main_loop.h"
#include "app/settings.h"
#include "app/shutdown.h"
#include "app/startup.h"
#include "input/input_queue.h"
#include "pty/pty.h"
#include "support/child_process.h"
#include "support/test_env.h"

namespace {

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
        watchShell(shell);
        int seen = childExited;
        kill(shell, SIGKILL);
        _exit(10 + seen);
    });
    return result.exitStatus;
}

}  // namespace

TEST(ShellWatch, AShellThatEndedBeforeTheHandlerIsNoticed) {
    EXPECT_EQ(watchedChild(true), 11);
    EXPECT_EQ(watchedChild(false), 10);
}

TEST(ShellWatch, AQueueLargerThanThePtyTakesNeverBlocksAPass) {
    ChildResult result = runInChild([] {
        setUpTerminal("");
        initDisplayAndShell();
        if (!(fcntl(ptyMaster, F_GETFL) & O_NONBLOCK)) _exit(3);
        // One endless line: the terminal's line buffer fills long before the queue is written.
        inputQueue.assign(1 << 20, 'x');
        MainLoopState state;
        initMainLoop(state);
        for (int pass = 0; pass < 20; ++pass) mainLoopPass(state);
        _exit(inputQueue.empty() ? 4 : 0);
    }, 10);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 0) << result.out << result.err;
}
