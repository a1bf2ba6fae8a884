// The basic subset: the shell's bytes turned into glyphs and screen operations of a terminal, with the
// escape state kept across chunks in the terminal.
#pragma once

#include <cstddef>

#include "terminal/terminal.h"

extern const int sgrColours[8];

void interpretOutput(Terminal& t, const unsigned char* bytes, std::size_t length);
bool parseEscapeByte(Terminal& t, unsigned char b);
// Drops a sequence the shell left open, so the next bytes are text and controls again; colours stay.
void endOpenSequence(Terminal& t);
void applySgrColour(Terminal& t, int code);
// The terminal reflowed to geometry; the cursor ESC 7 saved keeps its row and column, clamped.
void resizeBasicScreen(Terminal& t, Geometry geometry);

inline void interpretOutput(Terminal& t, const char* text, std::size_t length) {
    interpretOutput(t, reinterpret_cast<const unsigned char*>(text), length);
}
