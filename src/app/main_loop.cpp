// The endless loop: a 90 ms tick for input and blinking, and the shell's pty in between.
#include "app/main_loop.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "app/input_wakeup.h"
#include "app/sessions.h"
#include "app/shell_output.h"
#include "app/shutdown.h"
#include "app/zoom.h"
#include "display/display.h"
#include "display/flush.h"
#include "input/clipboard.h"
#include "input/event_dispatch.h"
#include "input/input_queue.h"
#include "input/session_keys.h"
#include "input/touch_select.h"
#include "input/zoom_keys.h"
#include "pty/shell_watch.h"
#include "pty/pty.h"
#include "vkeyboard/touch_drag.h"
#include "vkeyboard/touch_map.h"
#include "vkeyboard/virtual_keyboard.h"

namespace {

constexpr long tickPeriodMicros = 90000;
constexpr int blinkPeriodTicks = 5;
constexpr int readSize = 512;
constexpr std::size_t drawSlice = 512;     // output drawn between looks at the clock
constexpr std::size_t readBudget = 16384;  // bytes read per pass: more than the pty holds
constexpr long long hiddenMicros = 1000;   // the hidden sessions' interpretation a pass, the shown one idle
constexpr long long hiddenShare = 10;      // while the shown one is busy: a tenth of its time
constexpr long flushPeriodMicros = 40000;  // one frame: the display shows at least 25 a second
constexpr long long drainLimitBytes = 1 << 20;  // of output drawn after the shell's end
constexpr long long drainLimitMicros = 500000;

long long microsOf(const timespec& time) {
    return static_cast<long long>(time.tv_sec) * 1000000 + time.tv_nsec / 1000;
}

timespec timespecOf(long long micros) {
    return timespec{static_cast<time_t>(micros / 1000000), static_cast<long>(micros % 1000000 * 1000)};
}

timespec monotonicNow() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now;
}

// What an ended shell still wrote, into its terminal. A job that outlives the shell may keep writing, so
// the drain stops after 1 MB or half a second.
void drainEndedShell(int master, Terminal& t) {
    if (master < 0) return;
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    const long long deadline = microsOf(monotonicNow()) + drainLimitMicros;
    unsigned char buffer[readSize];
    long long drained = 0;
    ssize_t count;
    while (drained < drainLimitBytes && microsOf(monotonicNow()) < deadline &&
           (count = read(master, buffer, sizeof buffer)) > 0) {
        interpretShellOutput(t, buffer, count);
        drained += count;
    }
}

// The shell has ended: draw what it still wrote, then end the program outside any signal handler.
[[noreturn]] void endAfterShell(const Display& display) {
    if (Terminal* shown = shownTerminal(display)) drainEndedShell(ptyMaster, *shown);
    exit(statusAfterLastShell);
}

// The shell was reaped, or reaped unseen while SIGCHLD was ignored.
bool shellEnded(int pid) {
    if (pid <= 0) return false;
    if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
    return kill(pid, 0) == -1 && errno == ESRCH;
}

bool outputHeld(const MainLoopState& state) { return state.outputDrawn < state.outputRead; }

// Draws the rest of the last read a slice at a time; false when the time ran out before or at its end.
bool drawHeldOutput(MainLoopState& state, long long deadline);

// A switch asked for by a key or a button; the shown session's held output goes into its screen first.
void applySessionRequest(MainLoopState& state, const timespec& now) {
    const SessionRequest request = takeSessionRequest(state.input);
    if (request.show < 0 && request.step == 0) return;
    drawHeldOutput(state, LLONG_MAX);
    if (request.show >= 0)
        showSession(request.show, now, state.input.copyMode, state.config, state.display);
    else
        stepSession(request.step, now, state.input.copyMode, state.config, state.display);
}

// A switch of font asked for by a key or a button, after the shown session's held output.
void applyZoomRequest(MainLoopState& state) {
    const std::optional<TextFont> font = takeZoomRequest(state.input);
    if (!font) return;
    drawHeldOutput(state, LLONG_MAX);
    switchFont(*font, state.input.onScreen, state.config, state.display);
}

// With several sessions a shell's end closes its session, drained; the last one's ends the program.
void takeEndedShells(MainLoopState& state) {
    childExited = 0;
    const timespec now = monotonicNow();
    for (int index = 0; index < sessionCount(); ++index) {
        const bool isShown = index == shownSession();
        Session& each = session(index);
        const int pid = isShown ? shellPid : each.pid;
        if (!shellEnded(pid)) continue;
        Terminal* t = isShown ? shownTerminal(state.display) : each.terminal.get();
        if (isShown) drawHeldOutput(state, LLONG_MAX);
        if (t) drainEndedShell(isShown ? ptyMaster : each.master, *t);
        if (!closeSession(index, now, state.input.copyMode, state.config, state.display))
            exit(statusAfterLastShell);
    }
    rewatchShells();
}

void toggleBlink(MainLoopState& state) {
    if (--state.blinkCountdown > 0) return;
    Terminal* shown = shownTerminal(state.display);
    if (state.cursorBarOn)
        hideCursorBar(state.display, shown);
    else
        showCursorBar(state.display, shown);
    state.cursorBarOn = !state.cursorBarOn;
    state.blinkCountdown = blinkPeriodTicks;
}

void takeTick(MainLoopState& state, const timespec& now) {
    const Config& config = state.config;
    Display& display = state.display;
    if (state.touchAvailable && (config.vkeyboard || config.scrollbackRows > 0 || config.copyPaste)) {
        state.touch.poll();
        if (state.touch.isPressed() && config.vkeyboard)
            handleTouch(state.input.onScreen, state.touch.x, state.touch.y, config);
        // A finger making a selection drags no view.
        const bool selecting =
            config.copyPaste && followTouchSelection(state.input, state.touch.leftPressed, state.touch.x,
                                                     state.touch.y, microsOf(now), display);
        followTouchDrag(state.input.touchDrag, state.touch.isPressed() && !selecting, state.touch.x, state.touch.y,
                        config, display);
    }
    processEvents(state.input, config, display);
    applySessionRequest(state, now);
    pasteIfAsked(state.input.clipboard, display);
    applyZoomRequest(state);
    unmuteInputWakeups();
    state.lastTick = now;
    toggleBlink(state);
    sessionsTick(now, display);
}

// Waits on the master until it has output, can take queued input, an input arrives, or the wait runs out. SIGCHLD is
// blocked from the last look at childExited until the wait starts, so an ending shell wakes the wait.
// Returns select's result, with the sets telling what is ready.
int waitOnPty(const timespec& wait, fd_set& readSet, fd_set& writeSet) {
    sigset_t childSignal;
    sigset_t unblocked;
    sigemptyset(&childSignal);
    sigaddset(&childSignal, SIGCHLD);
    sigprocmask(SIG_BLOCK, &childSignal, &unblocked);
    // A shell that ended before the wait counts as an interrupted wait.
    int result = -1;
    int waitError = EINTR;
    if (!childExited) {
        FD_ZERO(&readSet);
        FD_ZERO(&writeSet);
        int highest = addInputWakeups(readSet);
        auto watch = [&](int master, const std::string& queue) {
            if (master < 0) return;
            FD_SET(master, &readSet);
            if (!queue.empty()) FD_SET(master, &writeSet);
            highest = std::max(highest, master);
        };
        watch(ptyMaster, inputQueue);
        for (int index = 0; index < sessionCount(); ++index)
            if (index != shownSession()) watch(session(index).master, session(index).queue);
        result = pselect(highest + 1, &readSet, &writeSet, nullptr, &wait, &unblocked);
        waitError = errno;
    }
    sigprocmask(SIG_SETMASK, &unblocked, nullptr);
    errno = waitError;
    return result;
}

// The display is brought up to date at most once a frame (40 ms, 25 frames a second): at once when the
// last flush is a frame old, so an echo after a pause shows without delay; otherwise at the end of the
// frame, and output that keeps coming until then is drawn into the same flush. The wait is shortened
// to that end, so the final screen shows within one frame after the output stops.
void flushIfDue(MainLoopState& state, const timespec& now, timespec& wait) {
    if (!displayNeedsFlush(state.display)) return;
    const long long sinceFlush = microsOf(now) - microsOf(state.lastFlush);
    if (sinceFlush >= flushPeriodMicros) {
        flushDisplay(state.display);
        state.lastFlush = now;
        return;
    }
    const long long untilFrameEnd = flushPeriodMicros - sinceFlush;
    if (untilFrameEnd < microsOf(wait))
        wait = timespecOf(untilFrameEnd);
}

// Between ticks, events are taken as at a tick; a wake that brought no input leaves its descriptors out
// of the waits until the tick, so the loop cannot spin on them.
void takeInputAtOnce(MainLoopState& state, const fd_set& readSet, bool queued) {
    if (!takeEvents(state.input, state.config, state.display)) muteInputWakeups(readSet, queued);
    applySessionRequest(state, monotonicNow());
    pasteIfAsked(state.input.clipboard, state.display);
    applyZoomRequest(state);
}

bool drawHeldOutput(MainLoopState& state, long long deadline) {
    while (outputHeld(state)) {
        const std::size_t count = std::min(drawSlice, state.outputRead - state.outputDrawn);
        interpretShellOutput(state.display, state.output + state.outputDrawn, count);
        state.outputDrawn += count;
        if (microsOf(monotonicNow()) >= deadline) return false;
    }
    return true;
}

// Draws what the last pass left, then reads and draws until the master has no more, readBudget bytes
// are read or the pass's drawing time has passed. A burst thus costs a pass per pty's worth rather than one per
// read, and costly output (a screen cleared over and over) holds up the tick, the flush and the write
// of typed input by no more than one slice. The master is non-blocking (initMainLoop).
void readOutput(MainLoopState& state) {
    const long long deadline = microsOf(monotonicNow()) + state.drawTimeMicros;
    if (!drawHeldOutput(state, deadline)) return;
    for (std::size_t total = 0; total < readBudget;) {
        const ssize_t count = read(ptyMaster, state.output, sizeof state.output);
        if (count <= 0) return;
        state.outputDrawn = 0;
        state.outputRead = static_cast<std::size_t>(count);
        total += state.outputRead;
        if (!drawHeldOutput(state, deadline)) return;
    }
}

// The sessions not shown: what their shells wrote goes into their screens, and their queues go to their
// shells. The interpretation stops once budgetMicros have passed, so a flood behind the scenes (a scroll
// every few bytes) costs the shown session's output and typing no more than that share of each pass.
void serveHiddenSessions(const fd_set& readSet, const fd_set& writeSet, long long budgetMicros) {
    const long long deadline = microsOf(monotonicNow()) + budgetMicros;
    for (int index = 0; index < sessionCount(); ++index) {
        Session& hidden = session(index);
        if (index == shownSession() || hidden.master < 0 || !hidden.terminal) continue;
        if (FD_ISSET(hidden.master, &readSet)) {
            unsigned char buffer[1024];
            ssize_t count;
            while (microsOf(monotonicNow()) < deadline && (count = read(hidden.master, buffer, sizeof buffer)) > 0)
                interpretShellOutput(*hidden.terminal, buffer, static_cast<std::size_t>(count));
        }
        if (FD_ISSET(hidden.master, &writeSet) && !hidden.queue.empty()) {
            const ssize_t written = write(hidden.master, hidden.queue.data(), hidden.queue.size());
            if (written > 0) hidden.queue.erase(0, static_cast<std::size_t>(written));
        }
    }
}

}  // namespace

void initMainLoop(MainLoopState& state) {
    if (ptyMaster >= 0) fcntl(ptyMaster, F_SETFL, fcntl(ptyMaster, F_GETFL) | O_NONBLOCK);
    state.touch.reset();
    state.touchAvailable = state.touch.open();
    state.lastTick = monotonicNow();
    state.lastFlush = timespec{};  // long ago: the first change shows at once
    state.blinkCountdown = blinkPeriodTicks;
    state.cursorBarOn = false;
    state.outputDrawn = 0;
    state.outputRead = 0;
}

timespec tickIfDue(MainLoopState& state, const timespec& now) {
    // A monotonic clock: elapsed is never negative, so the wait below is never negative either.
    long long elapsed = microsOf(now) - microsOf(state.lastTick);
    if (elapsed > tickPeriodMicros) {
        takeTick(state, now);
        elapsed = 0;
    }
    long long waitMicros = tickPeriodMicros - elapsed;
    return timespecOf(waitMicros);
}

void mainLoopPass(MainLoopState& state) {
    if (childExited && sessionCount() > 1) takeEndedShells(state);
    if (childExited && sessionCount() == 1) {
        // What the shell wrote before what the drain reads.
        drawHeldOutput(state, LLONG_MAX);
        endAfterShell(state.display);
    }
    const timespec now = monotonicNow();
    timespec wait = tickIfDue(state, now);
    flushIfDue(state, now, wait);
    // Output left by the last pass is drawn without waiting.
    const bool held = outputHeld(state);
    // Events SDL already holds arrive on no descriptor: they are taken without waiting too.
    const bool inputQueued = inputAlreadyQueued();
    if (held || inputQueued) wait = timespec{0, 0};

    fd_set readSet;
    fd_set writeSet;
    int ready = waitOnPty(wait, readSet, writeSet);
    if (ready == -1) {
        // An ending shell interrupts the wait; that is not a failure.
        if (errno == EINTR) return;
        perror("select()");
        sleep(1);
        return;
    }
    if (ready == 0 && !held && !inputQueued) return;

    const bool shownReady = ptyMaster >= 0 && FD_ISSET(ptyMaster, &readSet);
    const bool shownWritable = ptyMaster >= 0 && FD_ISSET(ptyMaster, &writeSet);
    const long long readStart = microsOf(monotonicNow());
    if (held || shownReady) readOutput(state);
    const long long shownTook = microsOf(monotonicNow()) - readStart;
    if (sessionCount() > 1)
        serveHiddenSessions(readSet, writeSet, held || shownReady ? shownTook / hiddenShare : hiddenMicros);
    if (inputQueued || inputWakeupReported(readSet)) takeInputAtOnce(state, readSet, inputQueued);
    // Also after a read, so typed input is not starved by a command that writes without pause.
    if (shownWritable && ptyMaster >= 0) {
        ssize_t written = write(ptyMaster, inputQueue.data(), inputQueue.size());
        if (written > 0) inputQueue.erase(0, written);
    }
}

void mainLoop(const Config& config, DeviceInput& input, Display& display) {
    MainLoopState state(config, input, display);
    initMainLoop(state);
    for (;;) mainLoopPass(state);
}
