// The model's level, as libvterm's byte-feeding tests are: a terminal and an interpreter of its own,
// bytes fed in, and the rows as text, the cursor, the modes and the replies read back. No SDL, no
// display, no program state: each one stands alone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "basic/output_interpreter.h"
#include "console/console_interpreter.h"
#include "terminal/interpreter.h"
#include "terminal/terminal.h"

class ScreenFeed {
public:
    enum class Reader { basic, console };
    // A blank screen of geometry (53 x 23 cells by default, the 6x10 font without the keyboard) in white
    // on black, a history of historyRows, read by the basic interpreter or the console emulation (with
    // the console's own palette).
    explicit ScreenFeed(Reader reader, Geometry geometry = Geometry{53, 23}, int historyRows = 0);

    // Bytes from the shell, as one chunk.
    void feed(const std::string& bytes);
    // Row r as UTF-8 text (the basic interpreter's bytes as Latin-1), a wide character once, the blanks
    // at its end cut.
    std::string row(int r) const;
    // Every row, top to bottom.
    std::vector<std::string> rows() const;
    // Every cell of the screen with its pen and half, each row's strip and wrap, the history's rows, the
    // cursor, the pen and the modes, as numbers: equal when the model is.
    std::vector<unsigned long long> snapshot() const;
    // What the terminal answered since the last call, in order.
    std::string takeReplies();

    Terminal& terminal() { return terminal_; }
    const Terminal& terminal() const { return terminal_; }
    // The console emulation's state; only for a console screen.
    ConsoleInterpreter& console();
    BasicInterpreter& basic();

private:
    Terminal terminal_;
    std::unique_ptr<Interpreter> interpreter_;
};
