// Every session, up to six, one of them shown: the input side talks to the shown one, the main loop
// serves them all alike, and every way out ends all of their shells.
#pragma once

#include <vector>

#include "config/config.h"
#include "display/display.h"
#include "pty/shell_watch.h"
#include "sessions/session.h"

class Sessions {
public:
    // The configured number of sessions (GENERAL "sessions"), all closed, the first one to be shown; display
    // draws none of their screens until the first is made.
    void setUp(int count, Display& display);
    int count() const { return configured_; }
    int shownIndex() const { return shown_; }
    Session& shown() { return sessions_[shown_]; }
    Session& at(int index) { return sessions_[index]; }
    // The shown session's terminal, or null before start-up made it.
    Terminal* shownTerminal() { return shown().terminal.get(); }

    // Start-up: the first session's terminal made and shown on display (its shell starts with the display).
    Terminal& startFirst(const Config& config, Display& display);
    // index names a session other than the one shown.
    bool canShow(int index) const { return index >= 0 && index < configured_ && index != shown_; }
    // Shows session index on display, its shell started first when it is closed; a shell that cannot start
    // says why on the session's own screen. False, and nothing changes, unless canShow(index).
    bool show(int index, const Config& config, Display& display);
    // The shown terminal drawn whole on display again, as when it was first shown (a new text layer).
    void showAgain(Display& display) { drawTerminal(display, shownTerminal()); }
    // The sessions whose shells run.
    int openCount() const;
    // The next open session after index, wrapping, or -1 when no other is open.
    int nextOpen(int index) const;
    // Session index's shell ended (its output drained): its screen, history and queue go and its master
    // closes; the next open one shows on display if it was the shown one. False, and nothing changes, when
    // no other session is open.
    bool close(int index, Display& display);

    // The shells of the sessions, for the watch on their ends.
    std::vector<int> shellPids() const;
    // Every master closed, so every shell is hung up; the sessions stay as they are otherwise.
    void hangUp();
    // Every shell hung up, given its grace to end, and reaped (endShells in src/pty).
    void endShells();

    long long markUntilMicros = 0;  // when the mark of the session shown goes; 0: no mark
    int statusAfterLastShell = 0;   // the program's status when its last shell ends

private:

    Session sessions_[mostSessions];
    int configured_ = 1;
    int shown_ = 0;
};
