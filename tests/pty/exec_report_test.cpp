// The exec's outcome told to the parent on a close-on-exec pipe, whatever status the child ends with.
#include "pty/exec_report.h"

#include <errno.h>
#include <signal.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "pty/pty.h"

namespace {

struct ExecCase {
    const char* name;
    std::string program;
    int error;  // what the parent is told
};

class ExecReportOf : public testing::TestWithParam<ExecCase> {};

TEST_P(ExecReportOf, TheParentLearnsWhetherTheExecFailedAndWhy) {
    const ExecCase& c = GetParam();
    ExecReport report;
    ASSERT_TRUE(report.open());
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // No pty: the message goes to the test's own output.
        startShell(ShellCommand{c.program, {}}, &report);
    }
    EXPECT_EQ(report.execError(), c.error);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // A started program that ends with status 1 cannot be told from a failed exec by its status.
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

INSTANTIATE_TEST_SUITE_P(Programs, ExecReportOf,
                         testing::Values(ExecCase{"Started", "/bin/false", 0},
                                         ExecCase{"Missing", "/nonexistent/ash", ENOENT},
                                         ExecCase{"NotAProgram", "/dev/null", EACCES}),
                         [](const testing::TestParamInfo<ExecCase>& info) { return std::string(info.param.name); });

TEST(ExecReport, AChildThatEndsWithoutAWordReportsNoFailure) {
    ExecReport report;
    ASSERT_TRUE(report.open());
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) _exit(3);
    EXPECT_EQ(report.execError(), 0);
    waitpid(pid, nullptr, 0);
}

// The exec itself closes the pipe: the parent hears of it while the program still runs.
TEST(ExecReport, ThePipeClosesAtTheExecNotAtTheProgramsEnd) {
    char path[] = "/tmp/exec-report-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::string script = "#!/bin/sh\nexec sleep 30\n";
    ASSERT_EQ(write(fd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
    close(fd);
    chmod(path, 0755);
    ExecReport report;
    ASSERT_TRUE(report.open());
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) startShell(ShellCommand{path, {}}, &report);
    EXPECT_EQ(report.execError(), 0);
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "the program still runs";
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    unlink(path);
}

}  // namespace
