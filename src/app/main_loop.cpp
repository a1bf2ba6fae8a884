// The endless loop: a 90 ms tick for input and blinking, and every session's pty in between.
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
#include <cstdint>
#include <optional>
#include <utility>

#include "app/input_wakeup.h"
#include "app/session_switch.h"
#include "app/shutdown.h"
#include "app/zoom.h"
#include "display/display.h"
#include "display/flush.h"
#include "input/clipboard.h"
#include "input/event_dispatch.h"
#include "input/session_keys.h"
#include "input/suggestions.h"
#include "input/touch_select.h"
#include "input/zoom_keys.h"
#include "pty/shell_watch.h"
#include "sessions/shell_output.h"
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

// The pieces of output read and not yet drawn, into the session's terminal a slice at a time; false when
// the time ran out before or at their end.
bool drawHeldOutput(Session& session, long long deadline) {
    PendingOutput& output = session.output;
    while (output.held()) {
        const std::size_t count = std::min(drawSlice, output.read - output.drawn);
        interpretShellOutput(session, output.bytes + output.drawn, count);
        output.drawn += count;
        if (microsOf(monotonicNow()) >= deadline) return false;
    }
    return true;
}

// One session's output: what the last pass left, then reads and draws until its master has no more,
// byteBudget bytes are read or the deadline has passed, the rest held for the next pass. A burst thus
// costs a pass per pty's worth rather than one per read, and costly output (a screen cleared over and
// over) holds up the tick, the flush, the write of typed input and the other sessions by no more than
// one slice. Every master is non-blocking.
void serveOutput(Session& session, long long deadline, std::size_t byteBudget) {
    if (!drawHeldOutput(session, deadline)) return;
    PendingOutput& output = session.output;
    for (std::size_t total = 0; total < byteBudget && session.master >= 0;) {
        const ssize_t count = read(session.master, output.bytes, sizeof output.bytes);
        if (count <= 0) return;
        output.drawn = 0;
        output.read = static_cast<std::size_t>(count);
        total += output.read;
        if (!drawHeldOutput(session, deadline)) return;
    }
}

// What an ended shell still wrote, into its terminal: what was read first, then the master's rest. A job
// that outlives the shell may keep writing, so the drain stops after 1 MB or half a second.
void drainEndedShell(Session& session) {
    drawHeldOutput(session, LLONG_MAX);
    if (session.master < 0) return;
    fcntl(session.master, F_SETFL, fcntl(session.master, F_GETFL) | O_NONBLOCK);
    const long long deadline = microsOf(monotonicNow()) + drainLimitMicros;
    unsigned char buffer[readSize];
    long long drained = 0;
    ssize_t count;
    while (drained < drainLimitBytes && microsOf(monotonicNow()) < deadline &&
           (count = read(session.master, buffer, sizeof buffer)) > 0) {
        interpretShellOutput(session, buffer, static_cast<std::size_t>(count));
        drained += count;
    }
}

// The shell was reaped, or reaped unseen while SIGCHLD was ignored.
bool shellEnded(int pid) {
    if (pid <= 0) return false;
    if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
    return kill(pid, 0) == -1 && errno == ESRCH;
}

bool outputHeld(Sessions& sessions) {
    for (int index = 0; index < sessions.count(); ++index)
        if (sessions.at(index).output.held()) return true;
    return false;
}

// A switch asked for by a key or a button; the shown session's held output goes into its screen first.
void applySessionRequest(MainLoopState& state, const timespec& now) {
    const SessionRequest request = takeSessionRequest(state.input);
    if (request.show < 0 && request.step == 0) return;
    drawHeldOutput(state.sessions.shown(), LLONG_MAX);
    if (request.show >= 0)
        showSession(state.sessions, request.show, now, state.input.copyMode, state.config, state.display);
    else
        stepSession(state.sessions, request.step, now, state.input.copyMode, state.config, state.display);
}

// A switch of font asked for by a key or a button, after what every session read at the old size.
void applyZoomRequest(MainLoopState& state) {
    const std::optional<TextFont> font = takeZoomRequest(state.input);
    if (!font) return;
    for (int index = 0; index < state.sessions.count(); ++index) drawHeldOutput(state.sessions.at(index), LLONG_MAX);
    switchFont(*font, state.sessions, state.input.onScreen, state.config, state.display);
}

// A shell's end closes its session, drained; the last open one's ends the program. With one session
// every SIGCHLD is its shell's end, as it always was.
void takeEndedShells(MainLoopState& state) {
    childExited = 0;
    Sessions& sessions = state.sessions;
    const timespec now = monotonicNow();
    for (int index = 0; index < sessions.count(); ++index) {
        Session& each = sessions.at(index);
        if (!shellEnded(each.pid) && sessions.count() > 1) continue;
        drainEndedShell(each);
        if (!closeSession(sessions, index, now, state.input.copyMode, state.display))
            exit(sessions.statusAfterLastShell);
    }
    watchShells(sessions.shellPids());
}

// A paste asked for, into the shown session's queue; it fills the shell's line as no key does, so the
// word being typed ends. The suggestions then follow the shown session's word.
void pasteIntoShown(MainLoopState& state) {
    Session& shown = state.sessions.shown();
    const std::size_t queued = shown.queue.size();
    pasteIfAsked(state.input.clipboard, shown);
    if (shown.queue.size() != queued) shown.typedWord.end();
    refreshSuggestions(state.input, state.config, state.display);
}

void toggleBlink(MainLoopState& state) {
    if (--state.blinkCountdown > 0) return;
    Terminal* shown = state.sessions.shownTerminal();
    if (state.cursorBarOn)
        hideCursorBar(state.display, shown);
    else
        showCursorBar(state.display, shown);
    state.cursorBarOn = !state.cursorBarOn;
    state.blinkCountdown = blinkPeriodTicks;
}

// The shown session and the bytes its queue held before input was taken.
struct QueuedBefore {
    int shown;
    std::size_t bytes;
};

QueuedBefore queuedBefore(Sessions& sessions) { return QueuedBefore{sessions.shownIndex(), sessions.shown().queue.size()}; }

// Input taken: typing that grew the shown session's queue awaits its echo.
void noteTyping(MainLoopState& state, const QueuedBefore& before) {
    Sessions& sessions = state.sessions;
    if (state.config.suggest && sessions.shownIndex() == before.shown && sessions.shown().queue.size() > before.bytes)
        state.echoAwaited = monotonicNow();
}

void takeTick(MainLoopState& state, const timespec& now) {
    const Config& config = state.config;
    Sessions& sessions = state.sessions;
    const QueuedBefore before = queuedBefore(sessions);
    if (state.touchAvailable && (config.vkeyboard || config.scrollbackRows > 0 || config.copyPaste)) {
        state.touch.poll(state.display.surfaces);
        if (state.touch.isPressed() && config.vkeyboard)
            handleTouch(state.input.onScreen, state.touch.x, state.touch.y, config);
        // A finger making a selection drags no view.
        const bool selecting =
            config.copyPaste && followTouchSelection(state.input, state.touch.leftPressed, state.touch.x,
                                                     state.touch.y, microsOf(now), state.display);
        followTouchDrag(state.input.touchDrag, state.touch.isPressed() && !selecting, state.touch.x, state.touch.y,
                        config, state.sessions.shownTerminal(), state.display);
    }
    processEvents(state.input, config, state.display);
    applySessionRequest(state, now);
    pasteIntoShown(state);
    noteTyping(state, before);
    applyZoomRequest(state);
    state.wakeups.unmute();
    state.lastTick = now;
    toggleBlink(state);
    sessionsTick(sessions, now, state.display);
}

// Waits on every session's master until one has output or can take its queue, an input arrives, or the
// wait runs out. SIGCHLD is blocked from the last look at childExited until the wait starts, so an ending
// shell wakes the wait. Returns select's result, with the sets telling what is ready.
int waitOnPty(Sessions& sessions, const InputWakeups& wakeups, const timespec& wait, fd_set& readSet,
              fd_set& writeSet) {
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
        int highest = wakeups.addTo(readSet);
        for (int index = 0; index < sessions.count(); ++index) {
            const Session& each = sessions.at(index);
            if (each.master < 0 || each.master >= FD_SETSIZE) continue;
            FD_SET(each.master, &readSet);
            if (!each.queue.empty()) FD_SET(each.master, &writeSet);
            highest = std::max(highest, each.master);
        }
        result = pselect(highest + 1, &readSet, &writeSet, nullptr, &wait, &unblocked);
        waitError = errno;
    }
    sigprocmask(SIG_SETMASK, &unblocked, nullptr);
    errno = waitError;
    return result;
}

// With suggestions a key changes the strip at once, and the shell's echo of it comes a moment later: a flush
// of the strip alone would hold the echo back to the end of that frame. So while typed bytes are queued or
// just written, and no output has come since, the flush waits for it, a little at most: strip and echo then
// show in one flush.
bool awaitingEcho(MainLoopState& state, const timespec& now, timespec& wait) {
    if (microsOf(state.echoAwaited) == 0) return false;
    const long long left = state.echoWaitMicros - (microsOf(now) - microsOf(state.echoAwaited));
    if (left <= 0) {
        state.echoAwaited = timespec{};
        return false;
    }
    if (left < microsOf(wait)) wait = timespecOf(left);
    return true;
}

// The display is brought up to date at most once a frame (40 ms, 25 frames a second): at once when the
// last flush is a frame old, so an echo after a pause shows without delay; otherwise at the end of the
// frame, and output that keeps coming until then is drawn into the same flush. The wait is shortened
// to that end, so the final screen shows within one frame after the output stops.
void flushIfDue(MainLoopState& state, const timespec& now, timespec& wait) {
    if (!displayNeedsFlush(state.display)) return;
    if (awaitingEcho(state, now, wait)) return;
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
    const QueuedBefore before = queuedBefore(state.sessions);
    if (!takeEvents(state.input, state.config, state.display)) state.wakeups.mute(readSet, queued);
    applySessionRequest(state, monotonicNow());
    pasteIntoShown(state);
    noteTyping(state, before);
    applyZoomRequest(state);
}

bool reported(int master, const fd_set& set) { return master >= 0 && master < FD_SETSIZE && FD_ISSET(master, &set); }

// Every session's output, the shown one's first. The others' interpretation stops once their share of
// time has passed, so a flood behind the scenes (a scroll every few bytes) costs the shown session's
// output and typing no more than that share of each pass.
void serveSessions(Sessions& sessions, const fd_set& readSet, long drawTimeMicros) {
    Session& shown = sessions.shown();
    const long long shownStart = microsOf(monotonicNow());
    const bool shownServed = shown.output.held() || reported(shown.master, readSet);
    if (shownServed) serveOutput(shown, shownStart + drawTimeMicros, readBudget);
    const long long now = microsOf(monotonicNow());
    const long long hiddenDeadline = now + (shownServed ? (now - shownStart) / hiddenShare : hiddenMicros);
    for (int index = 0; index < sessions.count(); ++index) {
        Session& hidden = sessions.at(index);
        if (&hidden == &shown || !(hidden.output.held() || reported(hidden.master, readSet))) continue;
        serveOutput(hidden, hiddenDeadline, SIZE_MAX);
    }
}

// Each session's queue to its shell, as much as its pty takes. Returns whether the shown one's was written.
bool writeQueues(Sessions& sessions, const fd_set& writeSet) {
    bool shownWritten = false;
    for (int index = 0; index < sessions.count(); ++index) {
        Session& each = sessions.at(index);
        if (!reported(each.master, writeSet) || each.queue.empty()) continue;
        const ssize_t written = write(each.master, each.queue.data(), each.queue.size());
        if (written <= 0) continue;
        each.queue.consume(static_cast<std::size_t>(written));
        shownWritten = shownWritten || &each == &sessions.shown();
    }
    return shownWritten;
}

}  // namespace

void initMainLoop(MainLoopState& state) {
    for (int index = 0; index < state.sessions.count(); ++index) {
        const int master = state.sessions.at(index).master;
        if (master >= 0) fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    }
    state.touch.reset();
    state.touchAvailable = state.touch.open();
    state.lastTick = monotonicNow();
    state.lastFlush = timespec{};  // long ago: the first change shows at once
    state.blinkCountdown = blinkPeriodTicks;
    state.cursorBarOn = false;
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
    Sessions& sessions = state.sessions;
    if (childExited) takeEndedShells(state);
    const timespec now = monotonicNow();
    timespec wait = tickIfDue(state, now);
    flushIfDue(state, now, wait);
    // Output left by the last pass is drawn without waiting.
    const bool held = outputHeld(sessions);
    // Events SDL already holds arrive on no descriptor: they are taken without waiting too.
    const bool inputQueued = state.wakeups.inputAlreadyQueued();
    if (held || inputQueued) wait = timespec{0, 0};

    fd_set readSet;
    fd_set writeSet;
    int ready = waitOnPty(sessions, state.wakeups, wait, readSet, writeSet);
    if (ready == -1) {
        // An ending shell interrupts the wait; that is not a failure.
        if (errno == EINTR) return;
        perror("select()");
        sleep(1);
        return;
    }
    if (ready == 0 && !held && !inputQueued) return;

    serveSessions(sessions, readSet, state.drawTimeMicros);
    if (reported(sessions.shown().master, readSet)) state.echoAwaited = timespec{};  // output came: no more waiting
    if (inputQueued || state.wakeups.reported(readSet)) takeInputAtOnce(state, readSet, inputQueued);
    // Also after a read, so typed input is not starved by a command that writes without pause.
    if (writeQueues(sessions, writeSet) && state.config.suggest) state.echoAwaited = monotonicNow();
}

void mainLoop(const Config& config, DeviceInput& input, Display& display, InputWakeups&& wakeups) {
    MainLoopState state(config, input, display);
    state.wakeups = std::move(wakeups);
    initMainLoop(state);
    for (;;) mainLoopPass(state);
}
