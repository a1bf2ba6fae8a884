// Key bytes from 128 to 255, escaped or raw, decoded and drawn alike whether char is signed (x86) or unsigned (ARM).
#include <gtest/gtest.h>

#include <string>

#include "display/surfaces.h"
#include "keyboard_checks.h"
#include "vkeyboard/key_button.h"
#include "vkeyboard/key_escapes.h"
#include "vkeyboard/layout_loader.h"
#include "support/colours.h"
#include "support/test_env.h"

namespace {


// The escape tests run decodeKeyEscapes over byte values 1 to 255, escaped and raw, and compare
// strings. The label test draws the upper 128 bytes through KeyButton and reads each cell back
// from the screen in both colourings.
TEST(HighKeyEscapes, EveryEscapeFromOneTo255GivesItsByte) {
    for (int b = 1; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(decodeKeyEscapes("#" + std::to_string(b) + "#"), byte) << b;
        // Adding 256 leaves the low 8 bits alone, so 321 must give "A" just as 65 does, and the x
        // and y around it must survive.
        EXPECT_EQ(decodeKeyEscapes("x#" + std::to_string(b + 256) + "#y"), "x" + byte + "y") << b + 256;
    }
}

TEST(HighKeyEscapes, RawBytesOutsideEscapesPassUnchanged) {
    std::string raw;
    // '#' is left out because it would open an escape.
    for (int b = 1; b < 256; ++b)
        if (b != '#') raw += static_cast<char>(b);
    EXPECT_EQ(decodeKeyEscapes(raw), raw);
}

TEST(HighKeyLabels, EveryHighByteDrawsItsKeyFontGlyphPlainAndHighlighted) {
    setUpKeyboardTest();
    // 32 bytes a key, on the three keyboard rows, in two rounds.
    for (int first = 128; first < 256; first += 32) {
        std::string label;
        for (int b = first; b < first + 32; ++b) label += static_cast<char>(b);
        // The rows come out as 21, 22, 23 and 21 again: for 224, 96 / 32 % 3 is 0, so the last
        // label covers the first.
        const int textRow = 21 + (first - 128) / 32 % 3;
        KeyButton key(testDisplay(), textRow, 1, KeyLabels("", label), black, white);
        for (bool highlighted : {false, true}) {
            key.draw(highlighted);
            for (int i = 0; i < 32; ++i)
                EXPECT_TRUE(screenCellShows(textRow, 1 + i, static_cast<unsigned char>(first + i),
                                            highlighted ? black : white, highlighted ? white : black))
                    << "byte " << first + i << (highlighted ? " highlighted" : " plain");
        }
    }
}

}  // namespace
