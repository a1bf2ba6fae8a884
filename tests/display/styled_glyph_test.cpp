// Glyphs drawn bold and underlined: each set pixel also sets its right neighbour inside the cell (in 4x6
// inside the glyph, its gaps kept), and the underline is the cell's last pixel row; both fonts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "config/config.h"
#include "display/geometry.h"
#include "display/glyph.h"
#include "display/surfaces.h"
#include "support/colours.h"
#include "support/test_env.h"

namespace {

// The pixel rows of cell (row, column) as bit masks, bit 7 leftmost, set where the pixel is fg.
std::vector<int> cellBits(int row, int column, int fg) {
    std::vector<int> bits;
    for (int i = 0; i < cellGeometry().charHeight; ++i) {
        int mask = 0;
        for (int j = 0; j < cellGeometry().charWidth; ++j)
            if (layerPixel(column * cellGeometry().charWidth + j,
                           row * cellGeometry().charHeight + i) == fg) mask |= 0x80 >> j;
        bits.push_back(mask);
    }
    return bits;
}

void drawStyled(int row, int column, unsigned char code, GlyphStyle style) {
    drawStyledGlyphRow(testDisplay(), row, column, &code, 1, black, white, style);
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
    EXPECT_TRUE(layerAreaIs(4 * cellGeometry().charWidth, 2 * cellGeometry().charHeight, cellGeometry().charWidth,
                            cellGeometry().charHeight, black));
}

TEST(StyledGlyph, UnderlineIsTheLastPixelRow) {
    setUpTerminal("[GENERAL]\nvkeyboard=false\nterm_size=2\n");
    drawStyled(0, 0, ' ', GlyphStyle{false, false, true});
    const std::vector<int> expected = {0, 0, 0, 0, 0, 0xF0};
    EXPECT_EQ(cellBits(0, 0, white), expected);
}

TEST(StyledGlyph, BoldUnderlinedReversed4x6) {
    setUpTerminal("[GENERAL]\nvkeyboard=false\nterm_size=2\n");
    drawStyled(1, 1, 'I', GlyphStyle{true, true, true});
    // I is ### / .#. / .#. / .#. / ### over the underline: the stem widens, the bars have no room.
    const std::vector<int> expected = {0xE0, 0x60, 0x60, 0x60, 0xE0, 0xF0};
    // Reversed: the glyph's pixels take the background colour.
    EXPECT_EQ(cellBits(1, 1, black), expected);
}

// In 4x6 every letter and digit bold keeps its pixels, widens only pixels alone in their row, never
// fills a one-pixel gap between two of its pixels and never reaches the spacing column, so letters keep
// their shapes and stay apart.
TEST(StyledGlyph, Bold4x6KeepsEveryGlyphsGapsAndSpacing) {
    setUpTerminal("[GENERAL]\nvkeyboard=false\nterm_size=2\n");
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (std::size_t k = 0; k < letters.size(); ++k) {
        const unsigned char code = letters[k];
        drawStyled(0, 0, code, GlyphStyle{false, false, false});
        const std::vector<int> plain = cellBits(0, 0, white);
        drawStyled(0, 0, code, GlyphStyle{false, true, false});
        const std::vector<int> bold = cellBits(0, 0, white);
        bool gained = false;
        for (int i = 0; i < cellGeometry().charHeight; ++i) {
            SCOPED_TRACE(std::string("glyph ") + static_cast<char>(code) + ", row " + std::to_string(i));
            EXPECT_EQ(bold[i] & plain[i], plain[i]);
            const auto set = [&](int j) { return j >= 0 && j < 4 && (plain[i] & 0x80 >> j) != 0; };
            for (int j = 0; j < 4; ++j) {
                if (!(bold[i] & 0x80 >> j) || set(j)) continue;
                // A new pixel: the glyph's columns only, right of a pixel alone in its row, a gap kept.
                EXPECT_TRUE(j >= 1 && j <= 2 && set(j - 1) && !set(j - 2) && !set(j + 1)) << "column " << j;
            }
            gained = gained || bold[i] != plain[i];
        }
        if (code == 'l' || code == 'i' || code == '1') {
            EXPECT_TRUE(gained) << code;
        }
    }
}

TEST(StyledGlyph, PlainStyleDrawsAsDrawGlyphRow) {
    setUpTerminal("[GENERAL]\nvkeyboard=false\n");
    const unsigned char text[] = "Hello";
    drawStyledGlyphRow(testDisplay(), 3, 0, text, 5, blue, yellow, GlyphStyle{true, false, false});
    drawStyledGlyphRow(testDisplay(), 3, 0, text, 5, blue, yellow, GlyphStyle{false, false, false});
    std::vector<uint16_t> styled;
    for (int x = 0; x < 30; ++x)
        for (int y = 30; y < 40; ++y) styled.push_back(layerPixel(x, y));
    drawGlyphRow(testDisplay(), 3, 0, text, 5, blue, yellow, false);
    for (int x = 0; x < 30; ++x)
        for (int y = 30; y < 40; ++y) EXPECT_EQ(layerPixel(x, y), styled[x * 10 + (y - 30)]);
    EXPECT_EQ(textInRow(3, 0, 5, yellow, blue), "Hello");
}

TEST(StyledGlyph, ClippedAtTheLayersEdge) {
    setUpTerminal("[GENERAL]\nvkeyboard=false\n");
    const unsigned char text[] = "abcdef";
    drawStyledGlyphRow(testDisplay(), cellGeometry().rows - 1, cellGeometry().columns - 3, text, 6, black, white,
                       GlyphStyle{false, true, true});
    drawStyledGlyphRow(testDisplay(), cellGeometry().rows + 5, 0, text, 6, black, white, GlyphStyle{false, true, true});
    EXPECT_EQ(styledGlyphInCell(cellGeometry().rows - 1, cellGeometry().columns - 1, white, black, true, true), 'c');
}

// The pixels of count cells of row 1 from column 2 on in layer, row by row.
std::vector<Uint16> runPixels(SDL_Surface* layer, int count) {
    std::vector<Uint16> pixels;
    const int top = cellGeometry().charHeight;
    const int left = 2 * cellGeometry().charWidth;
    for (int y = top; y < top + cellGeometry().charHeight; ++y)
        for (int x = left; x < left + count * cellGeometry().charWidth; ++x) {
            Uint16 pixel;
            std::memcpy(&pixel, static_cast<const Uint8*>(layer->pixels) + y * layer->pitch + x * 2, sizeof pixel);
            pixels.push_back(pixel);
        }
    return pixels;
}

// A run's pixels do not depend on where the layer's rows lie against a 4-byte boundary (whole words are
// stored only where they are aligned: on ARMv5 a word stored unaligned is silently rotated): a layer whose
// pixels, pitch or both are two bytes off draws what SDL's own layer draws, in both fonts and each style.
TEST(StyledGlyph, RunsAreTheSameAtEveryAlignmentOfTheLayer) {
    const unsigned char text[] = {'A', 'w', 0xDB, '|', 18, 'g', ' ', '#', '@', 'Z', 0xB1};
    constexpr int count = sizeof text;
    const GlyphStyle styles[] = {{false, false, false}, {true, false, false}, {false, true, false},
                                 {false, false, true}, {true, true, true}};
    for (const char* font : {"", "term_size=2\n"}) {
        setUpTerminal(std::string("[GENERAL]\nvkeyboard=false\n") + font);
        SDL_Surface* own = surfaces().textLayer;
        ASSERT_EQ((reinterpret_cast<std::uintptr_t>(own->pixels) | static_cast<std::uintptr_t>(own->pitch)) & 3, 0u);
        for (const GlyphStyle& style : styles) {
            SDL_FillRect(own, nullptr, red);
            drawStyledGlyphRow(testDisplay(), 1, 2, text, count, black, white, style);
            const std::vector<Uint16> expected = runPixels(own, count);
            for (int pixelsOff : {0, 2})
                for (int pitchOff : {0, 2}) {
                    SCOPED_TRACE(std::string(font) + " pixels +" + std::to_string(pixelsOff) + ", pitch +" +
                                 std::to_string(pitchOff) + ", bold " + std::to_string(style.bold) +
                                 ", underline " + std::to_string(style.underline));
                    const int pitch = own->pitch + pitchOff;
                    std::vector<Uint8> buffer(static_cast<std::size_t>(pitch) * own->h + 8);
                    Uint8* base = buffer.data() + (-reinterpret_cast<std::uintptr_t>(buffer.data()) & 3) + pixelsOff;
                    SDL_Surface* shifted =
                        SDL_CreateRGBSurfaceFrom(base, own->w, own->h, 16, pitch, own->format->Rmask,
                                                 own->format->Gmask, own->format->Bmask, own->format->Amask);
                    ASSERT_NE(shifted, nullptr);
                    SDL_FillRect(shifted, nullptr, red);
                    surfaces().textLayer = shifted;
                    drawStyledGlyphRow(testDisplay(), 1, 2, text, count, black, white, style);
                    surfaces().textLayer = own;
                    EXPECT_EQ(runPixels(shifted, count), expected);
                    SDL_FreeSurface(shifted);
                }
        }
    }
}

}  // namespace
