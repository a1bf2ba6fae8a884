// The cells a character takes, from the generated Unicode width table, against the C library's wcwidth.
#include <gtest/gtest.h>
#include <locale.h>
#include <wchar.h>

#include <iomanip>
#include <sstream>

#include "terminal/char_width.h"

namespace {

// One expectation: the width wanted for a code point, with a description that is printed when the
// case fails.
struct WidthCase {
    char32_t codePoint;
    int cells;
    const char* what;
};

// Several rows sit on both sides of a boundary, where a range one too long or too short would
// show: 0x3FFFD takes two cells but 0x3FFFE one, and 0x0000 takes none but 0x0001 one. Each code
// point may appear once only, since the test names are made from it.
const WidthCase widthCases[] = {
    {U'A', 1, "ASCII letter"},
    {U' ', 1, "space"},
    {U'~', 1, "last printable ASCII"},
    {0x00A0, 1, "no-break space"},
    {0x00AD, 1, "soft hyphen: a format character Latin-1 text shows"},
    {0x00E9, 1, "e acute"},
    {0x00FF, 1, "y diaeresis"},
    {0x0142, 1, "Latin Extended-A l stroke"},
    {0x03B1, 1, "Greek alpha"},
    {0x0416, 1, "Cyrillic zhe"},
    {0x0903, 1, "spacing combining mark (Mc)"},
    {0x0600, 1, "Arabic number sign: a prepended concatenation mark, drawn"},
    {0x2026, 1, "ellipsis: East Asian ambiguous"},
    {0x2192, 1, "arrow"},
    {0x2500, 1, "box drawing"},
    {0x28FF, 1, "braille"},
    {0x2764, 1, "heavy heart: emoji with text presentation"},
    {0xE000, 1, "private use"},
    {0xFF61, 1, "halfwidth ideographic full stop"},
    {0xFFFD, 1, "replacement character"},
    {0x10FFFF, 1, "last code point"},
    {0x1100, 2, "Hangul choseong"},
    {0x3000, 2, "ideographic space (fullwidth)"},
    {0x3042, 2, "hiragana a"},
    {0x3400, 2, "CJK Extension A"},
    {0x3248, 2, "circled number ten on black square: East Asian ambiguous, two cells in glibc"},
    {0x324F, 2, "circled number eighty on black square"},
    {0x3250, 2, "partnership sign after them"},
    {0x4DBF, 2, "last of CJK Extension A"},
    {0x4DC0, 2, "hexagram for the creative heaven: East Asian neutral, two cells in glibc"},
    {0x4DFF, 2, "last hexagram"},
    {0x4E00, 2, "first CJK unified ideograph"},
    {0x9FFF, 2, "last CJK unified ideograph"},
    {0xAC00, 2, "Hangul syllable"},
    {0xFF01, 2, "fullwidth exclamation mark"},
    {0xFF21, 2, "fullwidth A"},
    {0xFFE0, 2, "fullwidth cent sign"},
    {0x20000, 2, "CJK Extension B"},
    {0x2A6E0, 2, "unassigned on plane 2: Wide by default"},
    {0x3FFFD, 2, "last Wide default of plane 3"},
    {0x3FFFE, 1, "noncharacter after it"},
    {0x231A, 2, "watch: wide emoji in the BMP"},
    {0x2705, 2, "check mark button"},
    {0x1F600, 2, "grinning face"},
    {0x1F680, 2, "rocket"},
    {0x1F3FB, 2, "skin tone modifier"},
    {0x0000, 0, "NUL, as wcwidth has it"},
    {0x0001, 1, "another control code: the emulation's business"},
    {0x0300, 0, "combining grave accent"},
    {0x036F, 0, "last combining diacritical mark"},
    {0x0483, 0, "combining Cyrillic titlo"},
    {0x20DD, 0, "combining enclosing circle (Me)"},
    {0x302A, 0, "ideographic tone mark: a wide combining mark"},
    {0x3099, 0, "combining kana voiced mark"},
    {0x1160, 0, "Hangul medial vowel filler"},
    {0x11A8, 0, "Hangul final consonant"},
    {0xD7B0, 0, "Hangul medial vowel, Jamo Extended-B"},
    {0x200B, 0, "zero width space"},
    {0x200C, 0, "zero width non-joiner"},
    {0x200D, 0, "zero width joiner"},
    {0x200E, 0, "left-to-right mark"},
    {0x200F, 0, "right-to-left mark"},
    {0x2060, 0, "word joiner"},
    {0xFE00, 0, "variation selector 1"},
    {0xFE0F, 0, "variation selector 16 (emoji presentation)"},
    {0xFEFF, 0, "byte-order mark"},
    {0xE0001, 0, "language tag"},
    {0xE0100, 0, "variation selector 17"},
};

// Googletest prints the parameter with this, so a failure names the character instead of dumping
// the struct's bytes. The width of 4 is a minimum: 0xE9 prints as U+00E9, while 0x1F600 keeps its
// five digits. The cast makes the stream write a number.
std::ostream& operator<<(std::ostream& out, const WidthCase& widthCase) {
    return out << "U+" << std::hex << std::uppercase << std::setw(4) << std::setfill('0')
               << static_cast<unsigned long>(widthCase.codePoint) << " " << widthCase.what;
}

class CharCellWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(CharCellWidth, IsTheCellsTheCharacterTakes) {
    EXPECT_EQ(charCellWidth(GetParam().codePoint), GetParam().cells);
}

INSTANTIATE_TEST_SUITE_P(Characters, CharCellWidth, ::testing::ValuesIn(widthCases),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique within the suite, so the name is the bare hexadecimal
                             // code without the plus sign or the description: 0x1F600 becomes
                             // U1F600, and 0x0300, unpadded here, U300.
                             std::ostringstream name;
                             name << "U" << std::hex << std::uppercase
                                  << static_cast<unsigned long>(info.param.codePoint);
                             return name.str();
                         });

// Runs of combining marks and of wide characters reach their blocks' ends without a gap.
TEST(CharCellWidthRanges, WholeBlocksShareOneWidth) {
    // Both ends belong to the run, so the loop below compares with <=.
    struct Run {
        char32_t first, last;
        int cells;
    };
    // The ends are chosen to stop where the width may change: the fullwidth run ends at 0xFF60
    // because 0xFF61, in the table above, takes one cell. ASSERT_EQ leaves the test at the first
    // mismatch, so a wrong block gives one failure, not one for each of its characters.
    for (const Run& run : {Run{0x0300, 0x036F, 0}, Run{0xFE00, 0xFE0F, 0}, Run{0xE0100, 0xE01EF, 0},
                           Run{0x4E00, 0x9FFF, 2}, Run{0xAC00, 0xD7A3, 2}, Run{0xFF01, 0xFF60, 2},
                           Run{0x1F600, 0x1F64F, 2}, Run{0x20, 0x7E, 1}, Run{0xA0, 0xFF, 1}})
        for (char32_t code = run.first; code <= run.last; ++code)
            ASSERT_EQ(charCellWidth(code), run.cells) << std::hex << static_cast<unsigned long>(code);
}

// Debian 12's glibc, which the programs writing to zarnak lay their screens out with, is the oracle:
// wherever its wcwidth gives a width (not -1: control codes, the line and paragraph separators, and the
// code points its Unicode data leaves unassigned), the table gives the same, for every code point.
TEST(CharCellWidthAgainstWcwidth, EveryCodePointTheCLibraryGivesAWidth) {
    // The widths wcwidth() gives depend on the character type category of the current locale, so
    // only that category is taken from C.UTF-8.
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (utf8 == static_cast<locale_t>(0)) GTEST_SKIP() << "no C.UTF-8 locale here";
    // This switches the calling thread alone and returns its former locale, which is put back
    // after the loop.
    const locale_t before = uselocale(utf8);
    int compared = 0;
    int differing = 0;
    for (char32_t code = 0; code < 0x110000; ++code) {
        // Surrogates are halves of UTF-16 pairs, not characters, so no width is asked for them.
        if (code >= 0xD800 && code <= 0xDFFF) continue;
        const int cells = wcwidth(static_cast<wchar_t>(code));
        if (cells < 0) continue;
        ++compared;
        // The order of the conditions matters: differing counts each mismatch, but only the first
        // ten are reported one by one, so a table that is wrong throughout doesn't flood the
        // output. ADD_FAILURE() doesn't return, so the locale is still restored below.
        if (charCellWidth(code) != cells && ++differing <= 10)
            ADD_FAILURE() << "U+" << std::hex << std::uppercase << static_cast<unsigned long>(code) << std::dec
                          << ": wcwidth " << cells << ", the table " << charCellWidth(code);
    }
    // The thread must leave the locale before it is freed, as freeing one in use is undefined.
    uselocale(before);
    freelocale(utf8);
    EXPECT_EQ(differing, 0);
    // Guards against a comparison that passes because it compared almost nothing: if wcwidth()
    // answered -1 throughout, differing would be 0 as well.
    EXPECT_GT(compared, 200000) << "the C library gives most code points a width";
}

}  // namespace
