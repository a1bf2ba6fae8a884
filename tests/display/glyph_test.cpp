// Glyph drawing at pixel level in both fonts, the cursor bar, and composing without a full picture.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "config/config.h"
#include "display/geometry.h"
#include "display/cursor_bar.h"
#include "display/damage.h"
#include "display/fonts.h"
#include "display/glyph.h"
#include "basic/output_interpreter.h"
#include "terminal/screen_ops.h"
#include "display/surfaces.h"
#include "support/colours.h"
#include "support/test_env.h"

namespace {


// Draws glyphs with drawGlyph and checks pixels in two places: in the text layer straight after
// the draw, and on the screen once flushDisplay has composed it. The parameterised font tests take
// cell size and bitmaps from one Font entry, so the font table itself supplies the expected
// pixels. Many tests fill a surface with grey first, which makes untouched pixels recognisable.
// The later ones feed escape sequences to the interpreter and check what erasing and scrolling
// leave behind.
const char* const config6x10 =
    "[GENERAL]\nvkeyboard=false\n[COLORS]\nbgcolor=0\nfgcolor=65535\ncursorcolor=2016\n";
const char* const config4x6 =
    "[GENERAL]\nvkeyboard=false\nterm_size=2\n[COLORS]\nbgcolor=0\nfgcolor=65535\ncursorcolor=2016\n";

// A glyph takes height bytes of the table, one per pixel row, so glyph c starts at c * height. The
// leftmost pixel is the top bit; a row uses the bits in 0xFC with 6x10 and those in 0xF0 with 4x6.
struct Font {
    const char* name;
    const char* config;
    const unsigned char* table;
    int width;
    int height;
};
const Font fonts[] = {{"font6x10", config6x10, font6x10, 6, 10}, {"font4x6", config4x6, font4x6, 4, 6}};

class EachFont : public ::testing::TestWithParam<Font> {
protected:
    void SetUp() override { setUpTerminal(GetParam().config); }

    void draw(int row, int column, int code, int bg, int fg, bool reverse) {
        drawGlyph(testDisplay(), row, column, code, bg, fg, reverse);
    }

    // Every pixel of the cell against glyph `code` of the font, the set bits in `set`, the others in `clear`.
    void expectCell(uint16_t (*pixel)(int, int), int row, int column, int code, uint16_t set,
                    uint16_t clear) {
        const Font& font = GetParam();
        for (int i = 0; i < font.height; ++i)
            for (int j = 0; j < font.width; ++j) {
                // Row 1 of the 6x10 letter A is byte 65 * 10 + 1 = 651 of the table, 0x20, so only
                // j = 2 expects the set colour there.
                const bool bit = font.table[code * font.height + i] & (0x80 >> j);
                ASSERT_EQ(pixel(column * font.width + j, row * font.height + i), bit ? set : clear)
                    << "glyph " << code << " pixel " << j << "," << i;
            }
    }
};

TEST_P(EachFont, GlyphSixtyFiveIsTheLetterA) {
    const std::vector<unsigned char> expected =
        GetParam().height == 10
            ? std::vector<unsigned char>{0x00, 0x20, 0x50, 0x88, 0x88, 0xF8, 0x88, 0x88, 0x00, 0x00}
            : std::vector<unsigned char>{0x40, 0xA0, 0xE0, 0xA0, 0xA0, 0x00};
    const unsigned char* glyph = GetParam().table + 65 * GetParam().height;
    EXPECT_EQ(std::vector<unsigned char>(glyph, glyph + GetParam().height), expected);
}

TEST_P(EachFont, BlankGlyphsAreBlank) {
    const Font& font = GetParam();
    std::vector<int> blank = {32, 127};
    if (font.height == 10)
        for (int code = 128; code <= 160; ++code) blank.push_back(code);
    for (int code : blank)
        for (int i = 0; i < font.height; ++i)
            EXPECT_EQ(font.table[code * font.height + i], 0) << "glyph " << code;
}

TEST_P(EachFont, GlyphWritesEveryPixelOfItsCellAndComposesIt) {
    // Grey is neither colour of the glyph, so a clear bit that was skipped instead of painted blue
    // would show.
    SDL_FillRect(surfaces().textLayer, nullptr, grey);
    draw(2, 3, 'A', blue, red, false);
    expectCell(layerPixel, 2, 3, 'A', red, blue);
    flushDisplay(testDisplay());
    expectCell(screenPixel, 2, 3, 'A', red, blue);
    // Neighbouring cells are not touched.
    const Font& font = GetParam();
    EXPECT_TRUE(layerAreaIs(4 * font.width, 2 * font.height, font.width, font.height, grey));
    EXPECT_TRUE(layerAreaIs(3 * font.width, 3 * font.height, font.width, font.height, grey));
}

TEST_P(EachFont, CodeIsTakenAsAnUnsignedByte) {
    // As a signed char 0xE9 is -23, which would index before the table if used as it is. Its low
    // byte is 233; 0x141 likewise comes down to 0x41, the letter A.
    draw(1, 1, static_cast<signed char>(0xE9), black, white, false);
    expectCell(layerPixel, 1, 1, 233, white, black);
    draw(1, 2, 0x100 + 'A', black, white, false);
    expectCell(layerPixel, 1, 2, 'A', white, black);
}

TEST_P(EachFont, ReverseSwapsTheColours) {
    draw(0, 0, 'A', blue, red, true);
    expectCell(layerPixel, 0, 0, 'A', blue, red);
    draw(0, 1, ' ', blue, red, true);
    EXPECT_TRUE(layerAreaIs(GetParam().width, 0, GetParam().width, GetParam().height, red));
}

TEST_P(EachFont, OnlyTheTopCharWidthBitsAreDrawn) {
    const Font& font = GetParam();
    // Eight set bits per row: without a limit at the cell width, two pixels would spill into the
    // next cell with 6x10 and four with 4x6.
    std::vector<unsigned char> allSet(256 * font.height, 0xFF);
    SDL_FillRect(surfaces().textLayer, nullptr, grey);
    testDisplay().geometry.fontTable = allSet.data();
    draw(0, 0, 'A', black, white, false);
    // The display holds a bare pointer into allSet, which dies with this test, so the font's own
    // table goes back before anything else can draw.
    testDisplay().geometry.fontTable = font.table;
    EXPECT_TRUE(layerAreaIs(0, 0, font.width, font.height, white));
    EXPECT_TRUE(layerAreaIs(font.width, 0, font.width, font.height, grey));
}

TEST_P(EachFont, ForegroundInTheColourKeyLetsThePictureShowThroughTheStrokes) {
    // The extra line lands in [COLORS], the section the config ends with. The picture covers the
    // whole 320 x 240 screen, so the black strokes must come out green while the red background
    // stays opaque.
    setUpTerminal(std::string(GetParam().config) + "background=" + writePictureFile(320, 240, green) + "\n");
    draw(1, 1, 'A', red, black, false);
    flushDisplay(testDisplay());
    expectCell(screenPixel, 1, 1, 'A', green, red);
}

TEST_P(EachFont, GlyphOutsideTheLayerWritesNothing) {
    const Font& font = GetParam();
    SDL_FillRect(surfaces().textLayer, nullptr, grey);
    draw(cellGeometry().rows, 0, 'A', black, white, false);
    draw(-1, 0, 'A', black, white, false);
    draw(0, -1, 'A', black, white, false);
    EXPECT_TRUE(layerAreaIs(0, 0, 320, cellGeometry().textAreaHeight, grey));
    // A cell that only partly lies in the layer is clipped at its edge.
    draw(0, 320 / font.width, ' ', black, red, true);
    const int left = 320 / font.width * font.width;
    if (left < 320) {
        EXPECT_TRUE(layerAreaIs(left, 0, 320 - left, font.height, red));
        EXPECT_TRUE(layerAreaIs(0, 0, left, cellGeometry().textAreaHeight, grey));
    }
}

TEST_P(EachFont, CursorBarLiesOnTheBottomPixelRowOfTheCell) {
    const Font& font = GetParam();
    SDL_FillRect(surfaces().screenSurface, nullptr, grey);
    // Positions count cells row by row: row 3, column 5 is 3 * 53 + 5 = 164 with 6x10.
    term().setCursorPos(3 * cellGeometry().columns + 5);
    showCursorBar(testDisplay(), drawnTerminal(testDisplay()));
    flushDisplay(testDisplay());
    const int barY = 4 * font.height - 1;  // 6r + 5 with the 4x6 font, 10r + 9 with 6x10
    EXPECT_TRUE(screenAreaIs(5 * font.width, barY, font.width, 1, green));
    EXPECT_TRUE(screenAreaIs(0, barY, 5 * font.width, 1, grey));
    EXPECT_TRUE(screenAreaIs(6 * font.width, barY, 320 - 6 * font.width, 1, grey));
    EXPECT_TRUE(screenAreaIs(0, barY - 1, 320, 1, grey));
    EXPECT_TRUE(screenAreaIs(0, barY + 1, 320, 1, grey));
    EXPECT_EQ(testDisplay().cursorBar.shownAt, term().cursorPos());
}

INSTANTIATE_TEST_SUITE_P(Fonts, EachFont, ::testing::ValuesIn(fonts),
                         [](const auto& info) { return std::string(info.param.name); });

class CursorBar : public ::testing::Test {
protected:
    void SetUp() override { setUpTerminal(config6x10); }
};

TEST_F(CursorBar, SecondShowWithoutAMoveDrawsNothing) {
    term().setCursorPos(60);
    showCursorBar(testDisplay(), drawnTerminal(testDisplay()));
    flushDisplay(testDisplay());
    // Wiping the screen behind the display's back makes a redraw visible: a second show that
    // marked damage would bring layer pixels or the bar back over the grey.
    SDL_FillRect(surfaces().screenSurface, nullptr, grey);
    showCursorBar(testDisplay(), drawnTerminal(testDisplay()));
    flushDisplay(testDisplay());
    EXPECT_TRUE(screenAreaIs(0, 0, 320, 240, grey));
}

TEST_F(CursorBar, HideWithoutABarChangesNothing) {
    SDL_FillRect(surfaces().screenSurface, nullptr, grey);
    hideCursorBar(testDisplay(), drawnTerminal(testDisplay()));
    flushDisplay(testDisplay());
    EXPECT_TRUE(screenAreaIs(0, 0, 320, 240, grey));
    EXPECT_EQ(testDisplay().cursorBar.shownAt, -1);
}

TEST_F(CursorBar, HideGivesTheBarRowBackToTheLayerAndMovingRedrawsIt) {
    term().setCursorPos(60);  // row 1, column 7
    // Red on red gives the cell a known solid colour in the layer. The bar's row is restored from
    // there when the bar is hidden.
    drawGlyph(testDisplay(), 1, 7, ' ', red, red, false);
    showCursorBar(testDisplay(), drawnTerminal(testDisplay()));
    flushDisplay(testDisplay());
    EXPECT_TRUE(screenAreaIs(42, 19, 6, 1, green));
    hideCursorBar(testDisplay(), drawnTerminal(testDisplay()));
    flushDisplay(testDisplay());
    EXPECT_TRUE(screenAreaIs(42, 19, 6, 1, red));
    EXPECT_EQ(testDisplay().cursorBar.shownAt, -1);

    showCursorBar(testDisplay(), drawnTerminal(testDisplay()));
    term().setCursorPos(61);
    // No hide comes in between: this show must itself clear the bar at 60 before drawing the one
    // at 61, six pixels to the right.
    showCursorBar(testDisplay(), drawnTerminal(testDisplay()));
    flushDisplay(testDisplay());
    EXPECT_TRUE(screenAreaIs(42, 19, 6, 1, red));
    EXPECT_TRUE(screenAreaIs(48, 19, 6, 1, green));
}

// Without a picture, or beyond a small one, the screen must follow the layer where it is transparent.
class ComposingWithoutFullPicture : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        std::string config = "[GENERAL]\nvkeyboard=false\n[COLORS]\nbgcolor=2113\nfgcolor=65535\n";
        if (GetParam()) config += "background=" + writePictureFile(60, 40, blue) + "\n";
        setUpTerminal(config);
    }
};

TEST_P(ComposingWithoutFullPicture, ErasedTextLeavesTheBackgroundColour) {
    const uint16_t background = 2113;
    const std::string text = "\033[8;1Hhello, text well past the corner of the picture";
    shownBasic().interpret(term(), text.data(), text.size());
    flushDisplay(testDisplay());
    // Proves the text reached the screen; otherwise the check after erasing would pass on a row
    // that was never drawn.
    EXPECT_FALSE(screenAreaIs(0, 70, 318, 10, background));
    const std::string erase = "\033[8;1H\033[K";
    shownBasic().interpret(term(), erase.data(), erase.size());
    // The cursor stands in the row being checked, and a bar there would count as leftover text.
    hideCursorBar(testDisplay(), drawnTerminal(testDisplay()));
    flushDisplay(testDisplay());
    EXPECT_TRUE(screenAreaIs(0, 70, 318, 10, background));  // 318 and 319 belong to no cell
}

TEST_P(ComposingWithoutFullPicture, ScrolledAwayTextLeavesTheBackgroundColour) {
    const uint16_t background = 2113;
    const std::string text = "\033[8;1Hhello there, text well past the corner of the picture\033[23;1H";
    shownBasic().interpret(term(), text.data(), text.size());
    // One feed per row: those not needed to take the cursor from row 23 to the last row scroll the
    // screen, enough to push row 8 off the top.
    const std::string lineFeeds(cellGeometry().rows, '\n');
    shownBasic().interpret(term(), lineFeeds.data(), lineFeeds.size());
    hideCursorBar(testDisplay(), drawnTerminal(testDisplay()));
    flushDisplay(testDisplay());
    const int top = GetParam() ? 40 : 0;  // the picture keeps its top-left corner
    EXPECT_TRUE(screenAreaIs(0, top, 320, cellGeometry().textAreaHeight - top, background));
    EXPECT_TRUE(screenAreaIs(60, 0, 260, cellGeometry().textAreaHeight, background));
    if (GetParam()) {
        EXPECT_TRUE(screenAreaIs(0, 0, 60, 40, blue));
    }
}

INSTANTIATE_TEST_SUITE_P(Picture, ComposingWithoutFullPicture, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Small" : "None"; });

TEST(Scrolling, LeavesTheKeyboardRowsOfTheScreenAlone) {
    setUpTerminal("[COLORS]\nbgcolor=0\nfgcolor=65535\nbackground=" + writePictureFile(320, 240, blue) +
                  "\n");
    // 200 pixels are 20 rows, so the text below is on the last row and its line feed must scroll.
    ASSERT_EQ(cellGeometry().textAreaHeight, 200);
    SDL_Rect keyboardRows{0, 210, 320, 30};
    SDL_FillRect(surfaces().screenSurface, &keyboardRows, red);
    const std::string text = "\033[20;1Hlast row\n";
    shownBasic().interpret(term(), text.data(), text.size());
    flushDisplay(testDisplay());
    EXPECT_TRUE(screenAreaIs(0, 210, 320, 30, red));
    // The l of the text moved from row 19 to row 18, so a scroll did take place while the keyboard
    // rows stayed red.
    EXPECT_EQ(glyphInCell(18, 0, 65535, 0), 'l');
}

}  // namespace
