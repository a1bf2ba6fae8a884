// The console emulation's parser: the shell's bytes cut into the actions of console/actions.h.
#pragma once

#include <cstddef>

#include "console/console_interpreter.h"
#include "terminal/terminal.h"

// Parses one chunk into t; a sequence left open at its end goes on with the next chunk.
void parseConsoleOutput(ConsoleInterpreter& c, Terminal& t, const unsigned char* bytes, std::size_t length);
// Back to the start state, forgetting any open sequence.
void resetConsoleParser(ConsoleInterpreter& c);
