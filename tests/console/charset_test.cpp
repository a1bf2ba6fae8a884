// The console's character sets and UTF-8: G0 and G1 with SO and SI, DEC special graphics drawn with the
// line-drawing glyphs, SGR 10 to 12, and UTF-8 decoded to Latin-1, line-drawing or replacement glyphs.
#include <gtest/gtest.h>

#include "console/glyphs.h"
#include "terminal/screen_ops.h"
#include "support/console_cases.h"
#include "support/test_env.h"

namespace {

constexpr int cornerDownRight = 13;  // ┌, the glyph codes of the line-drawing pieces
constexpr int cornerDownLeft = 12;   // ┐
constexpr int horizontal = 18;       // ─
constexpr int vertical = 25;         // │
constexpr int cross = 15;            // ┼
constexpr int diamond = 1;           // ◆

const ConsoleCase charsetCases[] = {
    {"G0LineDrawing", "\033(0lqk", 0, 3,
     {{0, 0, cornerDownRight}, {0, 1, horizontal}, {0, 2, cornerDownLeft}}},
    {"G0BackToLatin1", "\033(0ab\033(Bab", 0, 4, {{0, 0, 2}, {0, 1, 3}, {0, 2, 'a'}, {0, 3, 'b'}}},
    {"LettersOutsideTheRangeStay", "\033(0AZ1", 0, 3, {{0, 0, 'A'}, {0, 1, 'Z'}, {0, 2, '1'}}},
    {"UnderscoreIsBlank", "\033(0_", 0, 1, {{0, 0, ' '}}},
    {"ArrowsAndBlockAsTheirLookAlikes", "\033(0+,-.0", 0, 5,
     {{0, 0, '>'}, {0, 1, '<'}, {0, 2, '^'}, {0, 3, 'v'}, {0, 4, '#'}}},
    {"ShiftOutIsG1LineDrawing", "\016q\017q", 0, 2, {{0, 0, horizontal}, {0, 1, 'q'}}},
    {"ShiftOutWithADesignatedG1", "\033)0\016lqk\017x", 0, 4,
     {{0, 0, cornerDownRight}, {0, 1, horizontal}, {0, 2, cornerDownLeft}, {0, 3, 'x'}}},
    {"G1Latin1", "\033)B\016q", 0, 1, {{0, 0, 'q'}}},
    {"StraightAndUserMapsAreLatin1", "\033(0\033(Uq\033(0\033(Kq", 0, 2, {{0, 0, 'q'}, {0, 1, 'q'}}},
    {"UnknownDesignationKeepsTheSet", "\033(0\033(Aq", 0, 1, {{0, 0, horizontal}}},
    {"ShiftsAreNeverDrawn", "a\016\017\016\017b", 0, 2, {{0, 0, 'a'}, {0, 1, 'b'}}},
    {"TerminfoSgrKeepsTheShift", "\033[0;10m\016q\033[0;10m\017q", 0, 2, {{0, 0, horizontal}, {0, 1, 'q'}}},
    {"Sgr11DrawsTheBytesStraight", "\033(0\033[11mq", 0, 1, {{0, 0, 'q'}}},
    {"Sgr10BringsBackTheSet", "\033(0\033[11m\033[10mq", 0, 1, {{0, 0, horizontal}}},
    {"Sgr12SetsBitSeven", "\033[12mAe", 0, 2, {{0, 0, 0xC1}, {0, 1, 0xE5}}},
    {"Sgr11DoesNotDecodeUtf8", "\033[11m\xc3\xa9", 0, 2, {{0, 0, 0xC3}, {0, 1, 0xA9}}},
    {"LineDrawingInUtf8Mode", "\033%G\033(0x", 0, 1, {{0, 0, vertical}}},
    {"HighBytesInLineDrawingDecodeAsUtf8", "\033(0\xc3\xa9", 0, 1, {{0, 0, 0xE9}}},
    {"HighBytesInLineDrawingWithoutUtf8", "\033%@\033(0\xe9", 0, 1, {{0, 0, 0xE9}}},
};

const ConsoleCase utf8Cases[] = {
    {"Latin1Letter", "\xc3\xa9", 0, 1, {{0, 0, 0xE9}}},
    {"Latin1Symbol", "\xc2\xa7", 0, 1, {{0, 0, 0xA7}}},
    {"C1CodePointsTakeTheirBlankGlyph", "\xc2\x80", 0, 1, {{0, 0, ' '}}},
    {"BoxDrawingLight", "\xe2\x94\x8c\xe2\x94\x80\xe2\x94\x90\xe2\x94\x82\xe2\x94\xbc", 0, 5,
     {{0, 0, cornerDownRight}, {0, 1, horizontal}, {0, 2, cornerDownLeft}, {0, 3, vertical}, {0, 4, cross}}},
    {"BoxDrawingHeavyDoubleAndRoundedAsLight",
     "\xe2\x94\x81\xe2\x95\x90\xe2\x95\xad\xe2\x95\xac\xe2\x94\x8f", 0, 5,
     {{0, 0, horizontal}, {0, 1, horizontal}, {0, 2, cornerDownRight}, {0, 3, cross},
      {0, 4, cornerDownRight}}},
    {"HalfLinesAsWholeOnes", "\xe2\x95\xb4\xe2\x95\xb7", 0, 2, {{0, 0, horizontal}, {0, 1, vertical}}},
    {"Diagonals", "\xe2\x95\xb1\xe2\x95\xb2\xe2\x95\xb3", 0, 3, {{0, 0, '/'}, {0, 1, '\\'}, {0, 2, 'X'}}},
    {"DecGraphicsSymbols", "\xe2\x97\x86\xe2\x96\x92\xcf\x80\xe2\x89\xa4\xe2\x86\x92", 0, 5,
     {{0, 0, diamond}, {0, 1, 2}, {0, 2, 28}, {0, 3, 26}, {0, 4, '>'}}},
    {"UnknownIsOneReplacement", "\xe2\x98\x83y", 0, 2, {{0, 0, '?'}, {0, 1, 'y'}}},
    {"FourBytesIsOneReplacement", "\xf0\x9f\x98\x80y", 0, 2, {{0, 0, '?'}, {0, 1, 'y'}}},
    {"DoubleWidthTakesTwoCells", "\xe4\xb8\x80y", 0, 3, {{0, 0, '?'}, {0, 1, ' '}, {0, 2, 'y'}}},
    {"DoubleWidthAtTheLastColumnWraps", "\033[1;53H\xe4\xb8\x80", 1, 1, {{0, 52, '?'}, {1, 0, ' '}}},
    {"ZeroWidthTakesNoCell", "a\xe2\x80\x8b\xef\xbb\xbf" "b", 0, 2, {{0, 0, 'a'}, {0, 1, 'b'}}},
    {"InvalidByteIsLatin1", "\xe9x", 0, 2, {{0, 0, 0xE9}, {0, 1, 'x'}}},
    {"TruncatedSequenceIsLatin1", "\xe2\xa9x", 0, 3, {{0, 0, 0xE2}, {0, 1, 0xA9}, {0, 2, 'x'}}},
    {"ControlEndsAnOpenSequence", "\xc3\nx", 1, 2, {{0, 0, 0xC3}, {1, 1, 'x'}}},
    {"EscapeEndsAnOpenSequence", "\xc3\033[31mx", 0, 2, {{0, 0, 0xC3}, {0, 1, 'x', consoleRed}}},
    {"Utf8Off", "\033%@\xc3\xa9", 0, 2, {{0, 0, 0xC3}, {0, 1, 0xA9}}},
    {"Utf8OffEndsAnOpenSequence", "\xc3\033%@\xa9", 0, 2, {{0, 0, 0xC3}, {0, 1, 0xA9}}},
    {"Utf8BackOn", "\033%@\033%G\xc3\xa9\033%@\033%8\xc3\xa9", 0, 2, {{0, 0, 0xE9}, {0, 1, 0xE9}}},
    {"MixedRunInOrder", "a\xc3\xa9" "b\xe2\x94\x80" "c", 0, 5,
     {{0, 0, 'a'}, {0, 1, 0xE9}, {0, 2, 'b'}, {0, 3, horizontal}, {0, 4, 'c'}}},
};

INSTANTIATE_TEST_SUITE_P(Charsets, ConsoleTable, testing::ValuesIn(charsetCases), ConsoleCaseName());

INSTANTIATE_TEST_SUITE_P(Utf8, ConsoleTable, testing::ValuesIn(utf8Cases), ConsoleCaseName());

TEST(ConsoleCharsets, EveryDecGraphicsLetterIsItsLineDrawingGlyph) {
    setUpTerminal(consoleConfig);
    std::string letters;
    for (char letter = '`'; letter <= '~'; ++letter) letters += letter;
    feedConsole("\033(0" + letters);
    for (int k = 0; k < static_cast<int>(letters.size()); ++k)
        EXPECT_EQ(glyphInCell(0, k, white, black), k + 1);
}

TEST(ConsoleCharsets, EveryBoxDrawingCodePointHasALineGlyphOrALookAlike) {
    for (char32_t codePoint = 0x2500; codePoint <= 0x257F; ++codePoint) {
        const int glyph = glyphOfCodePoint(codePoint);
        const bool lineGlyph = glyph >= 11 && glyph <= 25 && glyph != 16 && glyph != 17 && glyph != 19 &&
                               glyph != 20;
        EXPECT_TRUE(lineGlyph || glyph == '/' || glyph == '\\' || glyph == 'X') << std::hex << codePoint;
    }
}

TEST(ConsoleUtf8, ALongRunOfTwoByteLettersFillsRowsInOrder) {
    setUpTerminal(consoleConfig);
    std::string letters;
    for (int k = 0; k < 300; ++k) letters += k % 2 ? "\xc3\xa9" : "\xc3\xa0";
    feedConsole(letters);
    EXPECT_EQ(term().cursorPos(), 300);
    for (int k = 0; k < 300; ++k)
        EXPECT_EQ(glyphInCell(k / 53, k % 53, white, black), k % 2 ? 0xE9 : 0xE0) << k;
}

}  // namespace
