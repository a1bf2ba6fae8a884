// Sessions: up to six shells, each on a pseudo-terminal of its own with its own terminal and queue of
// bytes for it, one of them shown. The shown one's shell is on ptyMaster and shellPid and its queue is
// inputQueue; the others wait in their sessions.
#pragma once

#include <time.h>

#include <memory>
#include <string>

#include "config/config.h"
#include "input/copy_mode.h"
#include "terminal/interpreter.h"
#include "terminal/terminal.h"

struct Display;

struct Session {
    std::unique_ptr<Terminal> terminal;  // none before its first showing, and after its shell ended
    std::unique_ptr<Interpreter> interpreter;  // of its shell's output into terminal, with it
    int master = -1;                     // -1: closed (not yet started, ended, or failed to start)
    int pid = -1;
    std::string queue;                   // bytes for its shell while it is not shown
};

// A blank screen of cells for the session: its terminal, and its interpreter as at start.
void makeScreenOf(Session& session, const Config& config, Geometry cells);

// The sessions configured (GENERAL "sessions"), and the one shown (0-based).
int sessionCount();
int shownSession();
Session& session(int index);

// Start-up: the configured number of sessions, the first one's terminal made and shown (its shell
// starts with the display, as ever).
void setUpSessions(int count);
// The sessions whose shell runs.
int runningShellCount();
Terminal& startTerminal(const Config& config, Display& display);
// Shows session index: copy mode left, the shown one's held output interpreted first, its queue kept with
// it, the new one's shell started when closed; for about a second the top right cells say which it is
// ("2/4").
void showSession(int index, const timespec& now, CopyMode& copyMode, const Config& config, Display& display);
// The session step places on from the shown one, wrapping.
void stepSession(int step, const timespec& now, CopyMode& copyMode, const Config& config, Display& display);
// The tick: the mark goes once its second is over.
void sessionsTick(const timespec& now, Display& display);
// The queue of bytes for t's shell: inputQueue for the shown terminal, else its session's.
std::string& shellQueueOf(const Terminal& t);
// The interpreter of t's session, or null for a terminal of no session.
Interpreter* interpreterOf(const Terminal& t);
// A session's shell ended (its output drained): the session closes and the next open one shows; false
// when no session is left open.
bool closeSession(int index, const timespec& now, CopyMode& copyMode, const Config& config,
                  Display& display);
