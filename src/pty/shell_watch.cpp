// The shell's end, recorded when it comes and waited for when the program hangs it up.
#include "pty/shell_watch.h"

#include <errno.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "pty/pty.h"

volatile sig_atomic_t childExited = 0;
int shellPid = -1;

namespace {

constexpr long long shellGraceNanos = 1000000000;  // for the hung-up shell to end on its own

}  // namespace

void onChildExit(int) {
    // Only recorded here: the main loop ends the program at its next pass, outside the handler.
    signal(SIGCHLD, SIG_IGN);
    childExited = 1;
}

void watchShell(int pid) {
    shellPid = pid;
    // A shell that is stopped (kill -STOP, a debugger) or continued has not ended.
    struct sigaction action {};
    action.sa_handler = onChildExit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_NOCLDSTOP;
    sigaction(SIGCHLD, &action, nullptr);
    // While SIGCHLD was ignored an ended child was reaped without a signal: look for it once.
    if (kill(pid, 0) == -1 && errno == ESRCH) childExited = 1;
}

void endShell() {
    if (ptyMaster >= 0) close(ptyMaster);
    ptyMaster = -1;  // a later exit must not close that number again
    if (shellPid <= 0) return;
    timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    // 0: still running; the shell or -1 (not or no longer a child of ours): nothing left to wait for.
    while (waitpid(shellPid, nullptr, WNOHANG) == 0) {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        if ((now.tv_sec - start.tv_sec) * 1000000000LL + (now.tv_nsec - start.tv_nsec) >= shellGraceNanos) {
            kill(shellPid, SIGKILL);
            waitpid(shellPid, nullptr, 0);
            break;
        }
        usleep(10000);
    }
    shellPid = -1;
}
