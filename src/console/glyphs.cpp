// The console's glyphs for DEC special graphics and for code points beyond Latin-1.
#include "console/glyphs.h"

#include <cstddef>
#include <iterator>

namespace {

// The font's line-drawing glyphs, by the arms they have.
constexpr unsigned char cornerUpLeft = 11;     // ┘
constexpr unsigned char cornerDownLeft = 12;   // ┐
constexpr unsigned char cornerDownRight = 13;  // ┌
constexpr unsigned char cornerUpRight = 14;    // └
constexpr unsigned char cross = 15;            // ┼
constexpr unsigned char horizontal = 18;       // ─
constexpr unsigned char teeRight = 21;         // ├
constexpr unsigned char teeLeft = 22;          // ┤
constexpr unsigned char teeUp = 23;            // ┴
constexpr unsigned char teeDown = 24;          // ┬
constexpr unsigned char vertical = 25;         // │

struct Range {
    char32_t first, last;
    unsigned char glyph;
};

// U+2500 to U+257F: light, heavy, double, dashed and rounded pieces all drawn as the light piece of
// the same shape; half lines as the whole line; the diagonals as their ASCII look-alikes.
constexpr Range boxDrawing[] = {
    {0x2500, 0x2501, horizontal},     {0x2502, 0x2503, vertical},      {0x2504, 0x2505, horizontal},
    {0x2506, 0x2507, vertical},       {0x2508, 0x2509, horizontal},    {0x250A, 0x250B, vertical},
    {0x250C, 0x250F, cornerDownRight}, {0x2510, 0x2513, cornerDownLeft}, {0x2514, 0x2517, cornerUpRight},
    {0x2518, 0x251B, cornerUpLeft},   {0x251C, 0x2523, teeRight},      {0x2524, 0x252B, teeLeft},
    {0x252C, 0x2533, teeDown},        {0x2534, 0x253B, teeUp},         {0x253C, 0x254B, cross},
    {0x254C, 0x254D, horizontal},     {0x254E, 0x254F, vertical},      {0x2550, 0x2550, horizontal},
    {0x2551, 0x2551, vertical},       {0x2552, 0x2554, cornerDownRight}, {0x2555, 0x2557, cornerDownLeft},
    {0x2558, 0x255A, cornerUpRight},  {0x255B, 0x255D, cornerUpLeft},  {0x255E, 0x2560, teeRight},
    {0x2561, 0x2563, teeLeft},        {0x2564, 0x2566, teeDown},       {0x2567, 0x2569, teeUp},
    {0x256A, 0x256C, cross},          {0x256D, 0x256D, cornerDownRight}, {0x256E, 0x256E, cornerDownLeft},
    {0x256F, 0x256F, cornerUpLeft},   {0x2570, 0x2570, cornerUpRight}, {0x2571, 0x2571, '/'},
    {0x2572, 0x2572, '\\'},           {0x2573, 0x2573, 'X'},           {0x2574, 0x2574, horizontal},
    {0x2575, 0x2575, vertical},       {0x2576, 0x2576, horizontal},    {0x2577, 0x2577, vertical},
    {0x2578, 0x2578, horizontal},     {0x2579, 0x2579, vertical},      {0x257A, 0x257A, horizontal},
    {0x257B, 0x257B, vertical},       {0x257C, 0x257C, horizontal},    {0x257D, 0x257D, vertical},
    {0x257E, 0x257E, horizontal},     {0x257F, 0x257F, vertical},
};

// The other symbols of the console's DEC graphics map, as code points.
constexpr Range decSymbols[] = {
    {0x03C0, 0x03C0, 28},   // π
    {0x2190, 0x2190, '<'},  // ← (no glyph in the font: the look-alike curses uses)
    {0x2191, 0x2191, '^'},  // ↑
    {0x2192, 0x2192, '>'},  // →
    {0x2193, 0x2193, 'v'},  // ↓
    {0x2260, 0x2260, 29},   // ≠
    {0x2264, 0x2264, 26},   // ≤
    {0x2265, 0x2265, 27},   // ≥
    {0x23BA, 0x23BA, 16},   // ⎺ scan line 1
    {0x23BB, 0x23BB, 17},   // ⎻ scan line 3
    {0x23BC, 0x23BC, 19},   // ⎼ scan line 7
    {0x23BD, 0x23BD, 20},   // ⎽ scan line 9
    {0x2409, 0x2409, 3},    // ␉
    {0x240A, 0x240A, 6},    // ␊
    {0x240B, 0x240B, 10},   // ␋
    {0x240C, 0x240C, 4},    // ␌
    {0x240D, 0x240D, 5},    // ␍
    {0x2424, 0x2424, 9},    // ␤
    {0x2588, 0x2588, '#'},  // █
    {0x2592, 0x2592, 2},    // ▒
    {0x25C6, 0x25C6, 1},    // ◆
};

// The console's double-width ranges.
constexpr Range doubleWidth[] = {
    {0x1100, 0x115F, 0},   {0x2329, 0x232A, 0},   {0x2E80, 0x303E, 0},   {0x3041, 0x33FF, 0},
    {0x3400, 0x4DBF, 0},   {0x4E00, 0x9FFF, 0},   {0xA000, 0xA4CF, 0},   {0xAC00, 0xD7A3, 0},
    {0xF900, 0xFAFF, 0},   {0xFE10, 0xFE19, 0},   {0xFE30, 0xFE6F, 0},   {0xFF00, 0xFF60, 0},
    {0xFFE0, 0xFFE6, 0},   {0x20000, 0x2FFFD, 0}, {0x30000, 0x3FFFD, 0},
};

template <std::size_t Count>
const Range* rangeHolding(const Range (&ranges)[Count], char32_t codePoint) {
    for (const Range& range : ranges)
        if (codePoint >= range.first && codePoint <= range.last) return &range;
    return nullptr;
}

}  // namespace

unsigned char decGraphicsGlyph(unsigned char byte) {
    if (byte >= '`' && byte <= '~') return static_cast<unsigned char>(byte - '`' + 1);
    switch (byte) {
        case '_': return 0xA0;  // blank
        case '+': return '>';   // arrows and the block, as in decSymbols
        case ',': return '<';
        case '-': return '^';
        case '.': return 'v';
        case '0': return '#';
        default: return byte;
    }
}

int glyphOfCodePoint(char32_t codePoint) {
    const bool boxPiece = codePoint >= boxDrawing[0].first && codePoint <= std::end(boxDrawing)[-1].last;
    if (const Range* piece = boxPiece ? rangeHolding(boxDrawing, codePoint) : nullptr) return piece->glyph;
    if (const Range* symbol = rangeHolding(decSymbols, codePoint)) return symbol->glyph;
    // Zero-width spaces and joiners, and the byte-order mark.
    if ((codePoint >= 0x200B && codePoint <= 0x200F) || codePoint == 0xFEFF) return noGlyph;
    return replacementGlyph;
}

bool isDoubleWidth(char32_t codePoint) {
    return codePoint >= doubleWidth[0].first && rangeHolding(doubleWidth, codePoint) != nullptr;
}
