// The program's own pseudo-terminal pair, the controlling terminal and the shell started on it.
#include "pty/pty.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "support/child_process.h"
#include "support/test_env.h"
#include "support/text_pattern.h"

namespace {

// Reads the master until text appears, the slave side is gone, or the time runs out.
std::string readUntil(int master, const std::string& text, double timeoutSeconds = 5) {
    std::string output;
    double end = monotonicSeconds() + timeoutSeconds;
    while (output.find(text) == std::string::npos && monotonicSeconds() < end) {
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, 50) <= 0) continue;
        char buffer[512];
        ssize_t count = read(master, buffer, sizeof buffer);
        if (count <= 0) break;
        output.append(buffer, count);
    }
    return output;
}

// A shell started as start-up starts it, on a 20 x 53 terminal.
struct ShellOnPty {
    explicit ShellOnPty(const char* shellPath = "/bin/ash") {
        winsize size{};
        size.ws_row = 20;
        size.ws_col = 53;
        pid = forkpty(&master, name, nullptr, &size);
        if (pid == 0) startShell(ShellCommand{shellPath});
    }
    ~ShellOnPty() {
        if (master >= 0) close(master);
        if (pid > 0 && !reaped) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    int waitForStatus() {
        int status = 0;
        waitpid(pid, &status, 0);
        reaped = true;
        return status;
    }

    int master = -1;
    pid_t pid = -1;
    bool reaped = false;
    char name[64] = {};
};

}  // namespace

TEST(OpenPty, GivesAPairWithTheNameAttributesAndWindowSize) {
    termios attributes;
    int probeMaster;
    int probeSlave;
    ASSERT_EQ(openpty(&probeMaster, &probeSlave, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(tcgetattr(probeSlave, &attributes), 0);
    close(probeMaster);
    close(probeSlave);
    attributes.c_lflag &= ~ECHO;
    winsize size{};
    size.ws_row = 34;
    size.ws_col = 80;

    int master = -1;
    int slave = -1;
    char name[64] = {};
    ASSERT_EQ(openpty(&master, &slave, name, &attributes, &size), 0);
    EXPECT_STREQ(name, ttyname(slave));
    EXPECT_EQ(strncmp(name, "/dev/pts/", 9), 0);
    // Opened without becoming the controlling terminal.
    EXPECT_TRUE(fcntl(slave, F_GETFL) & O_RDWR);
    winsize applied{};
    ASSERT_EQ(ioctl(slave, TIOCGWINSZ, &applied), 0);
    EXPECT_EQ(applied.ws_row, 34);
    EXPECT_EQ(applied.ws_col, 80);
    termios now;
    ASSERT_EQ(tcgetattr(slave, &now), 0);
    EXPECT_FALSE(now.c_lflag & ECHO);
    // The pair is connected both ways.
    ASSERT_EQ(write(slave, "x", 1), 1);
    EXPECT_EQ(readUntil(master, "x", 2), "x");
    close(master);
    close(slave);
}

TEST(OpenPty, ReportsFailuresWithoutALineBreak) {
    // Descriptors 0, 1 and 2 only: no master can be opened at all.
    ChildResult noMaster = runInChild([] {
        rlimit limit{3, 3};
        setrlimit(RLIMIT_NOFILE, &limit);
        int master = -2;
        int slave = -2;
        int result = openpty(&master, &slave, nullptr, nullptr, nullptr);
        printf("|%d %d %d", result, master, slave);
    });
    EXPECT_EQ(noMaster.out, "cannot open master|-1 -2 -2");

    // Room for the master but not for the slave: the name is shown, then "fail", and the master is closed.
    ChildResult noSlave = runInChild([] {
        for (int fd = 3; fd < 1024; ++fd) close(fd);
        rlimit limit{4, 4};
        setrlimit(RLIMIT_NOFILE, &limit);
        int master = -2;
        int slave = -2;
        int result = openpty(&master, &slave, nullptr, nullptr, nullptr);
        bool masterClosed = fcntl(3, F_GETFD) == -1;
        printf("|%d %d %d %s", result, master, slave, masterClosed ? "closed" : "open");
        if (forkpty(&master, nullptr, nullptr, nullptr) == -1) printf("|forkpty -1");
    });
    ASSERT_EQ(noSlave.out.compare(0, 9, "/dev/pts/"), 0) << noSlave.out;
    std::size_t lineEnd = noSlave.out.find('\n');
    ASSERT_NE(lineEnd, std::string::npos);
    // Another process may take the freed slave number, so forkpty's own attempt may show another one.
    EXPECT_TRUE(
        matchesPattern(noSlave.out.substr(lineEnd + 1), "fail[|]-1 -2 -2 closed/dev/pts/[0-9]+\nfail[|]forkpty -1"))
        << noSlave.out;
}

TEST(SetControllingTerminal, MakesTheDescriptorTheSessionsTerminalAndItsStandardStreams) {
    ChildResult child = runInChild([] {
        int master;
        int slave;
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) _exit(10);
        int result = setControllingTerminal(slave);
        // Standard error is the terminal now: report through the exit status only.
        bool sessionLeader = getsid(0) == getpid();
        bool controlling = tcgetsid(0) == getsid(0);
        bool streamsOnSlave = isatty(0) && isatty(1) && isatty(2) && strcmp(ttyname(0), ttyname(2)) == 0;
        bool slaveClosed = fcntl(slave, F_GETFD) == -1;
        _exit(result == 0 && sessionLeader && controlling && streamsOnSlave && slaveClosed ? 0 : 11);
    });
    EXPECT_EQ(child.exitStatus, 0);

    ChildResult notATerminal = runInChild([] {
        int fds[2];
        if (pipe(fds) != 0) _exit(10);
        _exit(setControllingTerminal(fds[0]) == -1 ? 0 : 11);
    });
    EXPECT_EQ(notATerminal.exitStatus, 0);
}

TEST(ForkPty, PrintsTheSlaveNameOnce) {
    ChildResult child = runInChild([] {
        ShellOnPty shell;
        write(shell.master, "exit\n", 5);
        readUntil(shell.master, "never appears", 5);
        shell.waitForStatus();
        printf("|%s", shell.name);
    });
    std::size_t bar = child.out.find('|');
    ASSERT_NE(bar, std::string::npos) << child.out;
    std::string name = child.out.substr(bar + 1);
    EXPECT_EQ(child.out, name + "\n|" + name);
}

namespace {

// What the shell prints for these commands, between two markers; the quotes keep the echoed command line
// from matching them.
std::string shellAnswer(ShellOnPty& shell, const std::string& commands) {
    const std::string line = "echo BE''GIN; " + commands + "; echo EN''D\n";
    write(shell.master, line.data(), line.size());
    std::string output = readUntil(shell.master, "END\r\n");
    std::size_t begin = output.find("BEGIN\r\n");
    std::size_t end = output.find("END\r\n");
    if (begin == std::string::npos || end == std::string::npos || end < begin) return "no answer in: " + output;
    return output.substr(begin + 7, end - begin - 7);
}

const char* const defaultSearchPath = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin";

}  // namespace

TEST(ForkPty, TheShellSeesTheWindowSizeAndOnlyHomeTermAndPath) {
    ShellOnPty shell;
    ASSERT_GT(shell.pid, 0);
    EXPECT_EQ(shellAnswer(shell, "stty size; tr '\\0' '\\n' </proc/$$/environ"),
              std::string("20 53\r\nHOME=/mnt/sd\r\nTERM=linux\r\nPATH=") + defaultSearchPath + "\r\n");
    write(shell.master, "exit\n", 5);
    int status = shell.waitForStatus();
    EXPECT_TRUE(WIFEXITED(status));
}

// ash keeps a search path of its own without exporting it: what counts is what its programs are given.
TEST(ForkPty, AProgramTheShellStartsSeesTheDefaultSearchPath) {
    ShellOnPty shell;
    ASSERT_GT(shell.pid, 0);
    EXPECT_EQ(shellAnswer(shell, "printenv PATH HOME TERM"),
              std::string(defaultSearchPath) + "\r\n/mnt/sd\r\nlinux\r\n");
}

namespace {

// What a program started as the shell reports on the pty, started from a process that, like one run
// from a background job or a launcher, ignores SIGINT and SIGPIPE and blocks SIGUSR1 and SIGTERM.
std::string reportFromShellStartedWithSignalsChanged(const char* shellPath, const char* command) {
    ChildResult parent = runInChild([shellPath, command] {
        signal(SIGINT, SIG_IGN);
        signal(SIGPIPE, SIG_IGN);
        signal(SIGCHLD, SIG_IGN);  // as start-up has it while it forks
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGUSR1);
        sigaddset(&blocked, SIGTERM);
        sigprocmask(SIG_BLOCK, &blocked, nullptr);
        ShellOnPty shell(shellPath);
        write(shell.master, command, strlen(command));
        printf("%s", readUntil(shell.master, "END\r\n").c_str());
    });
    return parent.out;
}

// The hexadecimal mask of a "SigIgn" or "SigBlk" line, or "none".
std::string signalMask(const std::string& report, const std::string& field) {
    return findPattern(report, field + ":\t([0-9a-f]+)\r\n", 1).value_or("none");
}

}  // namespace

TEST(StartShell, TheShellStartsWithDefaultSignalsAndNoneBlocked) {
    // A stand-in shell that changes no signal itself: cat shows its own state, then the script.
    std::string standIn = writeTempFile("#!/bin/cat /proc/self/status\nEND\n", "shell");
    chmod(standIn.c_str(), 0755);
    std::string report = reportFromShellStartedWithSignalsChanged(standIn.c_str(), "");
    EXPECT_EQ(signalMask(report, "SigIgn"), "0000000000000000") << report;
    EXPECT_EQ(signalMask(report, "SigBlk"), "0000000000000000") << report;
}

TEST(StartShell, TheShellsCommandsGetDefaultSignals) {
    // A shell cannot take back a signal ignored when it started: Ctrl-C and broken pipes would not work.
    std::string report =
        reportFromShellStartedWithSignalsChanged("/bin/ash", "grep -E '^Sig(Ign|Blk)' /proc/self/status; echo EN''D\n");
    EXPECT_EQ(signalMask(report, "SigIgn"), "0000000000000000") << report;
    EXPECT_EQ(signalMask(report, "SigBlk"), "0000000000000000") << report;
}

TEST(StartShell, AFailedExecReportsOnThePtyAndEndsTheChildWithStatusOne) {
    ChildResult parent = runInChild([] {
        // A handler of the parent that the child must not run.
        atexit([] { write(1, "parent exit handler\n", 20); });
        ShellOnPty shell("/nonexistent/ash");
        std::string output = readUntil(shell.master, "never appears", 5);
        int status = shell.waitForStatus();
        printf("[%s][%d]", output.c_str(), WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        fflush(stdout);
        _exit(0);
    });
    EXPECT_NE(parent.out.find("[Unable to execve\r\n: No such file or directory\r\n][1]"), std::string::npos)
        << parent.out;
    EXPECT_EQ(parent.out.find("parent exit handler"), std::string::npos) << parent.out;
}
