// Sessions: the one shown and the others are the same kind of thing; a switch only changes which one the
// display draws.
#include "sessions/sessions.h"

#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "pty/exec_report.h"
#include "sessions/shell_command.h"
#include "sessions/shell_output.h"

namespace {

// A shell whose exec failed: its message (on the pty before the report came) into the session's screen,
// which stays closed like one whose pseudo-terminal failed, so the other sessions go on.
void keepFailedStart(Session& failed) {
    unsigned char buffer[512];
    ssize_t count;
    while ((count = read(failed.master, buffer, sizeof buffer)) > 0)
        interpretShellOutput(failed, buffer, static_cast<std::size_t>(count));
    ::close(failed.master);
    waitpid(failed.pid, nullptr, 0);
    failed.master = failed.pid = -1;
}

}  // namespace

void Sessions::setUp(int count, Display& display) {
    drawTerminal(display, nullptr);
    for (Session& each : sessions_) each = Session{};
    configured_ = count;
    shown_ = 0;
    markUntilMicros = 0;
}

Terminal& Sessions::startFirst(const Config& config, Display& display) {
    Session& first = sessions_[0];
    shown_ = 0;
    drawTerminal(display, nullptr);
    makeScreenOf(first, config, display.geometry.cells());
    drawTerminal(display, first.terminal.get());
    // The layer was just filled with the default background: the blank screen's very pixels.
    first.terminal->forgetChanges();
    return *first.terminal;
}

bool Sessions::show(int index, const Config& config, Display& display) {
    if (!canShow(index)) return false;
    Session& next = sessions_[index];
    if (!next.open()) {
        makeScreenOf(next, config, display.geometry.cells());
        const ShellCommand shell = shellCommandOf(config);
        ExecReport report;
        const bool reporting = report.open();
        if (const int error = startShellOf(next, shell, next.terminal->rows(), next.terminal->columns(),
                                           reporting ? &report : nullptr)) {
            const std::string why = std::string("Unable to forkpty: ") + strerror(error) + "\r\n";
            interpretShellOutput(next, why.data(), why.size());
        } else if (reporting && report.execError() != 0) {
            keepFailedStart(next);
        }
    }
    shown_ = index;
    drawTerminal(display, next.terminal.get());
    return true;
}

int Sessions::openCount() const {
    int open = 0;
    for (int index = 0; index < configured_; ++index) open += sessions_[index].open() ? 1 : 0;
    return open;
}

int Sessions::nextOpen(int index) const {
    for (int step = 1; step < configured_; ++step)
        if (sessions_[(index + step) % configured_].open()) return (index + step) % configured_;
    return -1;
}

bool Sessions::close(int index, Display& display) {
    const int next = nextOpen(index);
    if (next < 0) return false;
    Session& closed = sessions_[index];
    if (closed.master >= 0) ::close(closed.master);
    if (index == shown_) {
        shown_ = next;
        drawTerminal(display, sessions_[next].terminal.get());
    }
    // Its screen and history go; a later switch to it starts a new shell.
    closed = Session{};
    return true;
}

std::vector<int> Sessions::shellPids() const {
    std::vector<int> pids;
    for (const Session& each : sessions_)
        if (each.pid > 0) pids.push_back(each.pid);
    return pids;
}

void Sessions::hangUp() {
    for (Session& each : sessions_) {
        if (each.master >= 0) ::close(each.master);
        each.master = -1;  // a later exit must not close that number again
    }
}

void Sessions::endShells() {
    const std::vector<int> pids = shellPids();
    hangUp();
    ::endShells(pids);
    for (Session& each : sessions_) each.pid = -1;
}
