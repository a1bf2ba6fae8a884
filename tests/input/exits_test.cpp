// Quitting and returning to the launcher, each run in a child process.
#include "config/config.h"
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "input/device_input.h"
#include "input/event_dispatch.h"
#include "input/exit_question.h"
#include "input_state.h"
#include "input/launcher.h"
#include "pty/pty.h"
#include "support/test_env.h"

namespace {
// The settings the tests of this file run with, stated by each one's set-up.
Config settings;
// The device's input the tests of this file run with, made afresh by each one's set-up.
DeviceInput input{sessions()};

std::string directoryOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool fileExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

const char* sigchldDisposition() {
    struct sigaction action;
    sigaction(SIGCHLD, nullptr, &action);
    if (action.sa_handler == SIG_IGN) return "SIGCHLD ignored";
    return action.sa_handler == SIG_DFL ? "SIGCHLD default" : "SIGCHLD handled";
}

// Started as "selector" (a link to this test program), the process is the stand-in launcher: before
// any test runs it records its arguments, SIGCHLD's state and whether the pty is open, and ends.
__attribute__((constructor)) void actAsLauncher() {
    char arguments[256] = {};
    int cmdline = open("/proc/self/cmdline", O_RDONLY);
    ssize_t length = cmdline < 0 ? -1 : read(cmdline, arguments, sizeof arguments - 1);
    if (cmdline >= 0) close(cmdline);
    if (length <= 0 || strcmp(arguments, "selector") != 0) return;
    for (ssize_t i = 0; i < length - 1; ++i)
        if (arguments[i] == 0) arguments[i] = ' ';
    const char* ptyFd = getenv("ZARNAK_PTY_FD");
    bool ptyOpen = ptyFd && fcntl(atoi(ptyFd), F_GETFD) != -1;
    if (FILE* record = fopen("launched.txt", "w")) {
        fprintf(record, "%s\n%s\n%s\n", arguments, sigchldDisposition(), ptyOpen ? "pty open" : "pty closed");
        fclose(record);
    }
    _exit(0);
}

// A directory holding a "selector" that is this test program.
std::string selectorDirectory() {
    std::string directory = directoryOf(writeTempFile("", "unused"));
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return directory;
    EXPECT_EQ(symlink(self, (directory + "/selector").c_str()), 0);
    return directory;
}

const char* exitRecordPath;
int childPtyFd = -1;

// Registered in the child only: proves the process ended through exit() and shows SIGCHLD's state.
void recordExit() {
    if (FILE* file = fopen(exitRecordPath, "w")) {
        fprintf(file, "%s\n", sigchldDisposition());
        fputs(fcntl(childPtyFd, F_GETFD) != -1 ? "pty open\n" : "pty closed\n", file);
        fclose(file);
    }
}

// Runs exitPath in a child working in directory, with stdout into directory/stdout.txt and a
// pipe as the pty master; returns the child's wait status.
int runInChild(const std::string& directory, const std::string& path, const std::function<void()>& exitPath) {
    fflush(stdout);
    fflush(stderr);
    pid_t child = fork();
    if (child == 0) {
        static std::string exitRecord = directory + "/exit.txt";
        exitRecordPath = exitRecord.c_str();
        int out = open((directory + "/stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int pipeEnds[2];
        if (out < 0 || chdir(directory.c_str()) != 0 || pipe(pipeEnds) != 0) _exit(90);
        dup2(out, STDOUT_FILENO);
        close(pipeEnds[0]);
        sessions().shown().master = childPtyFd = pipeEnds[1];
        setenv("ZARNAK_PTY_FD", std::to_string(sessions().shown().master).c_str(), 1);
        setenv("PATH", path.c_str(), 1);
        signal(SIGCHLD, SIG_DFL);
        atexit(recordExit);
        printf("unflushed output");  // stdout is a file, so this waits in the buffer
        exitPath();
        _exit(91);  // the exit path returned
    }
    int status = -1;
    waitpid(child, &status, 0);
    return status;
}

void expectExitedWithZero(int status) {
    ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

SDL_Event quitEvent() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}

const std::vector<std::pair<const char*, std::function<void()>>> quitTriggers = {
    {"quitProgram", [] { quitProgram(); }},
    {"quit event", [] { SDL_Event event = quitEvent(); dispatchEvent(input, event, settings, testDisplay()); }},
    {"button 9", [] { SDL_Event event = buttonEvent(9, true); dispatchEvent(input, event, settings, testDisplay()); }},
};

TEST(QuitProgram, IgnoresSigchldThenExitsWithZero) {
    settings = resetInputState(input, settings);
    for (const auto& [name, trigger] : quitTriggers) {
        SCOPED_TRACE(name);
        std::string directory = directoryOf(writeTempFile("", "empty"));
        expectExitedWithZero(runInChild(directory, "/usr/bin:/bin", trigger));
        // Closing the pty is left to the exit handler, which these children did not register.
        EXPECT_EQ(readFile(directory + "/exit.txt"), "SIGCHLD ignored\npty open\n");
        EXPECT_EQ(readFile(directory + "/stdout.txt"), "unflushed output");
    }
}

const std::vector<std::pair<const char*, std::function<void()>>> launcherTriggers = {
    {"returnToLauncher", [] { returnToLauncher(sessions(), testDisplay()); }},
    {"button 4 with button 8 held", [] {
         SDL_Event fn = buttonEvent(8, true);
         SDL_Event shoulder = buttonEvent(4, true);
         dispatchEvent(input, fn, settings, testDisplay());
         dispatchEvent(input, shoulder, settings, testDisplay());
     }},
};

TEST(ReturnToLauncher, StartsTheSelectorOfTheWorkingDirectoryAfterClosingAndFlushing) {
    settings = resetInputState(input, settings);
    for (const auto& [name, trigger] : launcherTriggers) {
        SCOPED_TRACE(name);
        std::string directory = selectorDirectory();
        // PATH lacks the working directory: the launcher must be found without it.
        expectExitedWithZero(runInChild(directory, "/usr/bin:/bin", trigger));
        // Not ignored: an ignored SIGCHLD would stay so in the launcher and break its wait and system.
        EXPECT_EQ(readFile(directory + "/launched.txt"), "selector selector.conf\nSIGCHLD default\npty closed\n");
        EXPECT_EQ(readFile(directory + "/stdout.txt"), "unflushed output");
        EXPECT_FALSE(fileExists(directory + "/exit.txt")) << "the launcher replaces the process";
    }
}

TEST(ReturnToLauncher, ExitsWithZeroWhenTheWorkingDirectoryHasNoSelector) {
    settings = resetInputState(input, settings);
    // A selector on PATH only must not be started: it would record into the working directory.
    std::string onPath = selectorDirectory();
    std::string directory = directoryOf(writeTempFile("", "empty"));
    expectExitedWithZero(runInChild(directory, onPath + ":/usr/bin:/bin", [] { returnToLauncher(sessions(), testDisplay()); }));
    // The shell has been reaped before the launcher was tried: there is no child left to ignore.
    EXPECT_EQ(readFile(directory + "/exit.txt"), "SIGCHLD default\npty closed\n");
    EXPECT_EQ(readFile(directory + "/stdout.txt"), "unflushed output");
    EXPECT_FALSE(fileExists(directory + "/launched.txt"));
}

// The exits' question through SDL's queue, each sequence in a child: what it ended in, or the question
// it left asked.
enum class Outcome { quit, launcher, askedQuit, askedLauncher, noQuestion };

using Step = std::function<void()>;

void take(const SDL_Event& event) {
    SDL_Event pushed = event;
    ASSERT_EQ(SDL_PushEvent(&pushed), 0);
    processEvents(input, settings, testDisplay());
}

Step press(int button) {
    return [button] {
        take(buttonEvent(static_cast<uint8_t>(button), true));
        take(buttonEvent(static_cast<uint8_t>(button), false));
    };
}

Step pressWithFn(int button) {
    return [button] {
        take(buttonEvent(8, true));
        press(button)();
        take(buttonEvent(8, false));
    };
}

// The button held down through many ticks: the repeat dispatches it again.
Step hold(int button) {
    return [button] {
        take(buttonEvent(static_cast<uint8_t>(button), true));
        for (int tick = 0; tick < 10; ++tick) processEvents(input, settings, testDisplay());
        take(buttonEvent(static_cast<uint8_t>(button), false));
    };
}

Step typeKey(int sym) {
    return [sym] {
        take(keyDownEvent(sym, static_cast<uint16_t>(sym)));
        take(keyUpEvent(sym));
    };
}

Step touch() {
    return [] {
        SDL_Event event{};
        event.button.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = 100;
        event.button.y = 50;
        take(event);
    };
}

// Well past the question's time, then a tick.
Step waitPastTheAnswer() {
    return [] {
        SDL_Delay(ExitQuestion::answerMillis + 300);
        processEvents(input, settings, testDisplay());
    };
}

Outcome runSteps(bool confirmQuit, int configured, int shells, const std::vector<Step>& steps) {
    settings = resetInputState(input, settings);
    settings.confirmQuit = confirmQuit;
    settings.sessions = configured;
    // Open sessions on descriptors that stand in for their masters.
    sessions().setUp(std::max(configured, shells), testDisplay());
    for (int index = 0; index < shells; ++index) sessions().at(index).master = open("/dev/null", O_RDWR);
    // No selector in the folder: the launcher's way ends the process itself, with SIGCHLD left default and
    // the pty closed (as under qemu-user, which cannot start the test program as the launcher).
    std::string directory = directoryOf(writeTempFile("", "empty"));
    const int status = runInChild(directory, "/usr/bin:/bin", [&] {
        for (const Step& step : steps) step();
        fflush(stdout);
        _exit(40 + static_cast<int>(input.exitQuestion.asked()));
    });
    sessions().hangUp();
    EXPECT_TRUE(WIFEXITED(status)) << "wait status " << status;
    const int code = WEXITSTATUS(status);
    if (code == 40 + static_cast<int>(ExitWay::quit)) return Outcome::askedQuit;
    if (code == 40 + static_cast<int>(ExitWay::launcher)) return Outcome::askedLauncher;
    if (code == 40 + static_cast<int>(ExitWay::none)) return Outcome::noQuestion;
    EXPECT_EQ(code, 0);
    const std::string ended = readFile(directory + "/exit.txt");
    if (ended == "SIGCHLD default\npty closed\n") return Outcome::launcher;
    EXPECT_EQ(ended, "SIGCHLD ignored\npty open\n") << "neither quitProgram's end nor the launcher's";
    return Outcome::quit;
}

const char* nameOf(Outcome outcome) {
    switch (outcome) {
        case Outcome::quit: return "quit";
        case Outcome::launcher: return "the launcher's way";
        case Outcome::askedQuit: return "quit? asked";
        case Outcome::askedLauncher: return "exit? asked";
        case Outcome::noQuestion: return "running, nothing asked";
    }
    return "?";
}

struct QuestionCase {
    const char* name;
    bool confirmQuit;
    int sessions;
    int shells;
    std::vector<Step> steps;
    Outcome outcome;
};

TEST(ExitQuestion, withConfirmquitAndSeveralShellsButton9AndFnWith4AskFirstAndOnlyTheSamePressAgainDoesIt) {
    const QuestionCase cases[] = {
        {"without confirmquit: 9 quits at once with two shells", false, 4, 2, {press(9)}, Outcome::quit},
        {"without confirmquit: fn+4 leaves at once", false, 4, 2, {pressWithFn(4)}, Outcome::launcher},
        {"one session: 9 quits at once", true, 1, 1, {press(9)}, Outcome::quit},
        {"four sessions, one shell: 9 quits at once", true, 4, 1, {press(9)}, Outcome::quit},
        {"one session, whatever runs: fn+4 leaves at once", true, 1, 3, {pressWithFn(4)}, Outcome::launcher},
        {"two shells: 9 asks", true, 4, 2, {press(9)}, Outcome::askedQuit},
        {"two shells: 9 twice quits", true, 4, 2, {press(9), press(9)}, Outcome::quit},
        {"two shells: fn+4 asks", true, 4, 2, {pressWithFn(4)}, Outcome::askedLauncher},
        {"two shells: fn+4 twice leaves", true, 4, 2, {pressWithFn(4), pressWithFn(4)}, Outcome::launcher},
        {"a held 9 asks once, its repeat answers nothing", true, 4, 2, {hold(9)}, Outcome::askedQuit},
        {"4 without fn is no answer to fn+4", true, 4, 2, {pressWithFn(4), press(4)}, Outcome::noQuestion},
        {"9 after fn+4 asks its own question", true, 4, 2, {pressWithFn(4), press(9)}, Outcome::askedQuit},
        {"another button takes the question back", true, 4, 2, {press(9), press(3), press(9)}, Outcome::askedQuit},
        {"a key takes it back", true, 4, 2, {press(9), typeKey('a')}, Outcome::noQuestion},
        {"a touch takes it back", true, 4, 2, {press(9), touch()}, Outcome::noQuestion},
        {"the time running out takes it back", true, 4, 2, {press(9), waitPastTheAnswer()}, Outcome::noQuestion},
        {"after the time a 9 asks again", true, 4, 2, {press(9), waitPastTheAnswer(), press(9)}, Outcome::askedQuit},
    };
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(nameOf(runSteps(c.confirmQuit, c.sessions, c.shells, c.steps)), nameOf(c.outcome));
    }
}

}  // namespace
