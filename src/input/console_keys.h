// What the keys without a character send: the Linux console's sequences, as the `linux` terminfo entry
// names them, since the shell is told TERM=linux.
#pragma once

class Terminal;

// "\033[A" and the like for the directions 11 (up), 12 (down), 13 (left) and 14 (right), "\033OA" and so on
// while the DECCKM of shown, the shown terminal, is on (none: off); nullptr otherwise.
const char* cursorKeySequence(int direction, const Terminal* shown);
// Home, End, PgUp, PgDn, Delete, F1-F15 (SDL 1.2 has no higher function keys); nullptr for any other symbol.
const char* editingKeySequence(int sym);
// The keypad's centre key with Num Lock off (kb2).
extern const char* const keypadCentreSequence;
// A keypad key that SDL gives no character (Num Lock off) acts as this key: the navigation key printed on
// it, or for the operators and Enter the key of the same character. The centre key, which has no such
// key, and every other symbol give SDLK_UNKNOWN.
int keypadStandIn(int sym);
