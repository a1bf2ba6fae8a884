// What the console parser hands the console dispatch: complete actions, with no meaning attached yet,
// for the terminal being parsed.
#pragma once

#include <cstddef>

#include "console/console_interpreter.h"
#include "terminal/terminal.h"

// Printable bytes in order: 0x20-0x7E and 0x80-0xFF (UTF-8 is decoded by the dispatch, across runs).
void consoleText(ConsoleInterpreter& c, Terminal& t, const unsigned char* bytes, std::size_t length);
// The same for a run of printable ASCII alone (0x20-0x7E), the bulk of output, which the parser tells
// apart while it looks for the run's end.
void consoleAsciiText(ConsoleInterpreter& c, Terminal& t, const unsigned char* bytes, std::size_t length);
// A C0 control byte (0x00-0x1F but ESC, CAN and SUB) or DEL, also when it comes inside a sequence.
void consoleControl(ConsoleInterpreter& c, Terminal& t, unsigned char byte);
// ESC, intermediates, final byte (0x30-0x7E); "ESC ( 0" has one intermediate '(' and final '0'.
void consoleEscape(ConsoleInterpreter& c, Terminal& t, const unsigned char* intermediates, int intermediateCount, unsigned char final);
// A complete control sequence.
void consoleCsi(ConsoleInterpreter& c, Terminal& t, const CsiAction& action);
// "ESC ] P nrrggbb": palette entry n (0-15) set to red rr, green gg and blue bb (0-255).
void consolePaletteEntry(ConsoleInterpreter& c, Terminal& t, int entry, int red, int green, int blue);
// "ESC ] R": the palette as at start.
void consolePaletteReset(ConsoleInterpreter& c, Terminal& t);
