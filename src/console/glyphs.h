// What the console shows for a byte of the DEC special graphics set: the code point its map gives it.
#pragma once

// A byte below 0x80 under ESC ( 0: '`' to '~' the line-drawing pieces and symbols, '+' ',' '-' '.' the
// arrows, '0' the block and '_' a blank, as the console maps them; the rest stay themselves.
char32_t decGraphicsCode(unsigned char byte);
