// Failures that say what failed: a shell that cannot start, a later session's that cannot, and a display
// that does not answer.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "zarnak_session.h"

extern char** environ;

namespace {

const std::string promptRow = shellPrompt().substr(0, 1);

// The screen's message as ever, and in addition the line on standard error and a failure's status.
TEST(MissingShell, showsTheExecsMessageAndEndsWithAFailuresStatus) {
    ZarnakSession session;
    session.writeFile("zarnak.ini", "[GENERAL]\nvkeyboard=false\nshell=/nonexistent/ash\n");
    ASSERT_TRUE(session.start());
    EXPECT_TRUE(session.waitFor("the exec's message", [](const ScreenText& s) {
        return s.row(0) == "Unable to execve" && s.row(1) == ": No such file or directory";
    }));
    const std::optional<int> status = session.waitForExit();
    ASSERT_TRUE(status);
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    EXPECT_EQ(session.standardError(), "zarnak: cannot start the shell /nonexistent/ash: No such file or directory\n");
}

// The shell is a script of the test's own, gone once the first session runs: the second session's start
// fails on its own screen, and the first one goes on.
TEST(LaterSession, thatCannotStartShowsWhyOnItsOwnScreenAndTheOthersGoOn) {
    ZarnakSession session;
    const std::string shell = session.writeFile("own-shell", "#!/bin/sh\nexec /bin/ash\n");
    chmod(shell.c_str(), 0755);
    session.writeFile("zarnak.ini", "[GENERAL]\nvkeyboard=false\nsessions=2\nshell=" + shell + "\n");
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(session.waitFor("the first prompt", [](const ScreenText& s) { return s.row(0) == promptRow; }));
    ASSERT_EQ(unlink(shell.c_str()), 0);
    session.key("alt+F2");
    ASSERT_TRUE(session.waitFor("session 2's failure", [](const ScreenText& s) {
        return s.row(0).rfind("Unable to execve", 0) == 0 && s.row(1) == ": No such file or directory";
    }));
    session.key("alt+F1");
    ASSERT_TRUE(session.waitFor("the first session again", [](const ScreenText& s) { return s.row(0) == promptRow; }));
    session.type("echo still here");
    session.key("Return");
    EXPECT_TRUE(session.waitFor("its answer", [](const ScreenText& s) { return s.row(1) == "still here"; }));
    EXPECT_FALSE(session.waitForExit(Milliseconds(0)));
    EXPECT_EQ(session.standardError(), "");
}

// A display number no server listens on.
std::string deadDisplay() {
    for (int number = 900;; ++number)
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) return ":" + std::to_string(number);
}

struct TerminalRun {
    int status = -1;
    std::string output;  // everything written to the terminal
    bool modesKept = false;
    double seconds = 0;
};

// zarnak on a terminal of the test's own, as when started from a desktop's terminal window.
TerminalRun runOnATerminal(const std::string& directory, const std::vector<std::string>& environment) {
    TerminalRun run;
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return run;
    const std::string slaveName = ptsname(master);
    const int slave = open(slaveName.c_str(), O_RDWR | O_NOCTTY);
    termios before{};
    tcgetattr(slave, &before);
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string e = *entry;
        if (e.rfind("SDL_VIDEODRIVER=", 0) != 0 && e.rfind("DISPLAY=", 0) != 0) entries.push_back(e);
    }
    entries.insert(entries.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& e : entries) envp.push_back(e.data());
    envp.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        const int terminal = open(slaveName.c_str(), O_RDWR);
        dup2(terminal, 0);
        dup2(terminal, 1);
        dup2(terminal, 2);
        if (chdir(directory.c_str()) != 0) _exit(126);
        char* const arguments[] = {const_cast<char*>(ZARNAK_BINARY), const_cast<char*>("zarnak.ini"), nullptr};
        execve(ZARNAK_BINARY, arguments, envp.data());
        _exit(127);
    }
    for (;;) {
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, 100) > 0) {
            char buffer[512];
            const ssize_t count = read(master, buffer, sizeof buffer);
            if (count > 0) run.output.append(buffer, count);
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            run.status = status;
            break;
        }
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            break;
        }
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    termios after{};
    tcgetattr(slave, &after);
    run.modesKept = before.c_iflag == after.c_iflag && before.c_oflag == after.c_oflag &&
                    before.c_lflag == after.c_lflag && before.c_cflag == after.c_cflag;
    close(slave);
    close(master);
    return run;
}

TEST(DeadDisplay, endsWithTheStartUpFailureAndLeavesTheTerminalAlone) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zarnak-dead-display-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    std::ofstream(pattern + "/zarnak.ini") << "[GENERAL]\n";
    const TerminalRun run = runOnATerminal(pattern, {"DISPLAY=" + deadDisplay()});
    std::filesystem::remove_all(pattern);
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status), 1);
    EXPECT_NE(run.output.find("Unable to init SDL"), std::string::npos) << run.output;
    // A console driver would have drawn on it or switched its modes; no shell ran into it either.
    EXPECT_EQ(run.output.find('\033'), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("/dev/pts/"), std::string::npos) << run.output;
    EXPECT_TRUE(run.modesKept);
    // The display is tried for about a second; far less than the time a run is given.
    EXPECT_LT(run.seconds, 10);
}

}  // namespace
