// Every byte value drawn and parsed alike whether char is signed (x86) or unsigned (ARM).
#include <gtest/gtest.h>

#include <string>

#include "config/config.h"
#include "display/geometry.h"
#include "basic/output_interpreter.h"
#include "terminal/screen_ops.h"
#include "support/colours.h"
#include "support/screen_feed.h"
#include "support/test_env.h"

namespace {


// True when cell (row, column) of the text layer shows glyph code of the terminal font in white on black.
bool layerCellShows(int row, int column, int code) {
    for (int i = 0; i < cellGeometry().charHeight; ++i)
        for (int j = 0; j < cellGeometry().charWidth; ++j) {
            const bool set = cellGeometry().fontTable[code * cellGeometry().charHeight + i] & (0x80 >> j);
            if (layerPixel(column * cellGeometry().charWidth + j,
                           row * cellGeometry().charHeight + i) != (set ? white : black)) return false;
        }
    return true;
}

bool isControl(int b) { return b == 7 || b == 8 || b == 9 || b == 10 || b == 13 || b == 27 || b == 127; }

std::string configWithTermSize(const std::string& termSize) {
    return "[GENERAL]\nvkeyboard=false\nterm_size=" + termSize + "\n[COLORS]\nbgcolor=0\nfgcolor=65535\n";
}

void feed(const std::string& bytes) { shownBasic().interpret(term(), bytes.data(), bytes.size()); }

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
        EXPECT_TRUE(layerCellShows(static_cast<int>(i) / cellGeometry().columns,
                                   static_cast<int>(i) % cellGeometry().columns, code))
            << "byte " << code;
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, GlyphBytes, ::testing::Values("1", "2"),
                         [](const auto& info) { return std::string(info.param[0] == '2' ? "Font4x6" : "Font6x10"); });

// The model's level: a 53 x 24 screen of the 6x10 font without the keyboard, white on black.
const Geometry full6x10{53, 24};

TEST(SequenceBytes, AHighByteEndsAnOpenSequenceInEveryStateUnseen) {
    for (const char* opening : {"\033", "\033[", "\033[3", "\033[3;", "\033[?", "\033[?2"}) {
        SCOPED_TRACE(opening + 1);
        ScreenFeed screen(ScreenFeed::Reader::basic, full6x10);
        std::string bytes;
        for (int b = 128; b < 256; ++b) bytes += opening + std::string(1, static_cast<char>(b)) + "x";
        screen.feed(bytes);
        EXPECT_FALSE(screen.basic().inEscape);
        EXPECT_EQ(screen.terminal().cursorPos(), 128) << "only the x after each sequence moves the cursor";
        EXPECT_EQ(screen.row(0), std::string(53, 'x'));
        EXPECT_EQ(screen.terminal().fgColour, white);
        EXPECT_EQ(screen.terminal().bgColour, black);
    }
}

TEST(SequenceBytes, AHighByteAmongDigitsAddsNothingToTheParameter) {
    // ESC [ 1 <b> ends at the high byte, so the 2 ; 3 H after it is text, not a move to row 2.
    ScreenFeed screen(ScreenFeed::Reader::basic, full6x10);
    for (int b = 128; b < 256; ++b) {
        screen.feed("\033[H\033[1" + std::string(1, static_cast<char>(b)) + "2;3H");
        EXPECT_EQ(screen.terminal().cursorPos(), 4) << "byte " << b;
        EXPECT_EQ(screen.row(0).substr(0, 4), "2;3H") << "byte " << b;
    }
}

}  // namespace
