// The shell's program and environment as the configuration gives them, and what a real shell receives.
#include "sessions/shell_command.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/test_env.h"

namespace {

// Checks how a configuration becomes the shell's program and environment, first as data and then
// in a running process. The expected environments start from the three entries here, gain LANG
// under the console emulation, and then take the ENVIRONMENT section: a known name is replaced
// where it stands, a new one goes to the end. They are compared as ordered lists, so position
// matters as much as content. The last test starts a real program on a pty and reads back what it
// was given.
const std::string home = "HOME=/mnt/sd";
const std::string term = "TERM=linux";
const std::string path = "PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin";

struct CommandCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::string file;  // the whole configuration
    std::string program;
    std::vector<std::string> environment;
};

// The entries copy home, term and path during start-up, in order of definition, so those three
// must stay above this table.
const CommandCase commandCases[] = {
    {"Nothing", "", "/bin/ash", {home, term, path}},
    {"BasicKeepsItsThree", "[GENERAL]\nemulation=basic\n", "/bin/ash", {home, term, path}},
    {"ConsoleSpeaksUtf8", "[GENERAL]\nemulation=linux\n", "/bin/ash", {home, term, path, "LANG=C.UTF-8"}},
    {"ShellKey", "[GENERAL]\nshell=/bin/bash\n", "/bin/bash", {home, term, path}},
    {"EmptyShellKeepsAsh", "[GENERAL]\nshell=\n", "/bin/ash", {home, term, path}},
    {"AddedInFileOrder", "[ENVIRONMENT]\nENV=/tmp/rc\nPS1=$ \n", "/bin/ash", {home, term, path, "ENV=/tmp/rc", "PS1=$ "}},
    {"FixedEntriesReplacedInPlace", "[environment]\nHOME=/home/me\nTERM=xterm\n", "/bin/ash",
     {"HOME=/home/me", "TERM=xterm", path}},
    {"TheLaterOfTwoStands", "[ENVIRONMENT]\nA=1\nB=2\nA=3\n", "/bin/ash", {home, term, path, "A=3", "B=2"}},
    {"LangReplacedByTheUsers", "[GENERAL]\nemulation=linux\n[ENVIRONMENT]\nLANG=de_DE.UTF-8\n", "/bin/ash",
     {home, term, path, "LANG=de_DE.UTF-8"}},
    // Names are the environment's, so case matters; an empty value is a value.
    {"NamesKeepTheirCase", "[ENVIRONMENT]\nhome=/x\nEMPTY=\n", "/bin/ash", {home, term, path, "home=/x", "EMPTY="}},
    {"ContinuedSectionKeepsFileOrder", "[ENVIRONMENT]\nA=1\n[GENERAL]\n[ENVIRONMENT]\nB=2\n", "/bin/ash",
     {home, term, path, "A=1", "B=2"}},
};

class ShellCommandOf : public testing::TestWithParam<CommandCase> {};

TEST_P(ShellCommandOf, ProgramAndEnvironmentFollowTheConfiguration) {
    const CommandCase& c = GetParam();
    const ShellCommand command = shellCommandOf(configOf(c.file));
    EXPECT_EQ(command.program, c.program);
    EXPECT_EQ(command.environment, c.environment);
}

INSTANTIATE_TEST_SUITE_P(Files, ShellCommandOf, testing::ValuesIn(commandCases),
                         [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// What the started program finds in its environment, read from the pty.
std::string environmentSeenBy(const ShellCommand& command) {
    winsize size{};
    size.ws_row = 20;
    size.ws_col = 53;
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    // Only the child gets 0. It relies on startShell not returning, or it would run on into the
    // loop below as a second copy of the test.
    if (pid == 0) startShell(command);
    std::string output;
    for (;;) {
        pollfd fd{master, POLLIN, 0};
        // Each wait is limited to five seconds, so a silent program cannot hang the test.
        if (poll(&fd, 1, 5000) <= 0) break;
        char buffer[512];
        const ssize_t count = read(master, buffer, sizeof buffer);
        // On Linux, reading the master fails with EIO once the other side is closed, so an error
        // is the normal end here as well as 0.
        if (count <= 0) break;
        output.append(buffer, count);
    }
    // Closed before the wait: the hang-up ends a program that is still running after a timeout.
    close(master);
    waitpid(pid, nullptr, 0);
    return output;
}

}  // namespace

TEST(ShellCommandOf, TheProgramGetsExactlyTheEnvironmentMade) {
    ShellCommand command = shellCommandOf(configOf("[GENERAL]\nshell=/usr/bin/env\nemulation=linux\n"
                                                   "[ENVIRONMENT]\nHOME=/tmp\nGREETING=hello world\n"));
    // The pty turns each newline into \r\n. Comparing the whole output also shows that nothing
    // from the test's own environment gets through.
    EXPECT_EQ(environmentSeenBy(command), "HOME=/tmp\r\nTERM=linux\r\n" + path + "\r\nLANG=C.UTF-8\r\n"
                                          "GREETING=hello world\r\n");
}
