// The two terminal fonts: 256 glyphs, one byte per pixel row, bit 7 leftmost.
#pragma once

extern const unsigned char font6x10[256 * 10];
extern const unsigned char font4x6[256 * 6];
