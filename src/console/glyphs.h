// Which glyph of the font the console draws for a byte of the DEC special graphics set or for a code
// point beyond Latin-1. Both fonts hold the DEC line-drawing pieces at codes 1 to 31.
#pragma once

constexpr unsigned char replacementGlyph = '?';  // the console's own fallback when its font has no U+FFFD
constexpr int noGlyph = -1;                      // the code point takes no cell

// A byte below 0x80 under ESC ( 0: '`' to '~' become the line-drawing glyphs, the few others with no
// glyph of their own in the font the ASCII look-alikes curses falls back on; the rest stay themselves.
unsigned char decGraphicsGlyph(unsigned char byte);
// A code point above U+00FF: box drawing, the DEC graphics symbols, replacementGlyph, or noGlyph.
int glyphOfCodePoint(char32_t codePoint);
// The console gives these two cells: the glyph, then a blank.
bool isDoubleWidth(char32_t codePoint);
