// Glyphs drawn bold and underlined: each set pixel also sets its right neighbour inside the cell, and
// the underline is the cell's last pixel row; both fonts, with the plain rows unchanged.
#include <gtest/gtest.h>

#include "app/settings.h"
#include "display/glyph.h"
#include "display/surfaces.h"
#include "support/colours.h"
#include "support/test_env.h"

namespace {

// The pixel rows of cell (row, column) as bit masks, bit 7 leftmost, set where the pixel is fg.
std::vector<int> cellBits(int row, int column, int fg) {
    std::vector<int> bits;
    for (int i = 0; i < charHeight; ++i) {
        int mask = 0;
        for (int j = 0; j < charWidth; ++j)
            if (layerPixel(column * charWidth + j, row * charHeight + i) == fg) mask |= 0x80 >> j;
        bits.push_back(mask);
    }
    return bits;
}

void drawStyled(int row, int column, unsigned char code, GlyphStyle style) {
    drawStyledGlyphRow(row, column, &code, 1, black, white, style);
}

TEST(StyledGlyph, BoldBarIsTwoPixelsWide6x10) {
    setUpTerminal("[GENERAL]\nvkeyboard=false\n");
    drawStyled(2, 3, '|', GlyphStyle{false, true, false});
    const std::vector<int> expected = {0x00, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x00, 0x00};
    EXPECT_EQ(cellBits(2, 3, white), expected);
}

TEST(StyledGlyph, BoldStaysInsideTheCell) {
    setUpTerminal("[GENERAL]\nvkeyboard=false\n");
    drawStyled(2, 3, 18, GlyphStyle{false, true, false});  // ─ reaches the cell's last column
    EXPECT_EQ(cellBits(2, 3, white)[5], 0xFC);
    EXPECT_TRUE(layerAreaIs(4 * charWidth, 2 * charHeight, charWidth, charHeight, black));
}

TEST(StyledGlyph, UnderlineIsTheLastPixelRow) {
    setUpTerminal("[GENERAL]\nvkeyboard=false\nterm_size=2\n");
    drawStyled(0, 0, ' ', GlyphStyle{false, false, true});
    const std::vector<int> expected = {0, 0, 0, 0, 0, 0xF0};
    EXPECT_EQ(cellBits(0, 0, white), expected);
}

TEST(StyledGlyph, BoldUnderlinedReversed4x6) {
    setUpTerminal("[GENERAL]\nvkeyboard=false\nterm_size=2\n");
    const unsigned char code = 'I';
    drawStyled(1, 1, code, GlyphStyle{true, true, true});
    std::vector<int> expected;
    for (int i = 0; i < 6; ++i) {
        const int glyph = fontTable[code * 6 + i];
        expected.push_back(i == 5 ? 0xF0 : (glyph | glyph >> 1) & 0xF0);
    }
    // Reversed: the glyph's pixels take the background colour.
    EXPECT_EQ(cellBits(1, 1, black), expected);
}

TEST(StyledGlyph, PlainStyleDrawsAsDrawGlyphRow) {
    setUpTerminal("[GENERAL]\nvkeyboard=false\n");
    const unsigned char text[] = "Hello";
    drawStyledGlyphRow(3, 0, text, 5, blue, yellow, GlyphStyle{true, false, false});
    drawStyledGlyphRow(3, 0, text, 5, blue, yellow, GlyphStyle{false, false, false});
    std::vector<uint16_t> styled;
    for (int x = 0; x < 30; ++x)
        for (int y = 30; y < 40; ++y) styled.push_back(layerPixel(x, y));
    drawGlyphRow(3, 0, text, 5, blue, yellow, false);
    for (int x = 0; x < 30; ++x)
        for (int y = 30; y < 40; ++y) EXPECT_EQ(layerPixel(x, y), styled[x * 10 + (y - 30)]);
    EXPECT_EQ(textInRow(3, 0, 5, yellow, blue), "Hello");
}

TEST(StyledGlyph, ClippedAtTheLayersEdge) {
    setUpTerminal("[GENERAL]\nvkeyboard=false\n");
    const unsigned char text[] = "abcdef";
    drawStyledGlyphRow(rows - 1, columns - 3, text, 6, black, white, GlyphStyle{false, true, true});
    drawStyledGlyphRow(rows + 5, 0, text, 6, black, white, GlyphStyle{false, true, true});
    EXPECT_EQ(styledGlyphInCell(rows - 1, columns - 1, white, black, true, true), 'c');
}

}  // namespace
