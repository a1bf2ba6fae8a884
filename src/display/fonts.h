// The two terminal fonts: 256 glyphs, one byte per pixel row, bit 7 leftmost.
// Codes 1-31 of both hold the DEC special graphics, the glyph for byte '`' + n at code 1 + n.
#pragma once

extern const unsigned char font6x10[256 * 10];
extern const unsigned char font4x6[256 * 6];
