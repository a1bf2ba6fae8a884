// Sessions: GENERAL sessions, shells started the first time a session shows, each session's own screen,
// modes and history, the keys and buttons that ask for a switch, the mark, a session's end, and no shell
// left behind by button 9.
#include "app/session_switch.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "sessions/shell_output.h"
#include "app/shutdown.h"
#include "config/config.h"
#include "display/damage.h"
#include "display/geometry.h"
#include "display/renderer.h"
#include "input/device_input.h"
#include "input/event_dispatch.h"
#include "input/exit_question.h"
#include "sessions/sessions.h"
#include "input/modifiers.h"
#include "input/session_keys.h"
#include "pty/pty.h"
#include "support/child_process.h"
#include "support/colours.h"
#include "support/test_env.h"

namespace {
// The settings the tests of this file run with, stated by each one's set-up.
Config settings;
// The device's input the tests of this file run with, made afresh by each one's set-up.
DeviceInput input{sessions()};

// The white on black here is what textInRow is asked for later. Without the on-screen keyboard
// there are 23 rows, and scrollback=100 holds more rows than the history test scrolls off.
const char* const fourSessions = "[GENERAL]\nvkeyboard=false\nemulation=linux\nsessions=4\nscrollback=100\n"
                                 "[COLORS]\nbgcolor=0\nfgcolor=65535\n";

// Splits microseconds into whole seconds and nanoseconds: at(5900000) gives 5 s and 900000000 ns.
// Tests pass these made-up times to showSession and sessionsTick, so none has to wait for a real
// second.
timespec at(long long micros) {
    return timespec{static_cast<time_t>(micros / 1000000), static_cast<long>(micros % 1000000 * 1000)};
}

void feed(const std::string& bytes) { interpretShellOutput(sessions().shown(), bytes.data(), bytes.size()); }

// The first session's shell started as at start-up; every shell the test started hung up and reaped.
class SessionsTest : public testing::Test {
protected:
    void SetUp() override {
        settings = setUpTerminal(fourSessions);
        input = DeviceInput{sessions()};
        sessions().shown().pid = forkpty(&sessions().shown().master, nullptr, nullptr, nullptr);
        ASSERT_GE(sessions().shown().pid, 0);
        if (sessions().shown().pid == 0) startShell();
    }
    void TearDown() override {
        signal(SIGCHLD, SIG_DFL);
        sessions().endShells();
        childExited = 0;
    }
};

// The whole value has to be a number, so "3x" counts as 1 and not 3. Results stay within 1 to 6:
// "-4" rises to 1, while "7" and a number too large for an integer both give 6.
TEST(SessionsValue, countsSessionsWithinTheLimits) {
    const struct {
        const char* value;
        int count;
    } cases[] = {{nullptr, 1}, {"", 1}, {"0", 1},     {"1", 1}, {"-4", 1},  {"abc", 1},
                 {"3x", 1},    {"2", 2}, {"4", 4},    {"6", 6}, {"7", 6},   {"99999999999999999999", 6}};
    // A null char pointer must not be streamed, so the absent value gets a word of its own in the
    // failure message.
    for (const auto& c : cases) EXPECT_EQ(sessionsOf(c.value), c.count) << (c.value ? c.value : "absent");
}

TEST(SessionsValue, withoutTheKeyThereIsOneAndTheKeysStayKeys) {
    settings = setUpTerminal("[GENERAL]\nvkeyboard=false\n");
    EXPECT_EQ(sessions().count(), 1);
    SDL_keysym leftAltF2{};
    leftAltF2.sym = SDLK_F2;
    leftAltF2.mod = KMOD_LALT;
    EXPECT_FALSE(sessionKeyDown(input, leftAltF2, settings));
}

TEST_F(SessionsTest, aShellStartsTheFirstTimeItsSessionShows) {
    EXPECT_EQ(sessions().count(), 4);
    EXPECT_EQ(sessions().shownIndex(), 0);
    for (int index = 1; index < 4; ++index) {
        EXPECT_EQ(sessions().at(index).terminal, nullptr);
        EXPECT_EQ(sessions().at(index).master, -1);
    }
    showSession(sessions(), 2, at(0), input.copyMode, settings, testDisplay());
    EXPECT_EQ(sessions().shownIndex(), 2);
    ASSERT_NE(sessions().at(2).terminal, nullptr);
    EXPECT_EQ(drawnTerminal(testDisplay()), sessions().at(2).terminal.get());
    EXPECT_GE(sessions().shown().master, 0);
    EXPECT_GT(sessions().shown().pid, 0);
    EXPECT_EQ(sessions().at(1).terminal, nullptr);  // never shown: nothing started
}

TEST_F(SessionsTest, eachSessionKeepsItsScreenModesHistoryAndQueue) {
    feed("one\033[?1h");
    for (int line = 0; line < 30; ++line) feed("\r\n");
    setShownQueue("typed in one");
    showSession(sessions(), 1, at(0), input.copyMode, settings, testDisplay());
    EXPECT_FALSE(term().applicationCursorKeys);
    EXPECT_EQ(term().history.rowCount(), 0);
    EXPECT_EQ(shownQueue().text(), "");
    feed("\033[6ntwo");  // the reply goes to session 2's own queue
    EXPECT_EQ(shownQueue().text(), "\033[1;1R");
    showSession(sessions(), 0, at(0), input.copyMode, settings, testDisplay());
    EXPECT_TRUE(term().applicationCursorKeys);
    EXPECT_EQ(term().history.rowCount(), 30 - (cellGeometry().rows - 1));
    EXPECT_EQ(shownQueue().text(), "typed in one");
    EXPECT_EQ(sessions().at(1).queue.text(), "\033[1;1R");
    showSession(sessions(), 1, at(0), input.copyMode, settings, testDisplay());
    EXPECT_EQ(textInRow(0, 0, 3, white, black), "two");
}

TEST_F(SessionsTest, theMarkShowsWhichSessionForAboutASecond) {
    showSession(sessions(), 3, at(5000000), input.copyMode, settings, testDisplay());
    flushDisplay(testDisplay());
    // "4/4" in the default colours swapped, in the top right cells.
    EXPECT_EQ(textInRow(0, cellGeometry().columns - 3, 3, black, white), "4/4");
    sessionsTick(sessions(), at(5900000), testDisplay());
    flushDisplay(testDisplay());
    EXPECT_EQ(textInRow(0, cellGeometry().columns - 3, 3, black, white), "4/4");
    sessionsTick(sessions(), at(6000001), testDisplay());
    flushDisplay(testDisplay());
    EXPECT_EQ(textInRow(0, cellGeometry().columns - 3, 3, white, black), "   ");
}

TEST_F(SessionsTest, showingTheSessionShownDoesNothing) {
    const int master = sessions().shown().master;
    showSession(sessions(), 0, at(0), input.copyMode, settings, testDisplay());
    EXPECT_EQ(sessions().shown().master, master);
    flushDisplay(testDisplay());
    EXPECT_EQ(textInRow(0, cellGeometry().columns - 3, 3, white, black), "   ");
}

TEST_F(SessionsTest, aClosedSessionShowsTheNextOpenOneAndStartsAnewLater) {
    const int firstShell = sessions().shown().pid;
    showSession(sessions(), 1, at(0), input.copyMode, settings, testDisplay());
    showSession(sessions(), 2, at(0), input.copyMode, settings, testDisplay());
    const int thirdShell = sessions().shown().pid;
    feed("in three");
    // Session 3's shell ended: session 1 (the next open one, past the closed fourth) shows.
    ASSERT_TRUE(closeSession(sessions(), 2, at(0), input.copyMode, testDisplay()));
    EXPECT_EQ(sessions().shownIndex(), 0);
    EXPECT_EQ(sessions().shown().pid, firstShell);
    EXPECT_EQ(sessions().at(2).terminal, nullptr);
    showSession(sessions(), 2, at(0), input.copyMode, settings, testDisplay());
    EXPECT_EQ(textInRow(0, 0, 8, white, black), "        ");  // a new screen
    EXPECT_NE(sessions().shown().pid, thirdShell);
    // The last open session cannot close: its end is the program's.
    ASSERT_TRUE(closeSession(sessions(), 2, at(0), input.copyMode, testDisplay()));
    ASSERT_TRUE(closeSession(sessions(), 1, at(0), input.copyMode, testDisplay()));
    EXPECT_EQ(sessions().shownIndex(), 0);
    EXPECT_FALSE(closeSession(sessions(), 0, at(0), input.copyMode, testDisplay()));
}

// Through SDL's queue, as a key or button arrives.
SessionRequest requestAfter(std::initializer_list<SDL_Event> events) {
    for (SDL_Event event : events) SDL_PushEvent(&event);
    processEvents(input, settings, testDisplay());
    return takeSessionRequest(input);
}

// Alt is present only in the event's own modifier bits; no press of the Alt key itself is sent
// before it.
SDL_Event altKey(SDLKey sym) {
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = KMOD_LALT;
    return event;
}

SDL_Event button(Uint8 type, Uint8 number) {
    SDL_Event event{};
    event.jbutton.type = type;
    event.jbutton.button = number;
    event.jbutton.state = type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

// A step wraps at both ends: back from the first shows the last (Alt+Left, fn+10), on from the last the first.
TEST_F(SessionsTest, aStepWrapsAroundBothWays) {
    const struct {
        int step;
        int shown;
    } steps[] = {{-1, 3}, {-1, 2}, {1, 3}, {1, 0}, {-1, 3}, {2, 1}, {-2, 3}};
    for (const auto& each : steps) {
        stepSession(sessions(), each.step, at(0), input.copyMode, settings, testDisplay());
        EXPECT_EQ(sessions().shownIndex(), each.shown) << "step " << each.step;
    }
}

TEST_F(SessionsTest, leftAltWithFunctionKeysAndArrowsAndButtonTenAskForASwitch) {
    EXPECT_EQ(requestAfter({altKey(SDLK_F1)}).show, 0);
    EXPECT_EQ(requestAfter({altKey(SDLK_F6)}).show, 5);
    EXPECT_EQ(requestAfter({altKey(SDLK_RIGHT)}).step, 1);
    EXPECT_EQ(requestAfter({altKey(SDLK_LEFT)}).step, -1);
    EXPECT_EQ(requestAfter({button(SDL_JOYBUTTONDOWN, 10)}).step, 1);
    EXPECT_EQ(requestAfter({button(SDL_JOYBUTTONDOWN, 8), button(SDL_JOYBUTTONDOWN, 10)}).step, -1);
    requestAfter({button(SDL_JOYBUTTONUP, 8)});
    EXPECT_EQ(shownQueue().text(), "");
    // Without Alt, F1 sends its sequence as ever.
    SDL_Event f1 = altKey(SDLK_F1);
    f1.key.keysym.mod = KMOD_NONE;
    EXPECT_EQ(requestAfter({f1}).show, -1);
    EXPECT_EQ(shownQueue().text(), "\033[[A");
}

// The two shell pids the child wrote into the pipe are gone within a few seconds of its end.
void expectBothShellsEnded(int pids[2]) {
    int shells[2] = {-1, -1};
    ASSERT_EQ(read(pids[0], shells, sizeof shells), static_cast<ssize_t>(sizeof shells));
    for (int shell : shells) {
        const double deadline = monotonicSeconds() + 3;
        while (kill(shell, 0) == 0 && monotonicSeconds() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_NE(kill(shell, 0), 0) << "shell " << shell << " outlived zarnak";
    }
}

TEST(SessionsButtonNine, endsEveryShellWithTheProgram) {
    int pids[2];
    ASSERT_EQ(pipe(pids), 0);
    const ChildResult child = runInChild([&] {
        settings = setUpTerminal(fourSessions);
        sessions().shown().master = -1;
        sessions().shown().pid = -1;
        showSession(sessions(), 1, at(0), input.copyMode, settings, testDisplay());
        const int first = sessions().shown().pid;
        showSession(sessions(), 2, at(0), input.copyMode, settings, testDisplay());
        const int second = sessions().shown().pid;
        if (write(pids[1], &first, sizeof first) != sizeof first || write(pids[1], &second, sizeof second) != sizeof second)
            _exit(5);
        atexit(exitHandler);
        SDL_Event nine = button(SDL_JOYBUTTONDOWN, 9);
        SDL_PushEvent(&nine);
        processEvents(input, settings, testDisplay());
        _exit(6);  // button 9 ends the program before this
    });
    EXPECT_EQ(child.exitStatus, 0);
    expectBothShellsEnded(pids);
    close(pids[0]);
    close(pids[1]);
}

// With confirmquit the first press only asks, as the sessions run two shells; the second ends them all.
TEST(SessionsButtonNine, withConfirmquitTwoShellsAskFirstAndTheSecondPressEndsEveryShell) {
    int pids[2];
    ASSERT_EQ(pipe(pids), 0);
    const ChildResult child = runInChild([&] {
        settings = setUpTerminal(std::string("[GENERAL]\nconfirmquit=true\n") + fourSessions);
        sessions().shown().master = -1;
        sessions().shown().pid = -1;
        showSession(sessions(), 1, at(0), input.copyMode, settings, testDisplay());
        const int first = sessions().shown().pid;
        showSession(sessions(), 2, at(0), input.copyMode, settings, testDisplay());
        const int second = sessions().shown().pid;
        SDL_Event nine = button(SDL_JOYBUTTONDOWN, 9);
        SDL_PushEvent(&nine);
        processEvents(input, settings, testDisplay());
        if (input.exitQuestion.asked() != ExitWay::quit) _exit(7);
        if (write(pids[1], &first, sizeof first) != sizeof first || write(pids[1], &second, sizeof second) != sizeof second)
            _exit(5);
        atexit(exitHandler);
        SDL_PushEvent(&nine);
        processEvents(input, settings, testDisplay());
        _exit(6);  // the second press ends the program before this
    });
    EXPECT_EQ(child.exitStatus, 0);
    expectBothShellsEnded(pids);
    close(pids[0]);
    close(pids[1]);
}

}  // namespace
