// The console's text: bytes through the character sets or UTF-8 to glyphs, drawn with the pending wrap.
#pragma once

#include "console/console_interpreter.h"
#include "terminal/terminal.h"

// A control or an escape came while a UTF-8 sequence was open: its bytes are drawn as Latin-1 glyphs.
void endOpenUtf8Sequence(ConsoleInterpreter& c, Terminal& t);
