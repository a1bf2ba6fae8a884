// The key font: the terminal's 6x10 glyphs, so keys keep them whatever the terminal font is.
#include "vkeyboard/key_font.h"

#include "display/fonts.h"

const unsigned char* const keyFont = font6x10;
