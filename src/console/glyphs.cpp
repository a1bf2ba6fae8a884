// The console's map of the DEC special graphics set to code points.
#include "console/glyphs.h"

namespace {

// '`' to '~'.
constexpr char32_t lineDrawing[31] = {
    0x25C6, 0x2592, 0x2409, 0x240C, 0x240D, 0x240A, 0x00B0, 0x00B1, 0x2424, 0x240B, 0x2518,
    0x2510, 0x250C, 0x2514, 0x253C, 0x23BA, 0x23BB, 0x2500, 0x23BC, 0x23BD, 0x251C, 0x2524,
    0x2534, 0x252C, 0x2502, 0x2264, 0x2265, 0x03C0, 0x2260, 0x00A3, 0x00B7};

}  // namespace

char32_t decGraphicsCode(unsigned char byte) {
    // The bounds keep the index within the table's 31 entries: 'q' (0x71) less '`' (0x60) reads
    // entry 17, 0x2500, and '~' reads entry 30, the last.
    if (byte >= '`' && byte <= '~') return lineDrawing[byte - '`'];
    switch (byte) {
        case '_': return 0x00A0;  // blank
        case '+': return 0x2192;  // →
        case ',': return 0x2190;  // ←
        case '-': return 0x2191;  // ↑
        case '.': return 0x2193;  // ↓
        case '0': return 0x2588;  // █
        // Capitals, digits other than '0' and the space come back unchanged, so ordinary text
        // stays readable in this set.
        default: return byte;
    }
}
