// The Unicode glyphs of the two terminal fonts: every character of the X11 misc-fixed 6x10 and 4x6 fonts
// in their ISO10646-1 forms, one byte per pixel row, bit 7 leftmost, as in fonts.h.
#pragma once

#include <cstdint>

struct UnicodeFontTable {
    int width, height;                 // the cell in pixels; a glyph is height bytes
    int glyphCount;
    const std::uint16_t* codes;        // ascending; both fonts stay within the BMP
    const unsigned char* rows;         // glyphCount * height bytes, glyph i drawing codes[i]
    const std::uint8_t* latin1Glyphs;  // 0x100 entries: the glyph of a code point below U+0100, or noLatin1Glyph
    int missingGlyph;                  // drawn for a code point the font lacks: its U+FFFD, or '?' without one
};

constexpr std::uint8_t noLatin1Glyph = 0xFF;

// Both fonts have a glyph of U+FFFD, so that is their missing-glyph mark.
extern const UnicodeFontTable unicodeFont6x10;  // 1596 glyphs
extern const UnicodeFontTable unicodeFont4x6;   // 918 glyphs

// unicodeGlyphRows for code points from U+0100 on: a binary search of the index.
const unsigned char* unicodeGlyphRowsBeyondLatin1(const UnicodeFontTable& font, char32_t codePoint);

// The rows of codePoint's glyph, or null where the font has none (the C0 and C1 controls among them).
inline const unsigned char* unicodeGlyphRows(const UnicodeFontTable& font, char32_t codePoint) {
    if (codePoint >= 0x100) return unicodeGlyphRowsBeyondLatin1(font, codePoint);
    const std::uint8_t glyph = font.latin1Glyphs[codePoint];
    return glyph == noLatin1Glyph ? nullptr : font.rows + glyph * font.height;
}

inline const unsigned char* missingGlyphRows(const UnicodeFontTable& font) {
    return font.rows + font.missingGlyph * font.height;
}
