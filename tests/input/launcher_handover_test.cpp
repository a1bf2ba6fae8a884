// The launcher takes over a clean process: the shell ended and reaped, no signal ignored or blocked.
#include "config/config.h"
#include <SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/input_wakeup.h"
#include "app/session_switch.h"
#include "app/startup.h"
#include "input/copy_mode.h"
#include "input/event_dispatch.h"
#include "input/launcher.h"
#include "pty/pty.h"
#include "pty/shell_watch.h"
#include "support/child_process.h"
#include "support/sync_probe.h"
#include "support/test_env.h"

namespace {
// The settings the tests of this file run with, stated by each one's set-up.
Config settings;

// A stand-in launcher. env lists on standard error the signals it was handed ignored or blocked (perl, like
// the shells, would set an ignored SIGCHLD back to its default at its start); perl then records how many
// children and pseudo-terminal masters it has, whether it can wait for a child of its own, and whether it
// can run a command.
const char* standInLauncher = R"(#!/usr/bin/env -S --list-signal-handling /usr/bin/perl
use POSIX ();
open(my $record, '>', 'launched.txt') or exit 1;
my $children = 0;
opendir(my $proc, '/proc');
for my $pid (grep { /^\d+$/ } readdir($proc)) {
    open(my $stat, '<', "/proc/$pid/stat") or next;
    ++$children if <$stat> =~ /.*\) \S+ (\d+)/ && $1 == $$;
}
print $record "children: $children\n";
my $masters = 0;
opendir(my $fds, '/proc/self/fd');
for my $fd (grep { /^\d+$/ } readdir($fds)) {
    my $target = readlink("/proc/self/fd/$fd");
    ++$masters if defined $target && $target =~ m{^/dev/(pts/)?ptmx$};
}
print $record "masters: $masters\n";
$record->flush();
my $child = fork();
POSIX::_exit(7) if $child == 0;
print $record "waited: ", (waitpid($child, 0) == $child ? $? >> 8 : "failed"), "\n";
print $record "system: ", (system('true; exit 5') == -1 ? "failed" : $? >> 8), "\n";
)";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes a command to the shell and reads its output until a line ends in "ready".
bool shellAnswers(const std::string& command) {
    if (write(sessions().shown().master, command.data(), command.size()) != static_cast<ssize_t>(command.size())) return false;
    std::string output;
    for (double end = monotonicSeconds() + 5; monotonicSeconds() < end;) {
        if (output.find("ready\r\n") != std::string::npos) return true;
        pollfd fd{sessions().shown().master, POLLIN, 0};
        if (poll(&fd, 1, 50) <= 0) continue;
        char buffer[512];
        ssize_t count = read(sessions().shown().master, buffer, sizeof buffer);
        if (count > 0) output.append(buffer, count);
    }
    return false;
}

struct HandoverCase {
    const char* name;
    const char* command;  // typed into the shell before the return to the launcher
};

// The quotes keep the echoed command line from reading "ready".
const HandoverCase handoverCases[] = {
    {"a shell that ends on the hang-up", "echo rea''dy\n"},
    {"a shell that ignores the hang-up and reads nothing", "trap '' HUP; echo rea''dy; while :; do :; done\n"},
};

}  // namespace

TEST(ReturnToLauncher, TheLauncherStartsWithNoChildNoSignalIgnoredAndNoneBlocked) {
    for (const HandoverCase& handover : handoverCases) {
        SCOPED_TRACE(handover.name);
        std::string launcher = writeTempFile(standInLauncher, "selector");
        chmod(launcher.c_str(), 0755);
        std::string directory = launcher.substr(0, launcher.rfind('/'));
        std::string shellPidFile = directory + "/shell.pid";
        ChildResult child = runInChild([&] {
            settings = setUpTerminal("[GENERAL]\nvkeyboard=false\n");
            InputWakeups wakeups;
            initDisplayAndShell(settings, sessions(), testDisplay(), wakeups);
            std::vector<pid_t> shells = childProcessesOf(getpid());
            if (shells.size() != 1) _exit(3);
            std::ofstream(shellPidFile) << shells[0];
            if (!shellAnswers(handover.command)) _exit(4);
            // Blocked here as a parent of the program may have left them.
            sigset_t blocked;
            sigemptyset(&blocked);
            sigaddset(&blocked, SIGUSR1);
            sigaddset(&blocked, SIGTERM);
            sigprocmask(SIG_BLOCK, &blocked, nullptr);
            if (chdir(directory.c_str()) != 0) _exit(5);
            // The hand-over flushes the file systems itself, as no exit handler runs across the exec.
            onSync([] {
                const bool first = SDL_WasInit(SDL_INIT_VIDEO) && sessions().shown().master >= 0;
                const char* note = first ? "[sync, the display and the pty still open]" : "[sync afterwards]";
                write(1, note, strlen(note));
            });
            returnToLauncher(sessions(), testDisplay());
        });
        EXPECT_EQ(child.out.find("[sync"), child.out.rfind("[sync")) << "one flush\n" << child.out;
        EXPECT_NE(child.out.find("[sync, the display and the pty still open]"), std::string::npos) << child.out;
        EXPECT_EQ(child.exitStatus, 0) << child.out << child.err;
        // Nothing ignored (SIGCHLD by the return itself, SIGALRM by SDL) and nothing blocked.
        EXPECT_EQ(child.err.find(": IGNORE"), std::string::npos) << child.err;
        EXPECT_EQ(child.err.find(": BLOCK"), std::string::npos) << child.err;
        EXPECT_EQ(readFile(directory + "/launched.txt"), "children: 0\nmasters: 0\nwaited: 7\nsystem: 5\n");

        pid_t shell = 0;
        std::ifstream(shellPidFile) >> shell;
        ASSERT_GT(shell, 0);
        bool shellGone = kill(shell, 0) == -1;
        EXPECT_TRUE(shellGone) << "the shell outlived the return to the launcher";
        if (!shellGone) kill(shell, SIGKILL);
    }
}

// A hidden session's shell is hung up with the shown one's: its master closed before the launcher starts,
// so the launcher inherits none.
TEST(ReturnToLauncher, HangsUpTheHiddenSessionsShellsAndHandsOnNoMaster) {
    std::string launcher = writeTempFile(standInLauncher, "selector");
    chmod(launcher.c_str(), 0755);
    std::string directory = launcher.substr(0, launcher.rfind('/'));
    int hiddenPid = -1;
    int pids[2];
    ASSERT_EQ(pipe(pids), 0);
    ChildResult child = runInChild([&] {
        settings = setUpTerminal("[GENERAL]\nvkeyboard=false\nsessions=2\n");
        InputWakeups wakeups;
        initDisplayAndShell(settings, sessions(), testDisplay(), wakeups);
        CopyMode copyMode;
        showSession(sessions(), 1, timespec{}, copyMode, settings, testDisplay());
        if (!shellAnswers("echo rea''dy\n")) _exit(4);
        const int hidden = sessions().shown().pid;
        if (write(pids[1], &hidden, sizeof hidden) != sizeof hidden) _exit(5);
        showSession(sessions(), 0, timespec{}, copyMode, settings, testDisplay());
        if (chdir(directory.c_str()) != 0) _exit(6);
        returnToLauncher(sessions(), testDisplay());
    });
    close(pids[1]);
    ASSERT_EQ(read(pids[0], &hiddenPid, sizeof hiddenPid), static_cast<ssize_t>(sizeof hiddenPid));
    close(pids[0]);
    EXPECT_EQ(child.exitStatus, 0) << child.out << child.err;
    EXPECT_EQ(readFile(directory + "/launched.txt"), "children: 0\nmasters: 0\nwaited: 7\nsystem: 5\n");
    const bool gone = kill(hiddenPid, 0) == -1;
    EXPECT_TRUE(gone) << "the hidden shell outlived the return to the launcher";
    if (!gone) kill(hiddenPid, SIGKILL);
}
