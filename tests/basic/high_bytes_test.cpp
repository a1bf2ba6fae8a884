// Every byte value drawn and parsed alike whether char is signed (x86) or unsigned (ARM).
#include <gtest/gtest.h>

#include <string>

#include "config/config.h"
#include "display/geometry.h"
#include "basic/output_interpreter.h"
#include "terminal/screen_ops.h"
#include "support/colours.h"
#include "support/test_env.h"

namespace {


// True when cell (row, column) of the text layer shows glyph code of the terminal font in white on black.
bool layerCellShows(int row, int column, int code) {
    for (int i = 0; i < charHeight; ++i)
        for (int j = 0; j < charWidth; ++j) {
            const bool set = fontTable[code * charHeight + i] & (0x80 >> j);
            if (layerPixel(column * charWidth + j, row * charHeight + i) != (set ? white : black)) return false;
        }
    return true;
}

bool isControl(int b) { return b == 7 || b == 8 || b == 9 || b == 10 || b == 13 || b == 27 || b == 127; }

std::string configWithTermSize(const std::string& termSize) {
    return "[GENERAL]\nvkeyboard=false\nterm_size=" + termSize + "\n[COLORS]\nbgcolor=0\nfgcolor=65535\n";
}

void feed(const std::string& bytes) { interpretOutput(term(), bytes.data(), bytes.size()); }

class GlyphBytes : public ::testing::TestWithParam<const char*> {};

TEST_P(GlyphBytes, EveryByteButTheControlsDrawsItsOwnGlyph) {
    setUpTerminal(configWithTermSize(GetParam()));
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        if (!isControl(b)) bytes += static_cast<char>(b);
    feed(bytes);
    ASSERT_EQ(term().cursorPos(), static_cast<int>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int code = static_cast<unsigned char>(bytes[i]);
        EXPECT_TRUE(layerCellShows(static_cast<int>(i) / columns, static_cast<int>(i) % columns, code))
            << "byte " << code;
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, GlyphBytes, ::testing::Values("1", "2"),
                         [](const auto& info) { return std::string(info.param[0] == '2' ? "Font4x6" : "Font6x10"); });

TEST(SequenceBytes, AHighByteEndsAnOpenSequenceInEveryStateUnseen) {
    for (const char* opening : {"\033", "\033[", "\033[3", "\033[3;", "\033[?", "\033[?2"}) {
        SCOPED_TRACE(opening + 1);
        setUpTerminal(configWithTermSize("1"));
        std::string bytes;
        for (int b = 128; b < 256; ++b) bytes += opening + std::string(1, static_cast<char>(b)) + "x";
        feed(bytes);
        EXPECT_FALSE(term().basic.inEscape);
        EXPECT_EQ(term().cursorPos(), 128) << "only the x after each sequence moves the cursor";
        EXPECT_EQ(textInRow(0, 0, 53, white, black), std::string(53, 'x'));
        EXPECT_EQ(term().fgColor, white);
        EXPECT_EQ(term().bgColor, black);
    }
}

TEST(SequenceBytes, AHighByteAmongDigitsAddsNothingToTheParameter) {
    // ESC [ 1 <b> ends at the high byte, so the 2 ; 3 H after it is text, not a move to row 2.
    setUpTerminal(configWithTermSize("1"));
    for (int b = 128; b < 256; ++b) {
        feed("\033[H\033[1" + std::string(1, static_cast<char>(b)) + "2;3H");
        EXPECT_EQ(term().cursorPos(), 4) << "byte " << b;
        EXPECT_EQ(textInRow(0, 0, 4, white, black), "2;3H") << "byte " << b;
    }
}

}  // namespace
