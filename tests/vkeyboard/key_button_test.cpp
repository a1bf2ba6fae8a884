// Key drawing at pixel level: labels plain and highlighted, colours, high glyphs and the display's edge.
#include <gtest/gtest.h>

#include "display/damage.h"
#include "display/fonts.h"
#include "display/surfaces.h"
#include "keyboard_checks.h"
#include "support/colours.h"
#include "support/test_env.h"
#include "vkeyboard/key_button.h"
#include "vkeyboard/key_font.h"

namespace {

// The tests draw KeyButton objects onto the screen surface and read the pixels back with
// screenCellShows and screenAreaIs. The fixture gives each test a fresh black screen. Where black
// itself is expected, or where cells must stay untouched, the test first fills the screen with
// this marker colour, because on the black start a missing or stray black drawing would not show.
constexpr uint16_t marker = 0xF81F;

class KeyDrawing : public ::testing::Test {
protected:
    // The small terminal font is chosen on purpose: the pixel positions below hold only if keys
    // keep 6x10 cells whatever the terminal size is.
    void SetUp() override { setUpKeyboardTest("[GENERAL]\nvkeyboard=true\nterm_size=2\n"); }
};

TEST_F(KeyDrawing, KeyFontIsTheSixByTenTerminalFontEvenWithTheSmallTerminalFont) {
    EXPECT_EQ(keyFont, font6x10);
}

TEST_F(KeyDrawing, ShfIsBlackOnWhiteAndWhiteOnBlackHighlighted) {
    // The last two arguments are the background and the foreground. 16777215 is 0xFFFFFF, whose
    // low 16 bits are white. Row 21 starts at pixel 210, and three letters cover 18 pixels.
    KeyButton key(testDisplay(), 21, 0, KeyLabels("", "SHF"), 16777215, 0);
    EXPECT_TRUE(screenAreaIs(0, 210, 18, 10, black)) << "the constructor draws nothing";
    key.drawPlain();
    EXPECT_TRUE(screenCellShows(21, 0, 'S', black, white));
    EXPECT_TRUE(screenCellShows(21, 1, 'H', black, white));
    EXPECT_TRUE(screenCellShows(21, 2, 'F', black, white));
    EXPECT_TRUE(screenAreaIs(18, 210, 6, 10, black)) << "nothing beyond the label";
    key.drawHighlighted();
    EXPECT_TRUE(screenCellShows(21, 0, 'S', white, black));
    EXPECT_TRUE(screenCellShows(21, 1, 'H', white, black));
    EXPECT_TRUE(screenCellShows(21, 2, 'F', white, black));
}

TEST_F(KeyDrawing, ADrawnLabelReachesTheDisplayAtTheNextFlushInOneUpdate) {
    KeyButton key(testDisplay(), 22, 4, KeyLabels("", "ab"), 16777215, 0);
    // This flush uses up the changes left by the setup, so the rectangle counted later can come
    // only from the key.
    flushDisplay(testDisplay());
    key.drawPlain();
    EXPECT_TRUE(displayNeedsFlush(testDisplay()));
    flushDisplay(testDisplay());
    int count = 0;
    const SDL_Rect* rects = lastFlushRects(testDisplay(), count);
    ASSERT_EQ(count, 1);
    // Column 4 * 6 gives x 24, row 22 * 10 gives y 220, and two letters of 6 pixels make one
    // rectangle 12 wide.
    EXPECT_EQ(rects[0].x, 24);
    EXPECT_EQ(rects[0].y, 220);
    EXPECT_EQ(rects[0].w, 12);
    EXPECT_EQ(rects[0].h, 10);
    EXPECT_FALSE(displayNeedsFlush(testDisplay()));
}

TEST_F(KeyDrawing, IndicatorIsBlackPlainAndSolidGreenHighlighted) {
    // A space has no set glyph bits, so its whole cell takes the background. Highlighting swaps
    // the colours, which turns the foreground 2016 (0x07E0) into a solid green block.
    KeyButton indicator(testDisplay(), 22, 3, KeyLabels("", " "), 0, 2016);
    SDL_FillRect(surfaces().screenSurface, nullptr, marker);
    indicator.drawPlain();
    EXPECT_TRUE(screenAreaIs(18, 220, 6, 10, black));
    indicator.drawHighlighted();
    EXPECT_TRUE(screenAreaIs(18, 220, 6, 10, green));
    EXPECT_TRUE(screenAreaIs(12, 220, 6, 10, marker)) << "only the key's own cell is written";
    EXPECT_TRUE(screenAreaIs(18, 210, 6, 10, marker));
}

TEST_F(KeyDrawing, ColourUsesItsLowSixteenBits) {
    // 16777215 - 65535 is 0xFF0000, so adding blue changes only the low half, and the bits above
    // it must not affect the drawing.
    KeyButton key(testDisplay(), 23, 10, KeyLabels("", "W"), 16777215 - 65535 + blue, 16777215);
    key.drawPlain();
    EXPECT_TRUE(screenCellShows(23, 10, 'W', white, blue));
}

TEST_F(KeyDrawing, SettingAColourRedrawsAHighlightedKeyPlain) {
    KeyButton key(testDisplay(), 21, 5, KeyLabels("a", "ab"), black, white);
    // The key is highlighted before each setter so that the plain look afterwards can only come
    // from the setter's own redraw.
    key.drawHighlighted();
    key.setForeColour(green);
    EXPECT_EQ(key.foreColour, green);
    EXPECT_TRUE(drawnPlain(key));
    key.drawHighlighted();
    key.setBackColour(blue);
    EXPECT_TRUE(screenCellShows(21, 5, 'a', green, blue));
    EXPECT_TRUE(screenCellShows(21, 6, 'b', green, blue));
}

TEST_F(KeyDrawing, LabelBytesOfOneHundredTwentyEightAndMoreSelectTheHighGlyphs) {
    // Each byte must index the font as 128 to 255; taken as a signed char, 0x80 would be -128 and
    // point before the first glyph.
    KeyButton key(testDisplay(), 21, 0, KeyLabels("", "\x80\xe9\xff"), black, white);
    key.drawPlain();
    EXPECT_TRUE(screenCellShows(21, 0, 0x80, white, black));
    EXPECT_TRUE(screenCellShows(21, 1, 0xe9, white, black));
    EXPECT_TRUE(screenCellShows(21, 2, 0xff, white, black));
}

TEST_F(KeyDrawing, LabelIsDrawnAsWrittenWhateverTheShiftAndCtrlLabels) {
    // The label is four characters, drawn undecoded. "SHIFT" has five, so using it by mistake
    // would also fill the cell at pixel 24, which is checked to be black.
    KeyButton key(testDisplay(), 21, 0, KeyLabels("x", "#65#", "X", "SHIFT", "#24#", "CTRL"), black, white);
    key.drawPlain();
    EXPECT_TRUE(screenCellShows(21, 0, '#', white, black));
    EXPECT_TRUE(screenCellShows(21, 1, '6', white, black));
    EXPECT_TRUE(screenCellShows(21, 2, '5', white, black));
    EXPECT_TRUE(screenCellShows(21, 3, '#', white, black));
    EXPECT_TRUE(screenAreaIs(24, 210, 6, 10, black));
}

TEST_F(KeyDrawing, ValuesAreTheLabelsStrings) {
    KeyButton six(testDisplay(), 0, 0, KeyLabels("v", "l", "sv", "sl", "cv", "cl"), 0, 0);
    EXPECT_EQ(six.value(), "v");
    EXPECT_EQ(six.shiftValue(), "sv");
    EXPECT_EQ(six.ctrlValue(), "cv");
    // With two arguments, the shift and ctrl entries repeat the plain value and label.
    KeyLabels two("v", "l");
    EXPECT_EQ(two.shiftValue, "v");
    EXPECT_EQ(two.ctrlValue, "v");
    EXPECT_EQ(two.shiftLabel, "l");
    EXPECT_EQ(two.ctrlLabel, "l");
}

TEST_F(KeyDrawing, CellsOutsideTheDisplayAreNotDrawn) {
    SDL_FillRect(surfaces().screenSurface, nullptr, marker);
    // 320 / 6 leaves 53 whole columns, 0 to 52. The label is cut cell by cell: "a" and "b" fit,
    // while "c" and "d" are dropped.
    KeyButton pastTheEdge(testDisplay(), 23, 51, KeyLabels("", "abcd"), black, white);
    pastTheEdge.drawPlain();
    EXPECT_TRUE(screenCellShows(23, 51, 'a', white, black));
    EXPECT_TRUE(screenCellShows(23, 52, 'b', white, black));
    EXPECT_TRUE(screenAreaIs(318, 230, 2, 10, marker)) << "column 53 would reach past pixel 319";


    SDL_FillRect(surfaces().screenSurface, nullptr, marker);
    KeyButton belowTheDisplay(testDisplay(), 24, 0, KeyLabels("", "ab"), black, white);
    KeyButton aboveTheDisplay(testDisplay(), -1, 0, KeyLabels("", "ab"), black, white);
    KeyButton leftOfTheDisplay(testDisplay(), 0, -1, KeyLabels("", "a"), black, white);
    // Row * 10 would overflow an int here, and so would the column plus 2 for the third letter. No
    // such result may end up as a cell on the display.
    KeyButton farAway(testDisplay(), 2147483647, 2147483646, KeyLabels("", "abc"), black, white);
    belowTheDisplay.drawHighlighted();
    aboveTheDisplay.drawHighlighted();
    leftOfTheDisplay.drawHighlighted();
    farAway.drawHighlighted();
    EXPECT_TRUE(screenAreaIs(0, 0, 320, 240, marker));
}

}  // namespace
