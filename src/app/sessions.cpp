// Sessions: the shown one's shell on ptyMaster and shellPid with its queue in inputQueue, the others in
// their sessions; a switch trades them.
#include "app/sessions.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "app/shell_command.h"
#include "app/shell_output.h"
#include "app/startup.h"
#include "display/display.h"
#include "input/copy_mode.h"
#include "input/input_queue.h"
#include "pty/exec_report.h"
#include "pty/pty.h"
#include "pty/shell_watch.h"

namespace {

Session sessions[mostSessions];
int configured = 1;
int shown = 0;
long long markUntilMicros = 0;  // when the mark of the session shown goes; 0: no mark

constexpr long long markMicros = 1000000;

long long microsOf(const timespec& time) { return time.tv_sec * 1000000LL + time.tv_nsec / 1000; }

// The shown session's shell, queue and state back into its session, ready to be hidden.
void putAwayShown() {
    Session& current = sessions[shown];
    current.master = ptyMaster;
    current.pid = shellPid;
    current.queue.swap(inputQueue);
    inputQueue.clear();
    if (current.master >= 0) watchOtherShell(current.master, current.pid);
}

// A shell whose exec failed: its message (on the pty before the report came) into the session's screen,
// which stays closed like one whose pseudo-terminal failed, so the other sessions go on.
void keepFailedStart(Terminal& t, int master, int pid) {
    unsigned char buffer[512];
    ssize_t count;
    while ((count = read(master, buffer, sizeof buffer)) > 0) interpretShellOutput(t, buffer, count);
    close(master);
    waitpid(pid, nullptr, 0);
}

// A new shell for a closed session, on a pseudo-terminal of the screen's size; a failure shows on the
// session's own screen, which stays closed.
void startShellOf(Session& started, const Config& config, Geometry cells) {
    makeScreenOf(started, config, cells);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(started.terminal->rows());
    size.ws_col = static_cast<unsigned short>(started.terminal->columns());
    const ShellCommand shell = shellCommandOf(config);
    ExecReport report;
    const bool reporting = config.reportFailures && report.open();
    int master = -1;
    const int pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == -1) {
        const std::string why = std::string("Unable to forkpty: ") + strerror(errno) + "\r\n";
        interpretShellOutput(*started.terminal, reinterpret_cast<const unsigned char*>(why.data()), why.size());
        return;
    }
    if (pid == 0) startShell(shell, reporting ? &report : nullptr);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    if (reporting && report.execError() != 0) {
        keepFailedStart(*started.terminal, master, pid);
        return;
    }
    started.master = master;
    started.pid = pid;
}

// Session index takes the place of the shown one.
void bringForward(int index, const Config& config, Display& display) {
    Session& next = sessions[index];
    if (next.master < 0) startShellOf(next, config, display.geometry.cells());
    if (next.master >= 0) forgetOtherShell(next.pid);
    ptyMaster = next.master;
    shellPid = next.pid;
    inputQueue.swap(next.queue);
    next.queue.clear();
    next.master = next.pid = -1;
    shown = index;
    showTerminal(display, next.terminal.get());
}

bool isOpen(int index) { return index == shown ? ptyMaster >= 0 : sessions[index].master >= 0; }

int openSessions() {
    int open = 0;
    for (int index = 0; index < configured; ++index) open += isOpen(index) ? 1 : 0;
    return open;
}

}  // namespace

void makeScreenOf(Session& session, const Config& config, Geometry cells) {
    session.terminal = newTerminal(config, cells);
    session.interpreter = newInterpreter(config, *session.terminal);
}

int sessionCount() { return configured; }

int shownSession() { return shown; }

Session& session(int index) { return sessions[index]; }

void setUpSessions(int count) { configured = count; }

int runningShellCount() { return openSessions(); }

Terminal& startTerminal(const Config& config, Display& display) {
    showTerminal(display, nullptr);
    for (Session& each : sessions) each = Session{};
    shown = 0;
    markUntilMicros = 0;
    setCornerMark(display, "");
    makeScreenOf(sessions[0], config, display.geometry.cells());
    showTerminal(display, sessions[0].terminal.get());
    // The layer was just filled with the default background: the blank screen's very pixels.
    sessions[0].terminal->forgetChanges();
    return *sessions[0].terminal;
}

void showSession(int index, const timespec& now, CopyMode& copyMode, const Config& config, Display& display) {
    if (index < 0 || index >= configured || index == shown) return;
    leaveCopyMode(copyMode, display);
    putAwayShown();
    bringForward(index, config, display);
    setCornerMark(display, std::to_string(index + 1) + "/" + std::to_string(configured));
    markUntilMicros = microsOf(now) + markMicros;
}

void stepSession(int step, const timespec& now, CopyMode& copyMode, const Config& config, Display& display) {
    const int index = ((shown + step) % configured + configured) % configured;
    showSession(index, now, copyMode, config, display);
}

void sessionsTick(const timespec& now, Display& display) {
    if (markUntilMicros == 0 || microsOf(now) < markUntilMicros) return;
    markUntilMicros = 0;
    setCornerMark(display, "");
}

std::string& shellQueueOf(const Terminal& t) {
    for (int index = 0; index < configured; ++index)
        if (index != shown && sessions[index].terminal.get() == &t) return sessions[index].queue;
    return inputQueue;
}

Interpreter* interpreterOf(const Terminal& t) {
    for (int index = 0; index < configured; ++index)
        if (sessions[index].terminal.get() == &t) return sessions[index].interpreter.get();
    return nullptr;
}

bool closeSession(int index, const timespec& now, CopyMode& copyMode, const Config& config, Display& display) {
    int next = -1;
    for (int step = 1; step < configured && next < 0; ++step)
        if (isOpen((index + step) % configured)) next = (index + step) % configured;
    if (next < 0) return false;
    if (index == shown) {
        if (ptyMaster >= 0) close(ptyMaster);
        ptyMaster = shellPid = -1;
        inputQueue.clear();
        showSession(next, now, copyMode, config, display);
    } else {
        Session& closed = sessions[index];
        forgetOtherShell(closed.pid);
        if (closed.master >= 0) close(closed.master);
        closed.master = closed.pid = -1;
        closed.queue.clear();
    }
    // Its screen and history go; a later switch to it starts a new shell.
    sessions[index].terminal.reset();
    sessions[index].interpreter.reset();
    sessions[index].master = sessions[index].pid = -1;
    return true;
}
