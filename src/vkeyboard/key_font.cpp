// The key font: the terminal's 6x10 glyphs, so keys keep them whatever the terminal font is.
#include "display/fonts.h"
#include "vkeyboard/key_button.h"

const unsigned char* const keyFont = font6x10;
