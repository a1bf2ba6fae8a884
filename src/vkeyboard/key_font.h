// The key font: the terminal's 6x10 glyphs, so keys keep them whatever the terminal font is.
#pragma once

extern const unsigned char* const keyFont;  // the 6x10 glyphs, whatever the terminal font
