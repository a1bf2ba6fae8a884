// The console's character sets and UTF-8: G0 and G1 with SO and SI, DEC special graphics drawn with the
// line-drawing glyphs, SGR 10 to 12, and UTF-8 decoded to the fonts' glyphs: Latin-1, line drawing, every
// other character the font has, the font's mark (its U+FFFD) for the rest; wide characters in two cells,
// combining marks in none.
#include <gtest/gtest.h>

#include "config/config.h"
#include "display/geometry.h"
#include "display/unicode_fonts.h"
#include "terminal/screen_ops.h"
#include "support/console_cases.h"
#include "support/test_env.h"

namespace {

// The codes follow the DEC graphics letters, counting from '`' as 1. So 'l' (0x6C) gives 0x6C -
// 0x60 + 1 = 13, and likewise 'k' is 12, 'q' 18, 'x' 25 and 'n' 15. The tables below write bare
// numbers by the same count: 'a' in line drawing is glyph 2.
constexpr int cornerDownRight = 13;  // ┌, the glyph codes of the line-drawing pieces
constexpr int cornerDownLeft = 12;   // ┐
constexpr int horizontal = 18;       // ─
constexpr int vertical = 25;         // │
constexpr int cross = 15;            // ┼
// '`', the first letter of the DEC graphics range, draws it; U+25C6 sent as UTF-8 is expected to
// reach the same glyph code.
constexpr int diamond = 1;           // ◆
constexpr int mark = 0xFFFD;         // the glyph a font draws for a character it lacks

// A row holds a name, the bytes fed, the cursor's row and column afterwards, and the cells to look
// at as row, column and glyph. Places here count from 0, while those inside the escape sequences
// count from 1. With "\033(0lqk" three glyphs land in columns 0 to 2 and the cursor rests at 0, 3.
// The SO rows without a designation rely on G1 starting out as line drawing. SGR 12 sets the top
// bit of a byte: 'A' is 0x41, so 0xC1 is drawn.
const ConsoleCase charsetCases[] = {
    {"G0LineDrawing", "\033(0lqk", 0, 3,
     {{0, 0, cornerDownRight}, {0, 1, horizontal}, {0, 2, cornerDownLeft}}},
    {"G0BackToLatin1", "\033(0ab\033(Bab", 0, 4, {{0, 0, 2}, {0, 1, 3}, {0, 2, 'a'}, {0, 3, 'b'}}},
    {"LettersOutsideTheRangeStay", "\033(0AZ1", 0, 3, {{0, 0, 'A'}, {0, 1, 'Z'}, {0, 2, '1'}}},
    {"UnderscoreIsBlank", "\033(0_", 0, 1, {{0, 0, ' '}}},
    {"ArrowsAndBlockAsThemselves", "\033(0+,-.0", 0, 5,
     {{0, 0, 0x2192}, {0, 1, 0x2190}, {0, 2, 0x2191}, {0, 3, 0x2193}, {0, 4, 0x2588}}},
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

// Decoding is on from the start, so just the rows about switching it send "ESC %". Bytes of a
// sequence that breaks off are drawn as Latin-1 before what broke it acts: in "\xc3\nx" 0xC3 takes
// cell 0, 0, the line feed keeps column 1, and 'x' lands at 1, 1. Without auto margins, both
// halves of a wide character fall on column 52, and the blank, drawn second, stays. Some literals
// are split before "b" or "c" because a hex escape would swallow a following hex digit.
const ConsoleCase utf8Cases[] = {
    {"Latin1Letter", "\xc3\xa9", 0, 1, {{0, 0, 0xE9}}},
    {"Latin1Symbol", "\xc2\xa7", 0, 1, {{0, 0, 0xA7}}},
    {"C1CodePointsTakeTheirBlankGlyph", "\xc2\x80", 0, 1, {{0, 0, ' '}}},
    {"BoxDrawingLight", "\xe2\x94\x8c\xe2\x94\x80\xe2\x94\x90\xe2\x94\x82\xe2\x94\xbc", 0, 5,
     {{0, 0, cornerDownRight}, {0, 1, horizontal}, {0, 2, cornerDownLeft}, {0, 3, vertical}, {0, 4, cross}}},
    {"BoxDrawingHeavyDoubleAndRoundedAsThemselves",
     "\xe2\x94\x81\xe2\x95\x90\xe2\x95\xad\xe2\x95\xac\xe2\x94\x8f", 0, 5,
     {{0, 0, 0x2501}, {0, 1, 0x2550}, {0, 2, 0x256D}, {0, 3, 0x256C}, {0, 4, 0x250F}}},
    {"HalfLinesAsThemselves", "\xe2\x95\xb4\xe2\x95\xb7", 0, 2, {{0, 0, 0x2574}, {0, 1, 0x2577}}},
    {"Diagonals", "\xe2\x95\xb1\xe2\x95\xb2\xe2\x95\xb3", 0, 3, {{0, 0, 0x2571}, {0, 1, 0x2572}, {0, 2, 0x2573}}},
    {"DecGraphicsSymbols", "\xe2\x97\x86\xe2\x96\x92\xcf\x80\xe2\x89\xa4\xe2\x86\x92", 0, 5,
     {{0, 0, diamond}, {0, 1, 2}, {0, 2, 28}, {0, 3, 26}, {0, 4, 0x2192}}},
    {"GreekCyrillicAndLatinExtended", "\xce\xb1\xce\xa9\xd0\x96\xd1\x8f\xc5\x82\xc4\x8d", 0, 6,
     {{0, 0, 0x3B1}, {0, 1, 0x3A9}, {0, 2, 0x416}, {0, 3, 0x44F}, {0, 4, 0x142}, {0, 5, 0x10D}}},
    {"ArrowsBulletsAndTheEllipsis", "\xe2\x86\x90\xe2\x87\x92\xe2\x80\xa2\xe2\x80\xa6\xe2\x9c\x93", 0, 5,
     {{0, 0, 0x2190}, {0, 1, 0x21D2}, {0, 2, 0x2022}, {0, 3, 0x2026}, {0, 4, 0x2713}}},
    {"BrailleAndBlockElements", "\xe2\xa3\xbf\xe2\xa0\x81\xe2\x96\x81\xe2\x96\x84\xe2\x96\x88", 0, 5,
     {{0, 0, 0x28FF}, {0, 1, 0x2801}, {0, 2, 0x2581}, {0, 3, 0x2584}, {0, 4, 0x2588}}},
    {"UnknownIsOneMark", "\xf0\x9d\x84\x9ey", 0, 2, {{0, 0, mark}, {0, 1, 'y'}}},
    {"WideEmojiIsTheMarkAndABlank", "\xf0\x9f\x98\x80y", 0, 3, {{0, 0, mark}, {0, 1, ' '}, {0, 2, 'y'}}},
    {"DoubleWidthTakesTwoCells", "\xe4\xb8\x80y", 0, 3, {{0, 0, mark}, {0, 1, ' '}, {0, 2, 'y'}}},
    {"FullwidthFormTakesTwoCells", "\xef\xbc\xa1y", 0, 3, {{0, 0, mark}, {0, 1, ' '}, {0, 2, 'y'}}},
    // As on the Linux console: the character on the last column, its blank half at the next row's start
    // (xterm and libvterm move it whole to the next row instead).
    {"DoubleWidthAtTheLastColumnSplitsAsOnTheConsole", "\033[1;53H\xe4\xb8\x80", 1, 1,
     {{0, 52, mark}, {1, 0, ' '}, {1, 1, ' '}}},
    {"DoubleWidthAtTheLastColumnWithoutAutoMarginsIsOverwrittenByItsBlank", "\033[?7l\033[1;53H\xe4\xb8\x80", 0, 52,
     {{0, 51, ' '}, {0, 52, ' '}, {1, 0, ' '}}},
    {"DoubleWidthJustFittingStaysOnItsRow", "\033[1;52H\xe4\xb8\x80", 0, 52, {{0, 51, mark}, {0, 52, ' '}}},
    {"ZeroWidthTakesNoCell", "a\xe2\x80\x8b\xef\xbb\xbf" "b", 0, 2, {{0, 0, 'a'}, {0, 1, 'b'}}},
    {"CombiningMarksTakeNoCell", "e\xcc\x81\xcc\xa3x\xef\xb8\x8f", 0, 2, {{0, 0, 'e'}, {0, 1, 'x'}}},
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

// Both tables run through the same fixture, ConsoleTable, so the prefixes Charsets and Utf8 have
// to differ: GoogleTest builds the names of its generated functions from prefix and fixture, and
// two equal pairs in one source file would not compile.
INSTANTIATE_TEST_SUITE_P(Charsets, ConsoleTable, testing::ValuesIn(charsetCases), ConsoleCaseName());

INSTANTIATE_TEST_SUITE_P(Utf8, ConsoleTable, testing::ValuesIn(utf8Cases), ConsoleCaseName());

// The letters from '`' (0x60) to '~' (0x7E) are 31, so they fit on the first row, and letter k has
// to draw glyph k + 1, from 1 to 31. This pins the numbering that the constants above rest on.
TEST(ConsoleCharsets, EveryDecGraphicsLetterIsItsLineDrawingGlyph) {
    setUpTerminal(consoleConfig);
    std::string letters;
    for (char letter = '`'; letter <= '~'; ++letter) letters += letter;
    feedConsole("\033(0" + letters);
    for (int k = 0; k < static_cast<int>(letters.size()); ++k)
        EXPECT_EQ(glyphInCell(0, k, white, black), k + 1);
}

// In both fonts every box-drawing piece has a glyph of its own.
TEST(ConsoleCharsets, EveryBoxDrawingCodePointDrawsItsOwnGlyph) {
    // Each size sets the terminal up anew, so the pieces start again at the top left cell, in the
    // other font and with another number of columns.
    for (const char* termSize : {"1", "2"}) {
        setUpTerminal(std::string("[GENERAL]\nvkeyboard=false\nemulation=linux\nterm_size=") + termSize + "\n");
        // The font is picked by the cell width the set-up arrived at, not by the size asked for,
        // so the glyph lookup below is made in the font that matches the cells.
        const UnicodeFontTable& font = cellGeometry().charWidth == 4 ? unicodeFont4x6 : unicodeFont6x10;
        std::string pieces;
        // Encodes the code point as UTF-8 by hand. The block's first byte is 0xE2 throughout, and
        // 64 code points share a second byte. U+256D is offset 109: 109 / 64 = 1 gives 0x95 and
        // 109 % 64 = 45 gives 0xAD, so the bytes are E2 95 AD.
        for (char32_t codePoint = 0x2500; codePoint <= 0x257F; ++codePoint)
            pieces += {static_cast<char>(0xE2), static_cast<char>(0x94 + (codePoint - 0x2500) / 64),
                       static_cast<char>(0x80 + (codePoint - 0x2500) % 64)};
        feedConsole(pieces);
        for (char32_t codePoint = 0x2500; codePoint <= 0x257F; ++codePoint) {
            // The 128 pieces run on over several rows, so the offset is turned back into a cell by
            // the column count. With 53 columns, offset 109 is row 2, column 3.
            const int k = static_cast<int>(codePoint - 0x2500);
            // A piece the font lacks would be drawn as the mark, so the test stops here instead of
            // going on to judge a cell with no glyph of its own behind it.
            ASSERT_NE(unicodeGlyphRows(font, codePoint), nullptr) << std::hex << codePoint;
            EXPECT_TRUE(cellShowsCodePoint(k / cellGeometry().columns, k % cellGeometry().columns, codePoint, white,
                                           black, false, false))
                << termSize << " U+" << std::hex << codePoint;
        }
    }
}

// The 4x6 font has no braille: a braille pattern draws its mark there.
TEST(ConsoleUtf8, ACharacterTheSmallFontLacksDrawsItsMark) {
    setUpTerminal("[GENERAL]\nvkeyboard=false\nemulation=linux\nterm_size=2\n");
    // The premise of the test: should the small font gain this pattern, the test stops here, as
    // the mark would no longer be the right thing to expect. The bytes fed next, E2 A3 BF, are
    // U+28FF.
    ASSERT_EQ(unicodeGlyphRows(unicodeFont4x6, 0x28FF), nullptr);
    feedConsole("\xe2\xa3\xbf");
    EXPECT_TRUE(cellShowsCodePoint(0, 0, 0xFFFD, white, black, false, false));
    EXPECT_EQ(term().row(0)[0].code, 0x28FFu);  // the cell keeps the character
}

// 300 letters on rows of 53 fill five rows (265 cells) and 35 cells of the sixth. The two letters
// alternate, so one lost or doubled on the way shows in the cells after it and not just in the
// cursor's place.
TEST(ConsoleUtf8, ALongRunOfTwoByteLettersFillsRowsInOrder) {
    setUpTerminal(consoleConfig);
    std::string letters;
    for (int k = 0; k < 300; ++k) letters += k % 2 ? "\xc3\xa9" : "\xc3\xa0";
    feedConsole(letters);
    // The position is one running index over the screen, row * 53 + column: 5 * 53 + 35 = 300. It
    // counts characters, not the 600 bytes fed.
    EXPECT_EQ(term().cursorPos(), 300);
    for (int k = 0; k < 300; ++k)
        EXPECT_EQ(glyphInCell(k / 53, k % 53, white, black), k % 2 ? 0xE9 : 0xE0) << k;
}

}  // namespace
