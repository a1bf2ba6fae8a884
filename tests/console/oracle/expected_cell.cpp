// The mapping from the oracle's cells to the emulation's pixels.
#include "expected_cell.h"

#include <cstdio>
#include <vector>

#include "config/config.h"
#include "display/geometry.h"
#include "display/glyph.h"
#include "display/renderer.h"
#include "support/colours.h"
#include "support/test_env.h"

namespace {

constexpr uint32_t wideCharacterTail = 0xFFFFFFFF;  // libvterm's second cell of a double-width character

// The console's palette in RGB565, entry by entry; the oracle's is set to the same colours in 8 bits.
constexpr int sixteenColours[16] = {black,     consoleRed,   consoleGreen, consoleBrown, consoleBlue,   consoleMagenta,
                                    consoleCyan, lightGrey,  darkGrey,     brightRed,    brightGreen,   brightYellow,
                                    brightBlue,  brightMagenta, brightCyan, white};

constexpr int configuredColour = -1;

// The palette entry of an oracle colour, or configuredColour for a default one.
int entryOf(const VtermOracle& oracle, const VTermColor& colour, bool isDefault) {
    if (isDefault) return configuredColour;
    int red, green, blue;
    oracle.toRgb(colour, red, green, blue);
    return paletteEntryOf(red, green, blue);
}

// The bright twin the console draws a bold foreground in, or -1 where the colour has none: a bright one,
// or a configured colour that is none of the palette's normal ones.
int brightTwin(int entry, int rgb565) {
    if (entry != configuredColour) return entry < 8 ? entry + 8 : -1;
    for (int k = 0; k < 8; ++k)
        if (sixteenColours[k] == rgb565) return k + 8;
    return -1;
}

uint16_t layerAt(int row, int column, int i, int j) {
    return layerPixel(column * cellGeometry().charWidth + j, row * cellGeometry().charHeight + i);
}

// The set pixels of pixel row i of the look's glyph, bit 7 leftmost.
unsigned glyphRow(const CellLook& look, int i) {
    const unsigned cellMask = (0xFFu << (8 - cellGeometry().charWidth)) & 0xFFu;
    if (look.underline && i == cellGeometry().charHeight - 1) return cellMask;
    unsigned bits = glyphRowsOf(cellGeometry(), static_cast<char32_t>(look.glyph))[i];
    if (look.bold) bits = boldPixelRow(cellGeometry(), bits);
    return bits & cellMask;
}

}  // namespace

const int consolePaletteRgb[16][3] = {
    {0x00, 0x00, 0x00}, {0xAA, 0x00, 0x00}, {0x00, 0xAA, 0x00}, {0xAA, 0x55, 0x00}, {0x00, 0x00, 0xAA}, {0xAA, 0x00, 0xAA},
    {0x00, 0xAA, 0xAA}, {0xAA, 0xAA, 0xAA}, {0x55, 0x55, 0x55}, {0xFF, 0x55, 0x55}, {0x55, 0xFF, 0x55}, {0xFF, 0xFF, 0x55},
    {0x55, 0x55, 0xFF}, {0xFF, 0x55, 0xFF}, {0x55, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}};

int glyphForCodePoint(uint32_t codePoint) {
    if (codePoint == 0 || codePoint == wideCharacterTail) return ' ';
    // DEC graphics 'y' and 'z': libvterm gives the slanted U+2A7D and U+2A7E, the console's map (which
    // holds here) the plain less-or-equal and greater-or-equal signs.
    if (codePoint == 0x2A7D) return 0x2264;
    if (codePoint == 0x2A7E) return 0x2265;
    return static_cast<int>(codePoint);
}

int paletteEntryOf(int red, int green, int blue) {
    for (int k = 0; k < 16; ++k)
        if (consolePaletteRgb[k][0] == red && consolePaletteRgb[k][1] == green && consolePaletteRgb[k][2] == blue)
            return k;
    return -2;
}

CellLook expectedLook(const VtermOracle& oracle, int row, int column, int defaultForeground,
                      int defaultBackground) {
    const OracleCell cell = oracle.cell(row, column);
    // The second cell of a wide character: the console writes a blank in the character's own colours;
    // libvterm leaves that cell's colours as they were, so the first cell's are taken.
    if (cell.codePoint == wideCharacterTail && column > 0) {
        CellLook look = expectedLook(oracle, row, column - 1, defaultForeground, defaultBackground);
        look.glyph = ' ';
        return look;
    }
    int foregroundEntry = entryOf(oracle, cell.foreground, VTERM_COLOR_IS_DEFAULT_FG(&cell.foreground));
    int backgroundEntry = entryOf(oracle, cell.background, VTERM_COLOR_IS_DEFAULT_BG(&cell.background));
    if (foregroundEntry == -2 || backgroundEntry == -2)
        return CellLook{-1, -1, -1, false, false};  // a colour outside the palette: no cell shows it
    // libvterm brightens a bold foreground when the colour is set; the console keeps the colour and
    // brightens the foreground it draws, after reverse video has swapped the two.
    if (cell.bold && foregroundEntry >= 8) foregroundEntry -= 8;
    auto rgb565 = [](int entry, int configured) { return entry == configuredColour ? configured : sixteenColours[entry]; };
    int foreground = rgb565(foregroundEntry, defaultForeground);
    int background = rgb565(backgroundEntry, defaultBackground);
    // A cell erased, scrolled in or opened by an insertion holds no code point. The console fills such
    // cells with its erase character, which has the colours but neither reverse video nor underline;
    // libvterm keeps its whole pen there.
    const bool erased = cell.codePoint == 0;
    if (erased) return CellLook{' ', foreground, background, false, false};
    if (cell.reverse) {
        std::swap(foreground, background);
        std::swap(foregroundEntry, backgroundEntry);
    }
    bool widened = false;
    if (cell.bold) {
        const int twin = brightTwin(foregroundEntry, foreground);
        if (twin >= 0)
            foreground = sixteenColours[twin];
        else
            widened = true;
    }
    return CellLook{glyphForCodePoint(cell.codePoint), foreground, background, widened, cell.underline};
}

bool layerCellShows(int row, int column, const CellLook& look) {
    if (look.glyph < 0) return false;
    for (int i = 0; i < cellGeometry().charHeight; ++i) {
        const unsigned bits = glyphRow(look, i);
        for (int j = 0; j < cellGeometry().charWidth; ++j) {
            const int expected = bits & (0x80u >> j) ? look.foreground : look.background;
            if (layerAt(row, column, i, j) != expected) return false;
        }
    }
    return true;
}

CellLook readLayerCell(int row, int column) {
    std::vector<int> colours;
    for (int i = 0; i < cellGeometry().charHeight; ++i)
        for (int j = 0; j < cellGeometry().charWidth; ++j) {
            const int pixel = layerAt(row, column, i, j);
            bool known = false;
            for (int colour : colours) known = known || colour == pixel;
            if (!known) colours.push_back(pixel);
        }
    if (colours.size() == 1) return CellLook{' ', colours[0], colours[0], false, false};
    if (colours.size() == 2) {
        for (int order = 0; order < 2; ++order)
            for (int style = 0; style < 4; ++style)
                for (int glyph = 32; glyph < 256 + 32; ++glyph) {
                    // Printable ASCII first, so a look-alike elsewhere in the font is not preferred.
                    const CellLook look{glyph % 256, colours[order], colours[1 - order], (style & 1) != 0,
                                        (style & 2) != 0};
                    if (layerCellShows(row, column, look)) return look;
                }
    }
    return CellLook{-1, colours[0], colours.size() > 1 ? colours[1] : colours[0], false, false};
}

char dumpCharacter(int glyph) {
    if (glyph < 0) return '#';
    if (glyph >= 32 && glyph < 127) return static_cast<char>(glyph);
    if (glyph >= 1 && glyph <= 31) return static_cast<char>(glyph + 0x5F);
    bool blank = true;
    const unsigned char* rows = glyphRowsOf(cellGeometry(), static_cast<char32_t>(glyph));
    for (int i = 0; i < cellGeometry().charHeight; ++i) blank = blank && rows[i] == 0;
    return blank ? ' ' : '.';
}

std::string describe(const CellLook& look) {
    char text[96];
    std::snprintf(text, sizeof text, "glyph '%c' (%d) %04X on %04X%s%s", dumpCharacter(look.glyph), look.glyph,
                  look.foreground, look.background, look.bold ? ", bold" : "", look.underline ? ", underlined" : "");
    return text;
}
