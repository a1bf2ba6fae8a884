// The program's own openpty and forkpty, and the shell they start.
#include "pty/pty.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "pty/exec_report.h"

namespace {

constexpr std::size_t initialNameLength = 512;

// Fetches the slave's name into buffer, doubling a heap buffer until the name fits; false on failure.
bool fetchSlaveName(int master, char*& buffer, std::size_t& length, char*& heapBuffer) {
    while (true) {
        if (ptsname_r(master, buffer, length) != 0) return false;
        if (memchr(buffer, '\0', length)) return true;
        length *= 2;
        char* grown = static_cast<char*>(realloc(heapBuffer, length));
        if (!grown) {
            errno = ENOMEM;
            return false;
        }
        heapBuffer = grown;
        buffer = heapBuffer;
    }
}

}  // namespace

int openpty(int* master, int* slave, char* name, const termios* attributes, const winsize* size) {
    int masterFd = getpt();
    if (masterFd == -1) {
        fputs("cannot open master", stdout);
        return -1;
    }
    char localName[initialNameLength];
    char* nameBuffer = localName;
    char* heapBuffer = nullptr;
    std::size_t nameLength = initialNameLength;
    int slaveFd = -1;

    if (grantpt(masterFd) == 0 && unlockpt(masterFd) == 0 &&
        fetchSlaveName(masterFd, nameBuffer, nameLength, heapBuffer)) {
        puts(nameBuffer);
        // Shown at once even when standard output is a pipe.
        fflush(stdout);
        slaveFd = open(nameBuffer, O_RDWR | O_NOCTTY);
    }
    if (slaveFd == -1) {
        free(heapBuffer);
        fputs("fail", stdout);
        close(masterFd);
        return -1;
    }

    if (attributes) tcsetattr(slaveFd, TCSAFLUSH, attributes);
    if (size) ioctl(slaveFd, TIOCSWINSZ, size);
    *master = masterFd;
    *slave = slaveFd;
    if (name) strcpy(name, nameBuffer);
    free(heapBuffer);
    return 0;
}

int setControllingTerminal(int fd) {
    setsid();
    if (ioctl(fd, TIOCSCTTY, 0) == -1) return -1;
    dup2(fd, 0);
    dup2(fd, 1);
    dup2(fd, 2);
    if (fd > 2) close(fd);
    return 0;
}

int forkpty(int* master, char* name, const termios* attributes, const winsize* size) {
    int masterFd;
    int slaveFd;
    if (openpty(&masterFd, &slaveFd, name, attributes, size) == -1) return -1;
    pid_t pid = fork();
    if (pid == -1) return -1;
    if (pid == 0) {
        close(masterFd);
        if (setControllingTerminal(slaveFd) == -1) _exit(1);
        return 0;
    }
    *master = masterFd;
    close(slaveFd);
    return pid;
}

void resetSignalsForExec() {
    // SIGKILL, SIGSTOP and the C library's own signals refuse the change, which is fine.
    for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) signal(signalNumber, SIG_DFL);
    sigset_t noSignals;
    sigemptyset(&noSignals);
    sigprocmask(SIG_SETMASK, &noSignals, nullptr);
}

std::vector<std::string> fixedShellEnvironment() {
    // ash searches a default path of its own but does not export it: without PATH here, the programs it
    // starts could not find theirs by name (man its pager, for one).
    return {"HOME=/mnt/sd", "TERM=linux", "PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"};
}

void startShell(const ShellCommand& command, ExecReport* report) {
    // Whatever zarnak was started with (a launcher or job ignoring SIGINT, an ignored SIGPIPE) and what
    // SDL changed must not reach the shell: Ctrl-C would do nothing and pipelines would break.
    resetSignalsForExec();
    char* const arguments[] = {const_cast<char*>(command.program.c_str()), nullptr};
    std::vector<char*> environment;
    for (const std::string& entry : command.environment) environment.push_back(const_cast<char*>(entry.c_str()));
    environment.push_back(nullptr);
    execve(command.program.c_str(), arguments, environment.data());
    const int error = errno;
    // The child's exit must not run the parent's exit handler: it belongs to the display and the pty.
    perror("Unable to execve\n");
    // After the message, so the parent finds it on the pty once told.
    if (report) report->childFailed(error);
    _exit(1);
}
