// The ways the program ends, each in a child process: status, messages, the flush, the shell's last output.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "config/config_file.h"
#include "app/main_loop.h"
#include "config/config.h"
#include "display/geometry.h"
#include "sessions/shell_output.h"
#include "app/shutdown.h"
#include "display/renderer.h"
#include "app/input_wakeup.h"
#include "app/startup.h"
#include "basic/output_interpreter.h"
#include "input/device_input.h"
#include "terminal/screen_ops.h"
#include "display/surfaces.h"
#include "sessions/sessions.h"
#include "pty/pty.h"
#include "support/child_process.h"
#include "support/sync_probe.h"
#include "support/test_env.h"

namespace {
// The settings the tests of this file run with, stated by each one's set-up.
Config settings;

// The process as it is before start-up: no SDL, no surfaces, no pty.
void asAtProcessStart() {
    shutDownSdl(surfaces());
    sessions().setUp(1, testDisplay());
    endAtExit(sessions());
    childExited = 0;
}

[[noreturn]] void startAndRun(const std::string& path) {
    asAtProcessStart();
    std::string program = "zarnak";
    char* argv[] = {program.data(), const_cast<char*>(path.c_str()), nullptr};
    ConfigFile file;
    settings = readSettings(2, argv, file);
    DeviceInput input{sessions()};
    InputWakeups wakeups;
    runStartup(settings, file, input, testDisplay(), wakeups);
    mainLoop(settings, input, testDisplay(), std::move(wakeups));
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

constexpr int rowsToPrint = 5;

void printRows() {
    for (int row = 0; row < rowsToPrint; ++row)
        printf("[%s]", textInRow(row, 0, 41, settings.defaultFgColour, settings.defaultBgColour).c_str());
}

// Rows of the text layer, printed after exitHandler has run. SDL_Quit releases the display but not
// the surfaces the program created, so the text layer can still be read.
void printRowsAtExit() { atexit(printRows); }

std::string padded(const std::string& text) { return "[" + text + std::string(41 - text.size(), ' ') + "]"; }

}  // namespace

// The program started from config in a child, its rows printed at the exit; the shell clears the screen
// (so the rows do not depend on whether the echo or the prompt comes first), answers stty size and exits.
// before runs first, in the child.
static ChildResult exitThroughTheShell(const std::string& config, const std::function<void()>& before) {
    return runInChild([&] {
        printRowsAtExit();  // registered before exitHandler, so it runs after it
        before();
        asAtProcessStart();
        std::string program = "zarnak";
        char* argv[] = {program.data(), const_cast<char*>(config.c_str()), nullptr};
        ConfigFile file;
        settings = readSettings(2, argv, file);
        DeviceInput input{sessions()};
        InputWakeups wakeups;
        runStartup(settings, file, input, testDisplay(), wakeups);
        setShownQueue("printf '\\033[H\\033[J'; stty size; exit\n");
        mainLoop(settings, input, testDisplay(), std::move(wakeups));
    });
}

TEST(ExitPaths, TheShellsEndShowsTheSyncMessageOnceAndEndsWithStatusZero) {
    std::string config = writeTempFile("[GENERAL]\nvkeyboard=false\n");
    ChildResult child = exitThroughTheShell(config, [] {});
    EXPECT_EQ(child.exitStatus, 0);
    EXPECT_FALSE(child.timedOut);
    EXPECT_GE(child.seconds, 1.0);
    EXPECT_EQ(occurrences(child.out, "/dev/pts/"), 1u) << child.out;
    EXPECT_EQ(child.err, "");
    // The shell's last output is drawn before the message, and the message appears once.
    EXPECT_NE(child.out.find(padded("23 53") + padded("") + padded("Syncing SD card, don't power off...done.") +
                             padded("") + padded("")),
              std::string::npos)
        << child.out;
}

TEST(ExitPaths, TheFileSystemsAreFlushedOnceWhileTheMessageShowsAndBeforeItsDone) {
    std::string config = writeTempFile("[GENERAL]\nvkeyboard=false\n");
    ChildResult child = exitThroughTheShell(config, [] {
        onSync([] {
            printf("sync:");
            printRows();
            printf("\n");
        });
    });
    EXPECT_EQ(child.exitStatus, 0);
    const std::string message = "Syncing SD card, don't power off...";
    const std::string atSync = "sync:" + padded("23 53") + padded("") + padded(message) + padded("") + padded("");
    const std::string atEnd = padded("23 53") + padded("") + padded(message + "done.") + padded("") + padded("");
    EXPECT_EQ(occurrences(child.out, "sync:"), 1u) << child.out;
    const std::size_t synced = child.out.find(atSync);
    ASSERT_NE(synced, std::string::npos) << child.out;
    EXPECT_NE(child.out.find(atEnd, synced), std::string::npos) << child.out;
}

TEST(ExitPaths, AConfigurationThatCannotBeReadStillStartsTheShell) {
    ChildResult child = runInChild([] {
        printRowsAtExit();
        asAtProcessStart();
        std::string program = "zarnak";
        std::string missing = "/nonexistent/zarnak.ini";
        char* argv[] = {program.data(), missing.data(), nullptr};
        ConfigFile file;
        settings = readSettings(2, argv, file);
        DeviceInput input{sessions()};
        InputWakeups wakeups;
        runStartup(settings, file, input, testDisplay(), wakeups);
        // Every key at its default: the keyboard rows are kept free and the shell is told 20 x 53.
        if (!settings.vkeyboard || cellGeometry().rows != 20 || sessions().shown().master < 0) _exit(3);
        setShownQueue("printf '\\033[H\\033[J'; stty size; exit\n");
        mainLoop(settings, input, testDisplay(), std::move(wakeups));
    });
    EXPECT_EQ(child.exitStatus, 0);
    EXPECT_EQ(child.out.compare(0, 28, "Failed to open config file.\n"), 0) << child.out;
    EXPECT_EQ(occurrences(child.out, "/dev/pts/"), 1u) << child.out;
    EXPECT_NE(child.out.find(padded("20 53") + padded("") + padded("Syncing SD card, don't power off...done.")),
              std::string::npos)
        << child.out;
}

TEST(ExitPaths, TheLoopDrawsWhatTheShellStillWroteBeforeItEnds) {
    ChildResult child = runInChild([] {
        settings = setUpTerminal("");
        int master;
        int slave;
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) _exit(3);
        std::string lastWords(1000, 'w');  // more than one read, less than a screen
        write(slave, lastWords.data(), lastWords.size());
        close(slave);
        sessions().shown().master = master;
        signal(SIGCHLD, onChildExit);
        raise(SIGCHLD);  // recorded only: the process goes on
        if (!childExited) _exit(4);
        struct sigaction disposition;
        sigaction(SIGCHLD, nullptr, &disposition);
        if (disposition.sa_handler != SIG_IGN) _exit(5);
        printf("drawn before: %d\n", term().cursorPos());
        atexit([] { printf("drawn at exit: %d\n", term().cursorPos()); });
        DeviceInput input{sessions()};
        MainLoopState state(settings, input, testDisplay());
        initMainLoop(state);
        mainLoopPass(state);
        _exit(6);
    });
    EXPECT_EQ(child.exitStatus, 0);
    EXPECT_NE(child.out.find("drawn before: 0\ndrawn at exit: 1000\n"), std::string::npos) << child.out;
}

TEST(ExitPaths, OutputThatDoesNotStopAfterTheShellsEndDoesNotHoldTheEnd) {
    ChildResult child = runInChild([] {
        settings = setUpTerminal("");
        // Output that never runs out, as from a job that outlives the shell and writes faster than the
        // device draws. A job on a pty (or a pipe) on a fast machine leaves gaps the drain would stop at.
        sessions().shown().master = open("/dev/zero", O_RDONLY);
        if (sessions().shown().master < 0) _exit(3);
        childExited = 1;
        atexit([] { printf("drawn: %s\n", term().cursorPos() > 0 ? "yes" : "no"); });
        DeviceInput input{sessions()};
        MainLoopState state(settings, input, testDisplay());
        initMainLoop(state);
        mainLoopPass(state);
        _exit(4);
    }, 10);
    EXPECT_FALSE(child.timedOut);
    EXPECT_EQ(child.exitStatus, 0);
    // What came first was still drawn.
    EXPECT_NE(child.out.find("drawn: yes\n"), std::string::npos) << child.out;
}

TEST(ExitPaths, AShellEndingDuringTheWaitIsNoSelectFailure) {
    ChildResult child = runInChild([] {
        settings = setUpTerminal("");
        int master;
        int slave;
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) _exit(3);
        sessions().shown().master = master;
        signal(SIGCHLD, onChildExit);
        if (fork() == 0) {
            usleep(30000);
            _exit(0);
        }
        DeviceInput input{sessions()};
        MainLoopState state(settings, input, testDisplay());
        initMainLoop(state);
        double end = monotonicSeconds() + 2;
        while (monotonicSeconds() < end) mainLoopPass(state);
        _exit(4);
    });
    EXPECT_EQ(child.exitStatus, 0);
    EXPECT_LT(child.seconds, 1.0);
    EXPECT_EQ(child.err.find("select()"), std::string::npos) << child.err;
}

TEST(ExitPaths, TheSyncMessageStartsOnAFreshLineAfterASequenceTheShellLeftOpen) {
    // Each open sequence as the shell's last bytes, after red text, in both interpreters (an OSC string
    // only opens in the console's): the message keeps that colour.
    for (const char* emulation : {"basic", "linux"}) {
        for (const char* openSequence : {"\033", "\033[", "\033[12;", "\033[?25", "\033]0;title"}) {
            if (emulation == std::string("basic") && openSequence[1] == ']') continue;
            SCOPED_TRACE(std::string(emulation) + " ESC" + (openSequence + 1));
            ChildResult child = runInChild([emulation, openSequence] {
                settings = setUpTerminal(std::string("[GENERAL]\nvkeyboard=false\nemulation=") + emulation + "\n");
                std::string lastWords = std::string("\033[31mab") + openSequence;
                interpretShellOutput(sessions().shown(), lastWords.data(), lastWords.size());
                exitHandler();
                // SGR 31 is the basic interpreter's full red, the console's 0xAA0000.
                const int red = emulation == std::string("basic") ? 0xF800 : 0xA800;
                for (int row = 0; row < 2; ++row)
                    printf("[%s]", textInRow(row, 0, 40, red, settings.defaultBgColour).c_str());
            });
            EXPECT_EQ(child.exitStatus, 0);
            // The rows follow start-up's messages (the missing joystick).
            std::size_t rowsBegin = child.out.find('[');
            ASSERT_NE(rowsBegin, std::string::npos) << child.out;
            EXPECT_EQ(child.out.substr(rowsBegin),
                      "[ab" + std::string(38, ' ') + "][Syncing SD card, don't power off...done.]");
        }
    }
}

TEST(ExitPaths, WithoutADisplayTheHandlerDrawsNothingAndStillFlushes) {
    auto exitWithoutDisplay = [](bool afterShutDown) {
        return runInChild([afterShutDown] {
            if (afterShutDown) {
                settings = setUpTerminal("");
                shutDownSdl(surfaces());
                if (surfaces().screenSurface || surfaces().textLayer || surfaces().backgroundSurface) _exit(3);
            } else {
                asAtProcessStart();
            }
            int fds[2];
            if (pipe(fds) != 0) _exit(4);
            sessions().shown().master = fds[1];
            setvbuf(stderr, nullptr, _IOFBF, BUFSIZ);
            printf("pending output");
            fprintf(stderr, "pending error");
            // The flush shows on standard output at once, ahead of the buffered text.
            onSync([] { write(1, "[sync]", 6); });
            // Before the display exists there is no screen either.
            auto cursor = [] { return drawnTerminal(testDisplay()) ? drawnTerminal(testDisplay())->cursorPos() : -1; };
            const int cursorBefore = cursor();
            exitHandler();
            // A message drawn, or only its line begun, would have moved the cursor.
            if (cursor() != cursorBefore) write(1, " cursor moved", 13);
            // Only the handler flushes: _exit drops whatever is still buffered.
            if (fcntl(fds[1], F_GETFD) != -1) write(1, " master open", 12);
            _exit(0);
        });
    };
    for (bool afterShutDown : {false, true}) {
        SCOPED_TRACE(afterShutDown ? "after shutDownSdl" : "before the display exists");
        ChildResult child = exitWithoutDisplay(afterShutDown);
        EXPECT_EQ(child.exitStatus, 0);
        ASSERT_GE(child.out.size(), 14u);
        EXPECT_EQ(child.out.substr(child.out.size() - 14), "pending output");
        // The flush came first and once; what the start-up had buffered follows it, with nothing drawn.
        EXPECT_EQ(child.out.compare(0, 6, "[sync]"), 0) << child.out;
        EXPECT_EQ(occurrences(child.out, "[sync]"), 1u) << child.out;
        EXPECT_EQ(child.out.find(" cursor moved"), std::string::npos) << child.out;
        EXPECT_EQ(child.err, "pending error");
        // No message was shown, so no second of reading time. The flush of the file systems can take long
        // on a busy machine, so a slow run is tried again: a handler that pauses is slow every time.
        double fastest = child.seconds;
        for (int attempt = 0; attempt < 2 && fastest >= 1.0; ++attempt)
            fastest = std::min(fastest, exitWithoutDisplay(afterShutDown).seconds);
        EXPECT_LT(fastest, 1.0);
    }
}

TEST(ExitPaths, SdlIsShutDownWhenItStartedEvenWithoutTheSurfaces) {
    // The states the two failures after SDL_Init leave: no video mode, and a video mode without a text layer.
    for (bool withVideoMode : {false, true}) {
        SCOPED_TRACE(withVideoMode ? "text layer failed" : "video mode failed");
        ChildResult child = runInChild([withVideoMode] {
            asAtProcessStart();
            // Registered before exitHandler, so it runs after it.
            atexit([] { printf("[SDL %s]", SDL_WasInit(SDL_INIT_EVERYTHING) ? "still running" : "shut down"); });
            atexit(exitHandler);
            setenv("SDL_VIDEODRIVER", "dummy", 0);
            if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) _exit(3);
            if (withVideoMode && !(surfaces().screenSurface = SDL_SetVideoMode(320, 240, 16, 0))) _exit(4);
            exit(1);
        });
        EXPECT_EQ(child.exitStatus, 1);
        EXPECT_EQ(child.out, "[SDL shut down]");
    }
}

TEST(ExitPaths, FailedSdlStartEndsWithStatusOne) {
    ChildResult child = runInChild([] {
        setenv("SDL_VIDEODRIVER", "nosuchdriver", 1);
        startAndRun("/nonexistent/zarnak.ini");
    });
    EXPECT_EQ(child.exitStatus, 1);
    EXPECT_EQ(child.out, "Failed to open config file.\n");
    EXPECT_EQ(child.err.compare(0, 20, "Unable to init SDL: "), 0) << child.err;
    EXPECT_EQ(child.err.back(), '\n');
}

TEST(ExitPaths, FailedForkptyEndsWithStatusOne) {
    ChildResult child = runInChild([] {
        asAtProcessStart();
        applyGeneralSettings(settings, sessions(), testDisplay());
        // SDL's own descriptors are opened first; then no descriptor is left for the pty master.
        InputWakeups wakeups;
        initVideo(settings, testDisplay(), wakeups);
        int next = dup(0);
        close(next);
        rlimit limit{static_cast<rlim_t>(next), static_cast<rlim_t>(next)};
        setrlimit(RLIMIT_NOFILE, &limit);
        initDisplayAndShell(settings, sessions(), testDisplay(), wakeups);
        _exit(3);
    });
    EXPECT_EQ(child.exitStatus, 1);
    EXPECT_NE(child.out.find("cannot open master"), std::string::npos) << child.out;
    EXPECT_NE(child.err.find("Unable to forkpty: Too many open files\n"), std::string::npos) << child.err;
}
