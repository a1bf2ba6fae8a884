// A session: a terminal with its shell on a pseudo-terminal of its own, the bytes waiting for that shell
// and the output read from it and not yet interpreted. Shown or hidden, every session is this.
#pragma once

#include <cstddef>
#include <memory>

#include "config/config.h"
#include "pty/pty.h"
#include "sessions/shell_queue.h"
#include "sessions/typed_word.h"
#include "terminal/interpreter.h"
#include "terminal/terminal.h"

// The last read of a master: its line discipline hands out 4095 bytes at most.
struct PendingOutput {
    unsigned char bytes[4096];
    std::size_t drawn = 0;  // how much of it is interpreted; a pass whose time ran out leaves the rest
    std::size_t read = 0;   // how much was read
    bool held() const { return drawn < read; }
};

struct Session {
    std::unique_ptr<Terminal> terminal;  // none before its first showing, and after its shell ended
    std::unique_ptr<Interpreter> interpreter;  // of its shell's output into terminal, with it
    int master = -1;                     // -1: closed (not yet started, ended, or failed to start)
    int pid = -1;                        // its shell
    ShellQueue queue;                    // bytes for its shell
    TypedWord typedWord;                 // the word being typed to its shell
    PendingOutput output;

    bool open() const { return master >= 0; }
};

// A blank terminal of cells in the colours the settings fixed.
std::unique_ptr<Terminal> newTerminal(const Config& config, Geometry cells);
// The interpreter the settings choose for t's output, its state as at start for t.
std::unique_ptr<Interpreter> newInterpreter(const Config& config, Terminal& t);
// A blank screen of cells for the session: its terminal, and its interpreter as at start.
void makeScreenOf(Session& session, const Config& config, Geometry cells);
// The shell of session (shell: its program and environment, made before the fork) on a new non-blocking
// pseudo-terminal of rows x columns cells; 0, or the errno of the failure, when the session stays closed.
// With report, a failed exec is told to the parent there too. The child never returns from here.
int startShellOf(Session& session, const ShellCommand& shell, int rows, int columns, ExecReport* report = nullptr);
