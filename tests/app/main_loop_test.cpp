// The main loop against a real pseudo-terminal: the strict tick, the blink, reads, writes and waiting.
#include "app/main_loop.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "config/config.h"
#include "display/geometry.h"
#include "app/shutdown.h"
#include "display/cursor_bar.h"
#include "display/damage.h"
#include "input/device_input.h"
#include "terminal/screen_ops.h"
#include "display/surfaces.h"
#include "sessions/sessions.h"
#include "pty/pty.h"
#include "support/child_process.h"
#include "support/raw_pty_loop.h"
#include "support/test_env.h"

namespace {
// The settings the tests of this file run with, stated by each one's set-up.
Config settings;

timespec at(time_t seconds, long micros) { return timespec{seconds, micros * 1000}; }

long long microsOf(const timespec& time) { return time.tv_sec * 1000000LL + time.tv_nsec / 1000; }


class MainLoopOnPty : public RawPtyLoop {
protected:
    double timedPass() {
        double start = monotonicSeconds();
        mainLoopPass(state);
        return monotonicSeconds() - start;
    }
    // A pass with the next tick a minute away, so one that waits for the tick takes a minute while one
    // that does not takes no time to speak of, on a busy machine too; the tick's time is kept.
    double timedPassWithTheTickAMinuteAway() {
        const timespec tick = state.lastTick;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        state.lastTick = timespec{now.tv_sec + 60, now.tv_nsec};
        const double seconds = timedPass();
        state.lastTick = tick;
        return seconds;
    }
};

// Far below the minute a pass waiting for the tick takes, far above what one that does not wait takes.
constexpr double noWaitForTheTick = 20.0;

}  // namespace

TEST_F(MainLoopOnPty, TicksOnlyWhenMoreThan90000MicrosecondsHavePassed) {
    state.lastTick = at(100, 950000);

    timespec wait = tickIfDue(state, at(101, 40000));  // exactly 90000 later
    EXPECT_EQ(state.blinkCountdown, 5);
    EXPECT_EQ(microsOf(state.lastTick), microsOf(at(100, 950000)));
    EXPECT_EQ(wait.tv_sec, 0);
    EXPECT_EQ(wait.tv_nsec, 0);

    wait = tickIfDue(state, at(101, 10000));  // 60000 later: 30000 to go
    EXPECT_EQ(state.blinkCountdown, 5);
    EXPECT_EQ(wait.tv_sec, 0);
    EXPECT_EQ(wait.tv_nsec, 30000 * 1000);

    wait = tickIfDue(state, at(101, 40001));
    EXPECT_EQ(state.blinkCountdown, 4);
    EXPECT_EQ(microsOf(state.lastTick), microsOf(at(101, 40001)));  // the reading, not a fresh one
    EXPECT_EQ(wait.tv_sec, 0);
    EXPECT_EQ(wait.tv_nsec, 90000 * 1000);
}

TEST_F(MainLoopOnPty, TheCursorBarTogglesEveryFifthTick) {
    long long micros = 1000000;
    state.lastTick = at(1, 0);
    auto tick = [&] {
        micros += 90001;
        tickIfDue(state, at(micros / 1000000, micros % 1000000));
    };
    for (int i = 0; i < 4; ++i) tick();
    EXPECT_EQ(testDisplay().cursorBar.shownAt, -1);
    tick();
    EXPECT_TRUE(state.cursorBarOn);
    EXPECT_EQ(testDisplay().cursorBar.shownAt, term().cursorPos());
    for (int i = 0; i < 4; ++i) tick();
    EXPECT_EQ(testDisplay().cursorBar.shownAt, term().cursorPos());
    tick();
    EXPECT_FALSE(state.cursorBarOn);
    EXPECT_EQ(testDisplay().cursorBar.shownAt, -1);
}

TEST_F(MainLoopOnPty, OutputIsDrawnAtOnceAllThePtyHoldsInOnePass) {
    ASSERT_EQ(write(slave, "AB\r\n", 4), 4);
    EXPECT_LT(timedPassWithTheTickAMinuteAway(), noWaitForTheTick);
    EXPECT_EQ(term().cursorPos(), cellGeometry().columns);
    EXPECT_EQ(textInRow(0, 0, 2, term().fgColour, term().bgColour), "AB");

    // 1500 numbered lines, 10500 bytes: several reads of the master, and they scroll the screen.
    std::string burst;
    char line[16];
    for (int i = 1; i <= 1500; ++i) {
        snprintf(line, sizeof line, "%05d\r\n", i);
        burst += line;
    }
    ASSERT_EQ(write(slave, burst.data(), burst.size()), static_cast<ssize_t>(burst.size()));
    // With time enough, one pass draws it (one read a pass would take 21).
    state.drawTimeMicros = 60 * 1000000;
    mainLoopPass(state);
    EXPECT_EQ(term().cursorPos(), (cellGeometry().rows - 1) * cellGeometry().columns);
    EXPECT_EQ(textInRow(0, 0, 5, term().fgColour, term().bgColour), "01482");
    EXPECT_EQ(textInRow(cellGeometry().rows - 2, 0, 5, term().fgColour, term().bgColour), "01500");
}

// A read's worth of text that ends with the screen cleared and "first" at its top.
static std::string readEndingInFirst() { return std::string(3900, 'x') + "\033[H\033[Jfirst"; }

TEST_F(MainLoopOnPty, OutputLeftWhenAPassRanOutOfTimeIsDrawnNextWithoutWaitingAndInOrder) {
    // No drawing time: a pass draws one slice of its read and leaves the rest for later.
    state.drawTimeMicros = 0;
    const std::string first = readEndingInFirst();
    ASSERT_EQ(write(slave, first.data(), first.size()), static_cast<ssize_t>(first.size()));
    mainLoopPass(state);
    EXPECT_NE(textInRow(0, 0, 5, term().fgColour, term().bgColour), "first") << "the pass drew the whole read";
    // Nothing new comes from the pty, and the pass draws what was left without waiting for it.
    EXPECT_LT(timedPassWithTheTickAMinuteAway(), noWaitForTheTick);
    ASSERT_EQ(write(slave, "second", 6), 6);
    for (int pass = 0; pass < 20 && term().cursorPos() != 11; ++pass) mainLoopPass(state);
    EXPECT_EQ(textInRow(0, 0, 11, term().fgColour, term().bgColour), "firstsecond");
}

TEST_F(MainLoopOnPty, OutputLeftWhenTheShellEndsIsDrawnBeforeWhatIsStillInThePty) {
    ChildResult child = runInChild([&] {
        state.drawTimeMicros = 0;
        const std::string first = readEndingInFirst();
        if (write(slave, first.data(), first.size()) != static_cast<ssize_t>(first.size())) _exit(3);
        mainLoopPass(state);
        if (write(slave, "second", 6) != 6) _exit(4);
        childExited = 1;
        atexit([] { printf("row 0: %s\n", textInRow(0, 0, 11, term().fgColour, term().bgColour).c_str()); });
        mainLoopPass(state);
        _exit(5);
    });
    EXPECT_EQ(child.exitStatus, 0);
    EXPECT_NE(child.out.find("row 0: firstsecond\n"), std::string::npos) << child.out;
}

TEST_F(MainLoopOnPty, APassEndsAndWritesTypedInputWhileTheShellWritesWithoutPause) {
    ChildResult result = runInChild([&] {
        pid_t writer = fork();
        if (writer == 0) {
            // A descriptor of its own, blocking: it writes whenever the pty has room, until it closes.
            // Clearing the screen costs the loop far more than the write, so the pty never runs dry.
            int shellSide = open(ptsname(master), O_WRONLY | O_NOCTTY);
            std::string text;
            while (text.size() < 4096) text += "\033[H\033[J";
            while (write(shellSide, text.data(), text.size()) > 0) {
            }
            _exit(0);
        }
        usleep(50000);  // the pty is full
        setShownQueue("q");
        mainLoopPass(state);
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        _exit(shownQueue().empty() ? 0 : 1);
    }, 10);
    EXPECT_FALSE(result.timedOut) << "the pass read on as long as the shell wrote";
    EXPECT_EQ(result.exitStatus, 0) << "the typed byte waited behind the output";
}

TEST_F(MainLoopOnPty, APartialWriteLeavesTheRestQueuedInOrder) {
    // A master that takes only what fits, so one write cannot take the whole queue.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    std::string sent;
    for (int i = 0; i < 300000; ++i) sent += static_cast<char>('a' + i % 23);
    setShownQueue(sent);
    mainLoopPass(state);
    std::size_t written = sent.size() - shownQueue().size();
    ASSERT_GT(written, 0u);
    ASSERT_LT(written, sent.size());
    EXPECT_EQ(shownQueue().text(), sent.substr(written));

    std::string received = drainSlave(slave);
    for (int pass = 0; pass < 1000 && !shownQueue().empty(); ++pass) {
        mainLoopPass(state);
        received += drainSlave(slave);
    }
    received += drainSlave(slave);
    EXPECT_TRUE(shownQueue().empty());
    EXPECT_TRUE(received == sent) << received.size() << " of " << sent.size() << " bytes arrived in order";
}

TEST_F(MainLoopOnPty, AnEmptyQueueDoesNotWaitForAWritableMaster) {
    // The master is writable all along: only a non-empty queue may end the wait early.
    EXPECT_GT(timedPass(), 0.06);
    setShownQueue("q");
    EXPECT_LT(timedPassWithTheTickAMinuteAway(), noWaitForTheTick);
    EXPECT_TRUE(shownQueue().empty());
    char byte = 0;
    EXPECT_EQ(read(slave, &byte, 1), 1);
    EXPECT_EQ(byte, 'q');
}

TEST_F(MainLoopOnPty, IdleItWakesOncePerTick) {
    // Counted in ticks rather than passes in a second, as a busy machine only makes each wait longer: 20
    // passes, each ending at a tick (or at the frame after the blink shows or hides the bar).
    mainLoopPass(state);
    const long long firstTick = microsOf(state.lastTick);
    const double start = monotonicSeconds();
    for (int pass = 0; pass < 20; ++pass) mainLoopPass(state);
    const double seconds = monotonicSeconds() - start;
    // A loop that does not sleep takes no time; one waking twice a tick takes half of 20 ticks.
    EXPECT_GE(seconds, 14 * 0.09);
    EXPECT_LT(seconds, 60.0);
    EXPECT_GE(microsOf(state.lastTick) - firstTick, 14 * 90000LL) << "the passes took fewer ticks";
}

TEST_F(MainLoopOnPty, AFailedWaitIsReportedAndPausesASecond) {
    testing::internal::CaptureStderr();
    sessions().shown().master = dup(master);
    close(sessions().shown().master);  // a descriptor number that is no longer open
    double seconds = timedPass();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "select(): Bad file descriptor\n");
    EXPECT_GE(seconds, 1.0);
}

TEST(MainLoopWithShell, CtrlCStopsACommandThatWritesWithoutPause) {
    settings = setUpTerminal("");
    shownQueue().clear();
    childExited = 0;
    winsize size{};
    size.ws_row = static_cast<unsigned short>(cellGeometry().rows);
    size.ws_col = static_cast<unsigned short>(cellGeometry().columns);
    pid_t shell = forkpty(&sessions().shown().master, nullptr, nullptr, &size);
    if (shell == 0) startShell();
    ASSERT_GT(shell, 0);
    DeviceInput input{sessions()};
    MainLoopState state(settings, input, testDisplay());
    initMainLoop(state);

    auto runWhile = [&](auto condition, double seconds) {
        double end = monotonicSeconds() + seconds;
        while (condition() && monotonicSeconds() < end) mainLoopPass(state);
    };
    setShownQueue("yes\n");
    runWhile([&] { return childProcessesOf(shell).empty(); }, 5);
    ASSERT_FALSE(childProcessesOf(shell).empty()) << "yes did not start";
    // yes keeps the master readable in every pass from here on.
    runWhile([] { return true; }, 0.3);
    setShownQueue("\x03");
    runWhile([] { return !shownQueue().empty(); }, 5);
    EXPECT_TRUE(shownQueue().empty()) << "the Ctrl-C was never written";
    runWhile([&] { return !childProcessesOf(shell).empty(); }, 5);
    EXPECT_TRUE(childProcessesOf(shell).empty()) << "yes still runs";

    close(sessions().shown().master);
    sessions().shown().master = -1;
    kill(shell, SIGKILL);
    waitpid(shell, nullptr, 0);
}

namespace {

// The screen shows what the layer holds in the first count cells of row 0.
bool screenShowsCells(int count) {
    for (int y = 0; y < cellGeometry().charHeight; ++y)
        for (int x = 0; x < count * cellGeometry().charWidth; ++x)
            if (screenPixel(x, y) != layerPixel(x, y)) return false;
    return true;
}

}  // namespace

TEST_F(MainLoopOnPty, OutputShowsAtOnceAfterAPauseAndOtherwiseAtTheEndOfTheFrame) {
    SDL_FillRect(surfaces().screenSurface, nullptr, 0x8410);
    ASSERT_EQ(write(slave, "AB", 2), 2);
    mainLoopPass(state);  // reads and draws
    ASSERT_EQ(write(slave, "CD", 2), 2);
    mainLoopPass(state);  // the last flush is long ago: AB shown before the wait, then CD read
    EXPECT_EQ(textInRow(0, 0, 4, term().fgColour, term().bgColour), "ABCD");
    EXPECT_TRUE(screenShowsCells(2));
    EXPECT_FALSE(screenShowsCells(4));
    EXPECT_LT(timedPassWithTheTickAMinuteAway(), noWaitForTheTick);  // waits for the end of the frame, not for the tick
    mainLoopPass(state);
    EXPECT_TRUE(screenShowsCells(4));
    EXPECT_FALSE(displayNeedsFlush(testDisplay()));
}

namespace {

class MainLoopWithSuggestions : public RawPtyLoop {
protected:
    std::string configText() const override { return "[GENERAL]\nsuggest=true\n"; }
};

// A key written to the shell, then a change of the screen with its flush due, as a key's strip makes it.
void writeAKeyAndChangeTheScreen(MainLoopState& state, int slave) {
    mainLoopPass(state);  // the first screen
    setShownQueue("x");
    mainLoopPass(state);  // written
    ASSERT_EQ(drainSlave(slave), "x");
    term().changeAll();
    state.lastFlush = timespec{};
}

}  // namespace

// A key changes the strip at once and its echo comes a moment later: the flush waits for the echo, so both
// show in one.
TEST_F(MainLoopWithSuggestions, AFlushWaitsForTheEchoOfWhatWasWrittenAndShowsItWithTheChange) {
    state.echoWaitMicros = 60000000;  // far longer than the test: only the echo ends the wait
    writeAKeyAndChangeTheScreen(state, slave);
    ASSERT_EQ(write(slave, "x", 1), 1);  // the echo
    mainLoopPass(state);                 // the flush held, the echo read and drawn
    EXPECT_TRUE(displayNeedsFlush(testDisplay()));
    EXPECT_FALSE(screenShowsCells(1));
    mainLoopPass(state);  // output came: the flush goes on, with the echo in it
    EXPECT_FALSE(displayNeedsFlush(testDisplay()));
    EXPECT_TRUE(screenShowsCells(1));
    EXPECT_EQ(textInRow(0, 0, 1, term().fgColour, term().bgColour), "x");
}

TEST_F(MainLoopWithSuggestions, WithoutAnEchoTheFlushGoesOnOnceTheWaitIsOver) {
    state.echoWaitMicros = 1000;
    writeAKeyAndChangeTheScreen(state, slave);
    for (int pass = 0; pass < 20 && displayNeedsFlush(testDisplay()); ++pass) mainLoopPass(state);
    EXPECT_FALSE(displayNeedsFlush(testDisplay())) << "a shell that echoes nothing held the display back";
}

TEST_F(MainLoopOnPty, WithoutSuggestionsAWrittenKeyHoldsNoFlush) {
    state.echoWaitMicros = 60000000;
    writeAKeyAndChangeTheScreen(state, slave);
    mainLoopPass(state);
    EXPECT_FALSE(displayNeedsFlush(testDisplay()));
}

namespace {

class MainLoopWithTheConsole : public RawPtyLoop {
protected:
    std::string configText() const override { return "[GENERAL]\nvkeyboard=false\nemulation=linux\n"; }
};

}  // namespace

TEST_F(MainLoopWithTheConsole, OutputGoesThroughTheConsoleAndItsReplyBackToTheShell) {
    const std::string output = "abc\033[1;2H\033[2K\033[6n";
    ASSERT_EQ(write(slave, output.data(), output.size()), static_cast<ssize_t>(output.size()));
    mainLoopPass(state);  // reads, erases the line, queues the report
    EXPECT_EQ(textInRow(0, 0, 3, term().fgColour, term().bgColour), "   ");
    EXPECT_EQ(shownQueue().text(), "\033[1;2R");
    mainLoopPass(state);  // writes the queue
    EXPECT_EQ(drainSlave(slave), "\033[1;2R");
}
