// Finding a glyph beyond Latin-1 in the sorted index of a font's code points.
#include "display/unicode_fonts.h"

#include <algorithm>

const unsigned char* unicodeGlyphRowsBeyondLatin1(const UnicodeFontTable& font, char32_t codePoint) {
    if (codePoint > 0xFFFF) return nullptr;
    const std::uint16_t* end = font.codes + font.glyphCount;
    const std::uint16_t* found = std::lower_bound(font.codes, end, codePoint);
    if (found == end || *found != codePoint) return nullptr;
    return font.rows + (found - font.codes) * font.height;
}
