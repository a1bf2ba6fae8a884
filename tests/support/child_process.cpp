// Running a piece of a test in a child process, with its output and status collected.
#include "support/child_process.h"

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

// Runs a callable in a forked child, collecting what it writes and how it ended, and finds a
// process's children by scanning /proc. The child's standard output and error go into two pipes,
// which the parent drains while it checks for the child's exit without blocking, so a child that
// writes more than a pipe holds is not stalled. Time limits and durations come from the monotonic
// clock, which setting the system time does not move.
double monotonicSeconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

ChildResult runInChild(const std::function<void()>& body, double timeoutSeconds) {
    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
    // Text still buffered here would be copied by fork and written a second time, into the
    // captured output.
    fflush(stdout);
    fflush(stderr);
    double start = monotonicSeconds();
    pid_t pid = fork();
    if (pid == -1) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        close(outPipe[0]);
        close(outPipe[1]);
        close(errPipe[0]);
        close(errPipe[1]);
        body();
        fflush(stdout);
        fflush(stderr);
        // _exit skips the exit handlers and static destructors inherited from the test program,
        // hence the explicit flushes before it.
        _exit(0);
    }
    // While the parent holds a write end, read would never report end of file and the loop could
    // not finish.
    close(outPipe[1]);
    close(errPipe[1]);

    ChildResult result;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    int status = 0;
    bool reaped = false;
    // Either can come first: the pipes' end of file or the child's exit, so the loop waits for
    // both.
    while (open > 0 || !reaped) {
        if (!reaped && waitpid(pid, &status, WNOHANG) == pid) reaped = true;
        if (!reaped && monotonicSeconds() - start > timeoutSeconds) {
            kill(pid, SIGKILL);
            result.timedOut = true;
        }
        if (open == 0) {
            usleep(10000);
            continue;
        }
        poll(fds, 2, 50);
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
            if (count > 0) {
                sinks[i]->append(buffer, count);
            } else {
                close(fds[i].fd);
                // poll ignores a negative descriptor and sets its revents to 0.
                fds[i].fd = -1;
                --open;
            }
        }
        // A grandchild that keeps a pipe open must not hold the test once the child is gone.
        if (reaped && monotonicSeconds() - start > timeoutSeconds) break;
    }
    for (pollfd& fd : fds)
        if (fd.fd >= 0) close(fd.fd);
    result.seconds = monotonicSeconds() - start;
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signalNumber = WTERMSIG(status);
    return result;
}

std::vector<pid_t> childProcessesOf(pid_t pid) {
    std::vector<pid_t> children;
    DIR* proc = opendir("/proc");
    if (!proc) return children;
    while (dirent* entry = readdir(proc)) {
        pid_t candidate = atoi(entry->d_name);
        if (candidate <= 0) continue;
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // The command name is in parentheses and may hold spaces; the parent id is the second field after it.
        std::size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        // For "12 (a) b) S 7 ..." the last parenthesis leaves " S 7 ...", giving state S and
        // parent 7.
        std::istringstream fields(line.substr(close + 1));
        std::string state;
        pid_t parent = 0;
        fields >> state >> parent;
        if (parent == pid && state != "Z") children.push_back(candidate);
    }
    closedir(proc);
    return children;
}
