// The console's text: bytes through the character sets or UTF-8 to glyphs, drawn with the pending wrap.
#pragma once

#include "console/console_interpreter.h"
#include "terminal/terminal.h"

// The bytes of the open UTF-8 sequence drawn as Latin-1 glyphs, and the sequence ended.
void drawOpenUtf8Sequence(ConsoleInterpreter& c, Terminal& t);
// A control or an escape came: a UTF-8 sequence still open is drawn as Latin-1 glyphs. Inline, as every
// control of the output comes here and nearly always finds none.
inline void endOpenUtf8Sequence(ConsoleInterpreter& c, Terminal& t) {
    if (c.state.decoder.pending()) drawOpenUtf8Sequence(c, t);
}
