// The shells' ends, recorded when they come and waited for when the program hangs them up.
#include "pty/shell_watch.h"

#include <errno.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

volatile sig_atomic_t childExited = 0;

namespace {

constexpr long long shellGraceNanos = 1000000000;  // for the hung-up shells to end on their own

long long monotonicNanos() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// 0: still running; the shell or -1 (not or no longer a child of ours): nothing left to wait for.
bool stillRunning(int pid) { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }

}  // namespace

void onChildExit(int) {
    // Only recorded here: the main loop takes the ended shell at its next pass, outside the handler.
    signal(SIGCHLD, SIG_IGN);
    childExited = 1;
}

void watchShells(const std::vector<int>& pids) {
    // A shell that is stopped (kill -STOP, a debugger) or continued has not ended.
    struct sigaction action {};
    action.sa_handler = onChildExit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_NOCLDSTOP;
    sigaction(SIGCHLD, &action, nullptr);
    // While SIGCHLD was ignored an ended child was reaped without a signal: look for it once.
    for (int pid : pids)
        if (pid > 0 && kill(pid, 0) == -1 && errno == ESRCH) childExited = 1;
}

void endShells(const std::vector<int>& pids) {
    const long long start = monotonicNanos();
    while (std::any_of(pids.begin(), pids.end(), stillRunning)) {
        if (monotonicNanos() - start >= shellGraceNanos) {
            for (int pid : pids)
                if (stillRunning(pid)) {
                    kill(pid, SIGKILL);
                    waitpid(pid, nullptr, 0);
                }
            break;
        }
        usleep(10000);
    }
}
