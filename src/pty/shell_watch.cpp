// The shell's end, recorded when it comes and waited for when the program hangs it up.
#include "pty/shell_watch.h"

#include <errno.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "pty/pty.h"

volatile sig_atomic_t childExited = 0;
int shellPid = -1;
int statusAfterLastShell = 0;

namespace {

constexpr long long shellGraceNanos = 1000000000;  // for the hung-up shells to end on their own

std::vector<OtherShell> others;

long long monotonicNanos() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// 0: still running; the shell or -1 (not or no longer a child of ours): nothing left to wait for.
bool stillRunning(int pid) { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }

}  // namespace

void watchOtherShell(int master, int pid) { others.push_back(OtherShell{master, pid}); }

void forgetOtherShell(int pid) {
    others.erase(std::remove_if(others.begin(), others.end(), [pid](const OtherShell& shell) { return shell.pid == pid; }),
                 others.end());
}

const std::vector<OtherShell>& otherShells() { return others; }

void hangUpOtherShells() {
    for (OtherShell& shell : others) {
        if (shell.master >= 0) close(shell.master);
        shell.master = -1;
    }
}

void onChildExit(int) {
    // Only recorded here: the main loop ends the program at its next pass, outside the handler.
    signal(SIGCHLD, SIG_IGN);
    childExited = 1;
}

void watchShell(int pid) {
    shellPid = pid;
    rewatchShells();
}

void rewatchShells() {
    // A shell that is stopped (kill -STOP, a debugger) or continued has not ended.
    struct sigaction action {};
    action.sa_handler = onChildExit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_NOCLDSTOP;
    sigaction(SIGCHLD, &action, nullptr);
    // While SIGCHLD was ignored an ended child was reaped without a signal: look for it once.
    auto endedUnseen = [](int pid) { return pid > 0 && kill(pid, 0) == -1 && errno == ESRCH; };
    if (endedUnseen(shellPid)) childExited = 1;
    for (const OtherShell& shell : others)
        if (endedUnseen(shell.pid)) childExited = 1;
}

void endShell() {
    if (ptyMaster >= 0) close(ptyMaster);
    ptyMaster = -1;  // a later exit must not close that number again
    hangUpOtherShells();
    std::vector<int> pids;
    if (shellPid > 0) pids.push_back(shellPid);
    for (const OtherShell& shell : others) pids.push_back(shell.pid);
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
    shellPid = -1;
    others.clear();
}
