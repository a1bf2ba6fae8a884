// The shell's bytes turned into glyphs and screen operations, with escape state kept across chunks.
#pragma once

#include <cstddef>

enum EscState { EscStart = 0, CsiStart = 1, CsiFirst = 2, CsiSecond = 3, PrivateStart = 4, PrivateParam = 5 };

extern bool inEscape;        // an escape sequence is open
extern EscState escState;    // where the open sequence stands
extern int csiParam1;        // first parameter, or the private mode's number
extern int csiParam2;        // second parameter
extern int savedCursorPos;   // stored by ESC 7
extern bool reverseVideo;    // SGR 7
extern const int sgrColours[8];

void interpretOutput(const unsigned char* bytes, std::size_t length);
bool parseEscapeByte(unsigned char b);
// Drops a sequence the shell left open, so the next bytes are text and controls again; colours stay.
void endOpenSequence();
void applySgrColour(int code);

inline void interpretOutput(const char* text, std::size_t length) {
    interpretOutput(reinterpret_cast<const unsigned char*>(text), length);
}
