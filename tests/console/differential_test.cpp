// The console emulation against an independent emulator: byte streams recorded from real full-screen
// programs (scripts/record-console-streams) replayed through both in chunks, and after every chunk every
// cell compared pixel for pixel with what libvterm shows there, and the cursor's place while it is shown.
//
// The oracle is libvterm 0.1.4 (oracle/vterm_oracle.h). Where it and the Linux console part on a sequence
// the streams hold, oracle/console_adapter.h feeds it what makes it show the console's result, one named
// case each; a stream holding any other known difference fails before it is compared. Known differences
// that need nothing here, as no cell shows them: the replies (libvterm answers DA with "ESC [ ? 1 ; 2 c",
// the console "ESC [ ? 6 c"), the cursor shapes "CSI ? n c" (both ignore them), DECSCUSR, the mouse modes.
// Known differences on which the emulation follows libvterm rather than the console, by its own rules:
// - in UTF-8 mode the console ignores ESC ( 0, ESC ) 0 and SO; the emulation draws DEC graphics as libvterm;
// - bold is drawn one pixel bolder (the console brightens the colour) and underline as a line on the cell's
//   last pixel row (a colour console shows a colour), which is what the comparison draws for libvterm's
//   bold and underline attributes;
// - SGR 21 is double underline in both libvterm and the console since Linux 4.17, drawn as one line.
// A difference the comparison itself follows the console on (oracle/expected_cell.h): a cell erased,
// scrolled in or opened by an insertion shows the console's erase character, the colours without reverse
// video or underline, where libvterm keeps its whole pen.
// libvterm does not report dim (SGR 2) or hidden (SGR 8) in its cells; blink it reports, and it is not
// drawn, as the emulation draws no blink. Where one might expect a difference and there is none: BS after
// a glyph in the last column goes to the column before it in both; CUP with 0 parameters, DEL, NUL and a
// C0 control inside a sequence act alike. More differences, met by generated streams, are listed in
// oracle/random_streams.cpp.
// ESC ( U and ESC ( K libvterm ignores, keeping the set it had; SGR 10 it takes as font 0, harmlessly.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "config/config.h"
#include "sessions/shell_output.h"
#include "display/damage.h"
#include "display/glyph.h"
#include "display/surfaces.h"
#include "oracle/console_adapter.h"
#include "oracle/expected_cell.h"
#include "oracle/screen_comparison.h"
#include "oracle/vterm_oracle.h"
#include "support/colours.h"
#include "support/record_invariant.h"
#include "support/test_env.h"

namespace {

// One file per program in tests/console/streams/, recorded at 20 x 53 with TERM=linux.
// Recorded in the C locale but for the two "-utf8" ones.
const char* const streams[] = {"vim",         "nano",      "htop",     "busybox-top",    "busybox-vi",
                               "busybox-less", "less",      "man",      "dialog",         "ls-color",
                               "terminal-setup", "dialog-utf8", "vim-utf8"};

// The configured defaults, which resets and default-colour cells return to.
const Colours colourSchemes[] = {{"WhiteOnBlack", 0xFFFF, 0x0000}, {"YellowOnBlue", 0xFFE0, 0x001F}};

// 512 bytes, what the main loop reads at most in one go; and 61, which splits sequences at every place in
// turn, so both must also show the same screen with a sequence or a UTF-8 character half read.
const std::size_t chunkSizes[] = {512, 61};

std::string readStream(const std::string& name) {
    std::ifstream file(std::string(ZARNAK_SOURCE_DIR) + "/tests/console/streams/" + name + ".bin",
                       std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// As the main loop hands the shell's output on; with emulation=linux it reaches the console emulation.
void feedEmulation(const unsigned char* bytes, std::size_t length) { interpretShellOutput(sessions().shown(), bytes,
                                                                                          length); }

using Param = std::tuple<const char*, Colours, std::size_t>;

class ConsoleDifferential : public testing::TestWithParam<Param> {};

TEST_P(ConsoleDifferential, EveryCellMatchesLibvtermAfterEveryChunk) {
    const std::string name = std::get<0>(GetParam());
    const Colours scheme = std::get<1>(GetParam());
    const std::size_t chunkSize = std::get<2>(GetParam());
    const std::string stream = readStream(name);
    ASSERT_FALSE(stream.empty()) << name << ".bin is missing; scripts/record-console-streams records it";
    const auto* bytes = reinterpret_cast<const unsigned char*>(stream.data());

    ConsoleAdapter scan;
    scan.adapt(bytes, stream.size());
    std::string unadapted;
    for (const std::string& line : scan.unadapted()) unadapted += "  " + line + "\n";
    ASSERT_TRUE(unadapted.empty()) << name << " holds sequences libvterm shows unlike the console:\n" << unadapted;

    // A history, so the record of the cells is kept and checked against the pixels too.
    setUpTerminal("[GENERAL]\nemulation=linux\nscrollback=100\n[COLORS]\nfgcolor=" + std::to_string(scheme.foreground) +
                  "\nbgcolor=" + std::to_string(scheme.background) + "\n");
    ASSERT_EQ(cellGeometry().rows, 20);
    ASSERT_EQ(cellGeometry().columns, 53);
    VtermOracle oracle(cellGeometry().rows, cellGeometry().columns);
    ConsoleAdapter adapter;
    for (std::size_t offset = 0; offset < stream.size(); offset += chunkSize) {
        const std::size_t length = std::min(chunkSize, stream.size() - offset);
        feedEmulation(bytes + offset, length);
        oracle.feed(adapter.adapt(bytes + offset, length));
        flushDisplay(testDisplay());
        const std::string failure = compareScreens(oracle, scheme);
        ASSERT_TRUE(failure.empty()) << name << " after byte " << offset + length << " of " << stream.size()
                                     << ":\n"
                                     << failure << "the chunk: " << escaped(stream.substr(offset, length));
        ASSERT_EQ(firstCellUnlikeModel(testDisplay()), "") << name << " after byte " << offset + length;
    }
}

std::string paramName(const testing::TestParamInfo<Param>& info) {
    std::string name = std::get<0>(info.param);
    std::replace(name.begin(), name.end(), '-', '_');
    return name + "_" + std::get<1>(info.param).name + "_" + std::to_string(std::get<2>(info.param));
}

INSTANTIATE_TEST_SUITE_P(RecordedPrograms, ConsoleDifferential,
                         testing::Combine(testing::ValuesIn(streams), testing::ValuesIn(colourSchemes),
                                          testing::ValuesIn(chunkSizes)),
                         paramName);

// The comparison's own pieces, so a pass above means what it says.
struct AdapterCase {
    const char* name;
    std::string in;
    std::string oracleGets;
    std::size_t unadapted;
};

const AdapterCase adapterCases[] = {
    {"PlainTextAndSequencesPass", "ab\033[1;31mc\033[?25l\r\n", "ab\033[1;31mc\033[?25l\r\n", 0},
    {"EscPIsDropped", "\033Pzz\033\\x", "zz\033\\x", 0},
    {"PaletteEntryIsDropped", "\033]P0a1b2c3AB", "AB", 0},
    {"PaletteDigitsEndEarlyOnANonDigit", "\033]P12xAB", "AB", 0},
    {"PaletteResetIsDropped", "\033]Rtext", "text", 0},
    {"OtherOscPasses", "\033]0;title\007x", "\033]0;title\007x", 0},
    {"InvalidUtf8ByteBecomesLatin1", "a\xE9z", "a\xC3\xA9z", 0},
    {"TruncatedSequenceBecomesLatin1", "\xE2\x94q", "\xC3\xA2\xC2\x94q", 1},
    {"ValidUtf8Passes", "\xE2\x94\x80\xC3\xA9", "\xE2\x94\x80\xC3\xA9", 0},
    {"OverlongIsNotValid", "\xE0\x80\x80", "\xC3\xA0\xC2\x80\xC2\x80", 2},
    {"ControlInsideEscapeActsInPlace", "\033\bP", "\b", 0},
    {"Sgr11IsNoted", "\033[0;10;11m", "\033[0;10;11m", 1},
    {"Sgr38ColourElevenIsNotSgr11", "\033[38;5;11;48;2;11;12;11m", "\033[38;5;11;48;2;11;12;11m", 0},
    {"UkMappingIsNoted", "\033(U\033)K", "\033(U\033)K", 2},
    {"ScrollUpIsNoted", "\033[2S", "\033[2S", 1},
    {"ReverseScreenIsNoted", "\033[?5h", "\033[?5h", 1},
    {"AlternateScreenIsDropped", "a\033[?1049hb\033[?1049lc", "abc", 0},
    {"AlternateScreenWithOtherModesIsNoted", "\033[?1049;25h", "\033[?1049;25h", 1},
    {"ControlInsideCsiActsFirst", "\033[2\b;3H", "\b\033[2;3H", 0},
    {"CsiAbortedByEscIsDropped", "\033[12\033[Hx", "\033[Hx", 0},
};

class AdapterTable : public testing::TestWithParam<AdapterCase> {};

TEST_P(AdapterTable, FeedsTheOracleTheConsolesMeaning) {
    const AdapterCase& c = GetParam();
    const auto* bytes = reinterpret_cast<const unsigned char*>(c.in.data());
    ConsoleAdapter whole;
    EXPECT_EQ(escaped(whole.adapt(bytes, c.in.size())), escaped(c.oracleGets));
    EXPECT_EQ(whole.unadapted().size(), c.unadapted);
    ConsoleAdapter byByte;
    std::string pieces;
    for (std::size_t k = 0; k < c.in.size(); ++k) pieces += byByte.adapt(bytes + k, 1);
    EXPECT_EQ(escaped(pieces), escaped(c.oracleGets)) << "fed one byte at a time";
}

INSTANTIATE_TEST_SUITE_P(DifferentialHarness, AdapterTable, testing::ValuesIn(adapterCases),
                         [](const testing::TestParamInfo<AdapterCase>& info) { return std::string(info.param.name); });

TEST(DifferentialHarness, CodePointsMapToTheGlyphsTheEmulationDraws) {
    // The code points draw as themselves; DEC graphics 'y' and 'z' as the console maps them.
    const std::pair<uint32_t, int> cases[] = {
        {0, ' '},           {'A', 'A'},       {0xE9, 0xE9},     {0xB0, 0xB0},     {0x2500, 0x2500},
        {0x2554, 0x2554},   {0x25C6, 0x25C6}, {0x2264, 0x2264}, {0x2A7D, 0x2264}, {0x2A7E, 0x2265},
        {0x4E2D, 0x4E2D},   {0x1F600, 0x1F600}, {0xFFFFFFFF, ' '}};
    for (const auto& [codePoint, glyph] : cases) EXPECT_EQ(glyphForCodePoint(codePoint), glyph) << codePoint;
}

TEST(DifferentialHarness, ColoursAreEntriesOfTheConsolesPalette) {
    EXPECT_EQ(paletteEntryOf(0, 0, 0), 0);
    EXPECT_EQ(paletteEntryOf(0xAA, 0x55, 0), 3);
    EXPECT_EQ(paletteEntryOf(0x55, 0x55, 0x55), 8);
    EXPECT_EQ(paletteEntryOf(0xFF, 0x55, 0x55), 9);
    EXPECT_EQ(paletteEntryOf(0xFF, 0xFF, 0xFF), 15);
    EXPECT_EQ(paletteEntryOf(0x80, 0x80, 0x80), -2);
}

TEST(DifferentialHarness, BoldIsTheBrightTwinOfWhatIsDrawnAfterReverse) {
    setUpTerminal("[GENERAL]\nemulation=linux\n");
    VtermOracle oracle(cellGeometry().rows, cellGeometry().columns);
    oracle.feed("\033[1;31mx\033[7;44my\033[0;1mz\033[7mw");
    EXPECT_EQ(describe(expectedLook(oracle, 0, 0, 0xFFFF, 0x0000)), describe({'x', brightRed, black, false, false}));
    EXPECT_EQ(describe(expectedLook(oracle, 0, 1, 0xFFFF, 0x0000)), describe({'y', brightBlue, consoleRed, false, false}));
    EXPECT_EQ(describe(expectedLook(oracle, 0, 2, 0xFFFF, 0x0000)), describe({'z', white, black, true, false}));
    EXPECT_EQ(describe(expectedLook(oracle, 0, 3, 0xFFFF, 0x0000)), describe({'w', darkGrey, white, false, false}));
}

TEST(DifferentialHarness, ADifferentCellFailsTheComparisonAndIsShown) {
    setUpTerminal("[GENERAL]\nemulation=linux\n");
    VtermOracle oracle(cellGeometry().rows, cellGeometry().columns);
    oracle.feed("\033[2;3H\033[1;4;31mx\033[m");
    feedEmulation(reinterpret_cast<const unsigned char*>("\033[2;3H"), 6);
    const std::string failure = compareScreens(oracle, colourSchemes[0]);
    EXPECT_NE(failure.find("1 cells differ"), std::string::npos) << failure;
    EXPECT_NE(failure.find("row 1, column 2: ours glyph ' ' (32)"), std::string::npos) << failure;
    EXPECT_NE(failure.find("wants glyph 'x' (120) FAAA on 0000, underlined"), std::string::npos) << failure;
    EXPECT_NE(failure.find("cursor: ours at row 1, column 2; libvterm at row 1, column 3"), std::string::npos)
        << failure;
}

TEST(DifferentialHarness, AHiddenCursorCountsAndItsPlaceThenDoesNot) {
    setUpTerminal("[GENERAL]\nemulation=linux\n");
    VtermOracle oracle(cellGeometry().rows, cellGeometry().columns);
    oracle.feed("\033[5;5H\033[?25l");
    const std::string failure = compareScreens(oracle, colourSchemes[0]);
    EXPECT_EQ(failure, "cursor: ours shown, libvterm's hidden\n");
    feedEmulation(reinterpret_cast<const unsigned char*>("\033[?25l"), 6);
    EXPECT_EQ(compareScreens(oracle, colourSchemes[0]), "");
}

TEST(DifferentialHarness, AnErasedCellIsExpectedWithoutReverseOrUnderline) {
    setUpTerminal("[GENERAL]\nemulation=linux\n");
    VtermOracle oracle(cellGeometry().rows, cellGeometry().columns);
    oracle.feed("\033[7;4;31;44mx\033[K");
    EXPECT_EQ(describe(expectedLook(oracle, 0, 0, 0xFFFF, 0x0000)), describe({'x', consoleBlue, consoleRed, false, true}));
    EXPECT_EQ(describe(expectedLook(oracle, 0, 1, 0xFFFF, 0x0000)), describe({' ', consoleRed, consoleBlue, false, false}));
}

TEST(DifferentialHarness, BoldAndUnderlineChangeTheExpectedPixels) {
    setUpTerminal();
    const CellLook plain{'x', 0xFFFF, 0x0000, false, false};
    putGlyph(0, 0, 'x', 0x0000, 0xFFFF, false);
    EXPECT_TRUE(layerCellShows(0, 0, plain));
    EXPECT_FALSE(layerCellShows(0, 0, CellLook{'x', 0xFFFF, 0x0000, true, false}));
    EXPECT_FALSE(layerCellShows(0, 0, CellLook{'x', 0xFFFF, 0x0000, false, true}));
    EXPECT_FALSE(layerCellShows(0, 0, CellLook{'x', 0xFFFF, 0x001F, false, false}));
    EXPECT_EQ(describe(readLayerCell(0, 0)), describe(plain));
}

}  // namespace
