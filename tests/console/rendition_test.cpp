// The console's SGR and palette: any number of parameters, the sixteen colours, bold as the bright twin,
// half-bright, reverse as the console builds it, 256 and true colours shoehorned as the console does,
// the palette sequences, the half-bright colour and the default pair, and the COLORS palette keys.
#include <gtest/gtest.h>

#include "support/console_cases.h"

namespace {

// Each case draws an x at the home cell, so the case reads the rendition it was drawn with.
ConsoleCase drawn(const char* name, const std::string& sgr, ConsoleCell cell) {
    // Of the given cell only the colours, bold and underline are used; position and character are
    // set here. The x goes to row 0, column 0 and leaves the cursor at column 1, so sgr must
    // neither print nor move the cursor. Red, for instance, feeds "\033[31m" followed by x and
    // expects one red cell on black. Cases that expect another cursor position or more than one
    // cell are written out in braces in the table instead.
    return ConsoleCase{name, sgr + "x", 0, 1, {{0, 0, 'x', cell.fg, cell.bg, cell.bold, cell.underline}}};
}

// Just the style of the x: colours, widened pixels, underline.
ConsoleCell x(int fg, int bg, bool widened = false, bool underline = false) {
    // The row, column and character only fill the fields before the colours, as drawn sets its
    // own. The widened flag lands in the cell's bold field, so it says how the glyph is drawn and
    // not whether SGR 1 was sent: bold red expects brightRed with widened false, while bold on the
    // configured white expects white with widened true.
    return ConsoleCell{0, 0, 'x', fg, bg, widened, underline};
}

// Red ff keeps its top five bits, 31, giving 0xF800; green 80 keeps its top six, 32, giving
// 0x0400; blue adds nothing.
constexpr int orange = 0xFC00;  // ff8000 as RGB565

// The configuration's colours are white on black: white is no normal colour of the palette, so bold
// leaves it white and widens its pixels.
const ConsoleCase renditionCases[] = {
    drawn("Plain", "", x(white, black)),
    drawn("Black", "\033[30;47m", x(black, lightGrey)),
    drawn("Red", "\033[31m", x(consoleRed, black)),
    drawn("Green", "\033[32m", x(consoleGreen, black)),
    drawn("Brown", "\033[33m", x(consoleBrown, black)),
    drawn("Blue", "\033[34m", x(consoleBlue, black)),
    drawn("Magenta", "\033[35m", x(consoleMagenta, black)),
    drawn("Cyan", "\033[36m", x(consoleCyan, black)),
    drawn("LightGrey", "\033[37m", x(lightGrey, black)),
    drawn("RedBackground", "\033[41m", x(white, consoleRed)),
    drawn("BrownBackground", "\033[43m", x(white, consoleBrown)),
    drawn("LightGreyBackground", "\033[47m", x(white, lightGrey)),
    drawn("HundredsAreTheFortiesNotBright", "\033[101m", x(white, consoleRed)),
    drawn("HundredSevenIsLightGrey", "\033[30;107m", x(black, lightGrey)),
    drawn("NinetyIsBoldBlack", "\033[90m", x(darkGrey, black)),
    drawn("NinetyOneIsBrightRed", "\033[91m", x(brightRed, black)),
    drawn("NinetyTwoIsBrightGreen", "\033[92m", x(brightGreen, black)),
    drawn("NinetyThreeIsYellow", "\033[93m", x(brightYellow, black)),
    drawn("NinetyFourIsBrightBlue", "\033[94m", x(brightBlue, black)),
    drawn("NinetyFiveIsBrightMagenta", "\033[95m", x(brightMagenta, black)),
    drawn("NinetySixIsBrightCyan", "\033[96m", x(brightCyan, black)),
    drawn("NinetySevenIsWhite", "\033[30;47m\033[97m", x(white, lightGrey)),
    drawn("NinetiesAreBoldSoTwentyTwoDimsThem", "\033[91m\033[22m", x(consoleRed, black)),
    drawn("BoldBlackIsDarkGrey", "\033[1;30m", x(darkGrey, black)),
    drawn("BoldRedIsBrightRed", "\033[1;31m", x(brightRed, black)),
    drawn("BoldBeforeOrAfterTheColour", "\033[33;1m", x(brightYellow, black)),
    drawn("BoldLightGreyIsWhite", "\033[1;37;44m", x(white, consoleBlue)),
    drawn("BoldWhiteOnLightGreyShows", "\033[0;10;1m\033[37m\033[47m", x(white, lightGrey)),
    drawn("BoldConfiguredWhiteIsWidened", "\033[1m", x(white, black, true)),
    drawn("BoldLeavesTheBackground", "\033[1;44m", x(white, consoleBlue, true)),
    drawn("TwentyTwoEndsBold", "\033[1;31m\033[22m", x(consoleRed, black)),
    drawn("HalfBrightIsDarkGrey", "\033[2m", x(darkGrey, black)),
    drawn("HalfBrightOverTheColour", "\033[2;31;44m", x(darkGrey, consoleBlue)),
    drawn("TwentyTwoEndsHalfBright", "\033[2;31m\033[22m", x(consoleRed, black)),
    drawn("HalfBrightAfterBoldWins", "\033[1;2;31m", x(darkGrey, black)),
    drawn("BoldAfterHalfBrightWins", "\033[2;1;31m", x(brightRed, black)),
    drawn("Underline", "\033[4m", x(white, black, false, true)),
    drawn("DoubleUnderlineIsUnderline", "\033[21m", x(white, black, false, true)),
    drawn("BoldUnderlinedRed", "\033[1;4;31m", x(brightRed, black, false, true)),
    drawn("ReverseSwapsTheColours", "\033[31;44;7m", x(consoleBlue, consoleRed)),
    drawn("ReverseOfTheConfiguredPair", "\033[7m", x(black, white)),
    // The console brightens the foreground it draws, which reverse took from the background.
    drawn("BoldReverseBrightensTheSwappedForeground", "\033[1;7;31;44m", x(brightBlue, consoleRed)),
    drawn("BoldReverseOfLightGreyOnBlack", "\033[1;7;37;40m", x(darkGrey, lightGrey)),
    drawn("BoldReverseOfTheConfiguredBlackIsDarkGrey", "\033[1;7m", x(darkGrey, white)),
    // Reverse swaps the three colour bits only: half-bright's bright bit stays with the foreground.
    drawn("HalfBrightReverse", "\033[2;7;44m", x(brightBlue, black)),
    drawn("ManyParametersAtOnce", "\033[1;4;33;44m", x(brightYellow, consoleBlue, false, true)),
    drawn("SixteenParameters", "\033[1;1;1;1;1;1;1;1;1;1;1;1;1;1;4;32m", x(brightGreen, black, false, true)),
    drawn("ThreeParametersAtOnce", "\033[1;2;3m", x(darkGrey, black)),
    drawn("ZeroResetsEverything", "\033[1;4;7;31;44m\033[0m", x(white, black)),
    drawn("EmptyResetsEverything", "\033[2;4;31m\033[m", x(white, black)),
    drawn("ZeroAmongOthers", "\033[1;31;0;32m", x(consoleGreen, black)),
    drawn("OmittedAmongOthersIsZero", "\033[1;31;;32m", x(consoleGreen, black)),
    drawn("TwentyFourEndsUnderline", "\033[4m\033[24m", x(white, black)),
    drawn("TwentySevenEndsReverse", "\033[41;7m\033[27m", x(white, consoleRed)),
    drawn("DefaultColours", "\033[31;44m\033[39;49m", x(white, black)),
    drawn("DefaultForegroundOnly", "\033[31;44m\033[39m", x(white, consoleBlue)),
    drawn("BlinkHiddenAndItalicShowNothing", "\033[31m\033[5;8;3m", x(consoleRed, black)),
    drawn("TheirEndsShowNothing", "\033[31m\033[25;28;23m", x(consoleRed, black)),
    drawn("UnknownIsIgnored", "\033[31m\033[6;9;26;50;99;2147483647m", x(consoleRed, black)),
    drawn("Palette0IsBlack", "\033[47;38;5;0m", x(black, lightGrey)),
    drawn("Palette1IsRed", "\033[38;5;1m", x(consoleRed, black)),
    drawn("Palette7IsLightGrey", "\033[38;5;7m", x(lightGrey, black)),
    drawn("Palette8IsDarkGrey", "\033[38;5;8m", x(darkGrey, black)),
    drawn("Palette9IsBrightRed", "\033[38;5;9m", x(brightRed, black)),
    drawn("Palette15IsWhite", "\033[47;38;5;15m", x(white, lightGrey)),
    drawn("CubeBlackIsBlack", "\033[47;38;5;16m", x(black, lightGrey)),
    drawn("CubeRedIsBrightRed", "\033[38;5;196m", x(brightRed, black)),
    drawn("CubeBlueIsBrightBlue", "\033[38;5;21m", x(brightBlue, black)),
    drawn("CubeYellowIsYellow", "\033[38;5;226m", x(brightYellow, black)),
    drawn("CubeDarkGreenIsGreen", "\033[38;5;22m", x(consoleGreen, black)),
    drawn("CubeOrangeIsBrightRed", "\033[38;5;208m", x(brightRed, black)),
    drawn("GreyRampMiddleIsLightGrey", "\033[38;5;244m", x(lightGrey, black)),
    drawn("GreyRampDarkIsDarkGrey", "\033[38;5;235m", x(darkGrey, black)),
    drawn("GreyRampLightestIsWhite", "\033[47;38;5;255m", x(white, lightGrey)),
    drawn("PaletteLargestIsTheLastGrey", "\033[47;38;5;2147483647m", x(white, lightGrey)),
    drawn("ExtendedForegroundEndsBold", "\033[1;38;5;1m", x(consoleRed, black)),
    drawn("ExtendedBrightEndsWithTwentyTwo", "\033[38;5;196;22m", x(consoleRed, black)),
    drawn("TrueColourOrangeIsYellow", "\033[38;2;255;128;0m", x(brightYellow, black)),
    drawn("TrueColourHalfIsNotAbove", "\033[38;2;200;100;0m", x(brightRed, black)),
    drawn("TrueColourAtAAIsNormal", "\033[38;2;170;0;0m", x(consoleRed, black)),
    drawn("TrueColourAboveAAIsBright", "\033[38;2;171;0;0m", x(brightRed, black)),
    drawn("TrueColourGrey55IsDarkGrey", "\033[38;2;85;85;85m", x(darkGrey, black)),
    drawn("TrueColourGrey56IsLightGrey", "\033[38;2;86;86;86m", x(lightGrey, black)),
    drawn("TrueColourLargest", "\033[38;2;2147483647;0;0m", x(brightRed, black)),
    drawn("PaletteBackground", "\033[48;5;4m", x(white, consoleBlue)),
    drawn("BrightPaletteBackgroundIsItsDarkTwin", "\033[48;5;12m", x(white, consoleBlue)),
    drawn("CubeBackgroundIntoTheEight", "\033[48;5;196m", x(white, consoleRed)),
    drawn("TrueColourBackground", "\033[48;2;0;200;200m", x(white, consoleCyan)),
    drawn("TrueColourBackgroundBelowHalfIsBlack", "\033[44m\033[48;2;127;127;127m", x(white, black)),
    drawn("PaletteThenUnderline", "\033[38;5;1;4m", x(consoleRed, black, false, true)),
    drawn("TrueColourThenBold", "\033[38;2;0;0;170;1m", x(brightBlue, black)),
    drawn("UnknownKindIsConsumed", "\033[38;7;4m", x(white, black, false, true)),
    drawn("ExtendedColourAloneDoesNothing", "\033[31m\033[38m", x(consoleRed, black)),
    drawn("PaletteWithoutIndexDoesNothing", "\033[31m\033[38;5m", x(consoleRed, black)),
    drawn("ShortTrueColourLeavesTheRest", "\033[38;2;1;2m", x(darkGrey, black)),
    {"EraseKeepsTheRenditionOutOfTheCell", "\033[1;4;7;41mx\033[K", 0, 1,
     {{0, 0, 'x', brightRed, white, false, true}, {0, 1, ' ', white, consoleRed}}},
    {"EraseIgnoresBoldAndHalfBright", "\033[1;41mx\033[K\033[2mx\033[K", 0, 2,
     {{0, 1, 'x', darkGrey, consoleRed}, {0, 2, ' ', white, consoleRed}}},
    {"ARunDrawnBoldAndUnderlined", "\033[1;4mabc", 0, 3,
     {{0, 0, 'a', white, black, true, true}, {0, 2, 'c', white, black, true, true}}},

    // ESC ] P and ESC ] R
    drawn("PaletteEntrySet", "\033]P1ff8000\033[31m", x(orange, black)),
    drawn("PaletteEntrySetWhileInUse", "\033[31m\033]P1FF8000", x(orange, black)),
    drawn("PaletteBrightTwinSet", "\033]P9ff8000\033[1;31m", x(orange, black)),
    drawn("PaletteHalfBrightSet", "\033]P8ff8000\033[2m", x(orange, black)),
    drawn("PaletteReset", "\033]P1ff8000\033]R\033[31m", x(consoleRed, black)),
    drawn("PaletteBrokenOffChangesNothing", "\033]P1ff80\033[31m", x(consoleRed, black)),
    {"PaletteLeavesDrawnCellsAsTheyAre", "\033[31ma\033]P10000ffb", 0, 2,
     {{0, 0, 'a', consoleRed, black}, {0, 1, 'b', blue, black}}},
    {"ResetKeepsThePalette", "\033]P1ff8000\033c\033[31mx", 0, 1, {{0, 0, 'x', orange, black}}},

    // ESC [ 2 ; n ], ESC [ 8 ] and ESC [ 1 ; n ]
    drawn("HalfBrightColourSet", "\033[2;4]\033[2m", x(consoleBlue, black)),
    drawn("HalfBrightColourSetWhileInUse", "\033[2m\033[2;12]", x(brightBlue, black)),
    drawn("HalfBrightColourOutOfRangeIgnored", "\033[2;16]\033[2m", x(darkGrey, black)),
    drawn("DefaultPairSet", "\033[1;33;44m\033[8]", x(brightYellow, consoleBlue)),
    drawn("DefaultPairIsWhatZeroGives", "\033[32;41m\033[8]\033[1;35;46m\033[0m", x(consoleGreen, consoleRed)),
    drawn("DefaultPairIsWhatThirtyNineGives", "\033[31;44m\033[8]\033[32m\033[39m", x(consoleRed, consoleBlue)),
    drawn("DefaultPairAsDrawnReversed", "\033[31;44;7m\033[8]", x(consoleBlue, consoleRed)),
    {"DefaultPairErases", "\033[44m\033[8]\033[2J", 0, 0, {{0, 0, ' ', white, consoleBlue}, {22, 52, ' ', white, consoleBlue}}},
    drawn("UnderlineColourChangesNothingDrawn", "\033[1;2]\033[4m", x(white, black, false, true)),
    drawn("OtherSettingsChangeNothing", "\033[31m\033[9;5]\033[10;440]\033[]", x(consoleRed, black)),
};

// Each row runs through both ConsoleTable tests, and the split one takes only the bytes, so the
// expected cells are compared in the whole-feed test. In PaletteLeavesDrawnCellsAsTheyAre the
// palette sequence takes exactly seven hex digits, the entry 1 and the colour 0000ff. The b after
// them is also a hex digit but must be printed, which is why the cursor ends at column 2. The a
// drawn earlier keeps the old red, because a palette change reaches only what is drawn later.
INSTANTIATE_TEST_SUITE_P(Rendition, ConsoleTable, testing::ValuesIn(renditionCases), ConsoleCaseName());

// Ties a configuration to the console case that must hold under it, since these expectations
// depend on the palette keys, the default pair or the font.
struct ConfiguredCase {
    // Becomes the last part of the test's name, so it must be unique within the table and made of
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    // Each line needs its closing newline: the test appends the missing default keys straight
    // after this text, and "color1=2016" without one would run into "bgcolor=0".
    const char* colours;  // the COLORS lines; bgcolor and fgcolor 0 and 65535 unless given
    // Chooses term_size 2 when true and 1 when false. The small font gets cases of its own because
    // bold may widen a glyph there too.
    bool smallFont;
    // Carries the bytes and the expected cell. Its own name plays no part in naming the test; the
    // outer name does that.
    ConsoleCase drawn;
};

// GoogleTest prints a parameter through this operator and would otherwise dump the bytes of the
// struct. It has to stand in the same namespace as ConfiguredCase to be found by
// argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const ConfiguredCase& c) { return out << c.name; }

// The configured numbers are RGB565 in decimal: 2016 is 0x07E0, all green bits, 31 is 0x001F, all
// blue, and 63488 is 0xF800, all red. In PaletteKeyIsWhatResetGoesBackTo entry 4 is configured
// red, set to black by ESC ] P and put back by ESC ] R, so SGR 34 draws red and not the console's
// blue. In ConfiguredBackgroundReversedBold reverse makes the configured background, 21, the
// foreground, and bold then turns it into the bright blue, on the white taken from the foreground.
const ConfiguredCase configuredCases[] = {
    {"PaletteKeySetsTheColour", "color1=2016\n", false, drawn("", "\033[31m", x(green, black))},
    {"PaletteKeySetsTheBrightTwin", "color9=31\n", false, drawn("", "\033[1;31m", x(blue, black))},
    {"PaletteKeyIsWhatResetGoesBackTo", "color4=63488\n", false,
     drawn("", "\033]P4000000\033]R\033[34m", x(red, black))},
    {"AbsentKeysKeepTheConsolesColours", "color1=2016\n", false, drawn("", "\033[32m", x(consoleGreen, black))},
    {"LastPaletteKey", "color15=2016\n", false, drawn("", "\033[97m", x(green, black))},
    // A configured light grey is the console's default: bold makes it white.
    {"BoldConfiguredLightGreyIsWhite", "fgcolor=44373\n", false, drawn("", "\033[1m", x(white, black))},
    {"BoldConfiguredLightGreyIsWhiteInTheSmallFont", "fgcolor=44373\n", true, drawn("", "\033[1m", x(white, black))},
    // No brighter white: widened, in the 4x6 font with its gaps kept.
    {"BoldConfiguredWhiteInTheSmallFontIsWidened", "", true, drawn("", "\033[1m", x(white, black, true))},
    {"BoldRedInTheSmallFont", "", true, drawn("", "\033[1;31m", x(brightRed, black))},
    {"BoldConfiguredNonPaletteColourWidened", "fgcolor=2016\n", false, drawn("", "\033[1m", x(green, black, true))},
    {"ConfiguredBackgroundReversedBold", "bgcolor=21\n", false,
     drawn("", "\033[1;7m", x(brightBlue, white))},
};

// Separate from ConsoleTable because those tests pass only the case to expectConsoleCase, while
// here every case brings its own configuration.
class ConfiguredRendition : public testing::TestWithParam<ConfiguredCase> {};

// Builds the configuration text, fills in the default pair where the case leaves it out, and then
// checks the case under it. The bytes are fed through expectConsoleCase only; the split check is
// not run for these cases.
TEST_P(ConfiguredRendition, DrawsAsConfigured) {
    const ConfiguredCase& c = GetParam();
    // The first literal is made a std::string because two character pointers cannot be joined with
    // +. The conditional needs its parentheses, as + binds tighter than ?:. [COLORS] comes last so
    // that whatever is appended, the case's own lines and the defaults below, falls into that
    // section.
    std::string config = std::string("[GENERAL]\nvkeyboard=false\nemulation=linux\nterm_size=") +
                         (c.smallFont ? "2" : "1") + "\n[COLORS]\n" + c.colours;
    const std::string given = c.colours;
    // A default is added only when the case does not set the key, so no key appears twice. For
    // "color1=2016" the section ends up with color1=2016, bgcolor=0 and fgcolor=65535; for
    // "fgcolor=44373" only bgcolor=0 is added. A palette key such as color1 cannot be mistaken for
    // either name, since the search needs the leading bg or fg.
    if (given.find("bgcolor") == std::string::npos) config += "bgcolor=0\n";
    // Together with the black background this gives the white on black that the expected cells
    // assume wherever a case does not say otherwise.
    if (given.find("fgcolor") == std::string::npos) config += "fgcolor=65535\n";
    expectConsoleCase(c.drawn, config.c_str());
}

// The lambda supplies the readable suffix, so a failure reads
// Colours/ConfiguredRendition.DrawsAsConfigured/LastPaletteKey instead of ending in an index.
// GoogleTest stops at registration when two rows give the same name.
INSTANTIATE_TEST_SUITE_P(Colours, ConfiguredRendition, testing::ValuesIn(configuredCases),
                         [](const testing::TestParamInfo<ConfiguredCase>& info) { return info.param.name; });

}  // namespace
