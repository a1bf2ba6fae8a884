// How many cells a character takes on the screen, from Unicode's tables (tools/make_width_table.py).
#pragma once

// 2 for East Asian wide and fullwidth characters (CJK, fullwidth forms, wide emoji); 0 for combining marks
// and the other zero-width characters (joiners, zero-width spaces, variation selectors); 1 for the rest.
// Widths as Debian 12's glibc wcwidth gives them (tools/make_width_table.py says where each rule comes from);
// U+0000 gets 0 as there, the other control codes 1: what they do is the emulation's business.
int charCellWidth(char32_t codePoint);
