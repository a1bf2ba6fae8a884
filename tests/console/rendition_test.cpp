// The console's SGR: any number of parameters, the eight colours, bright, 256 and true colours mapped to
// the nearest of them, bold, underline and reverse.
#include <gtest/gtest.h>

#include "support/console_cases.h"

namespace {

// Each case draws an x at the home cell, so the case reads the rendition it was drawn with.
ConsoleCase drawn(const char* name, const std::string& sgr, ConsoleCell cell) {
    return ConsoleCase{name, sgr + "x", 0, 1, {{0, 0, 'x', cell.fg, cell.bg, cell.bold, cell.underline}}};
}

// Just the style of the x: colours, bold, underline.
ConsoleCell x(int fg, int bg, bool bold = false, bool underline = false) {
    return ConsoleCell{0, 0, 'x', fg, bg, bold, underline};
}

const ConsoleCase renditionCases[] = {
    drawn("Plain", "", x(white, black)),
    drawn("Foreground", "\033[31m", x(red, black)),
    drawn("Background", "\033[42m", x(white, green)),
    drawn("EveryForeground", "\033[30;47m\033[31m\033[32m\033[33m\033[34m\033[35m\033[36m", x(cyan, white)),
    drawn("Bold", "\033[1m", x(white, black, true)),
    drawn("Underline", "\033[4m", x(white, black, false, true)),
    drawn("DoubleUnderlineIsUnderline", "\033[21m", x(white, black, false, true)),
    drawn("ReverseSwapsTheColours", "\033[31;44;7m", x(blue, red)),
    drawn("ManyParametersAtOnce", "\033[1;4;33;44m", x(yellow, blue, true, true)),
    drawn("SixteenParameters", "\033[1;1;1;1;1;1;1;1;1;1;1;1;1;1;4;32m", x(green, black, true, true)),
    drawn("ThreeParametersPrintNothing", "\033[1;2;3m", x(white, black, true)),
    drawn("ZeroResetsEverything", "\033[1;4;7;31;44m\033[0m", x(white, black)),
    drawn("EmptyResetsEverything", "\033[1;4;31m\033[m", x(white, black)),
    drawn("ZeroAmongOthers", "\033[1;31;0;32m", x(green, black)),
    drawn("OmittedAmongOthersIsZero", "\033[1;31;;32m", x(green, black)),
    drawn("TwentyTwoEndsBold", "\033[1;31m\033[22m", x(red, black)),
    drawn("TwentyFourEndsUnderline", "\033[4m\033[24m", x(white, black)),
    drawn("TwentySevenEndsReverse", "\033[41;7m\033[27m", x(white, red)),
    drawn("DefaultColours", "\033[31;44m\033[39;49m", x(white, black)),
    drawn("DefaultForegroundOnly", "\033[31;44m\033[39m", x(white, blue)),
    drawn("DimBlinkHiddenAndItalicShowNothing", "\033[31m\033[2;5;8;3m", x(red, black)),
    drawn("TheirEndsShowNothing", "\033[31m\033[25;28;23m", x(red, black)),
    drawn("UnknownIsIgnored", "\033[31m\033[6;9;26;50;99;2147483647m", x(red, black)),
    drawn("BrightForegroundIsItsColour", "\033[91m", x(red, black)),
    drawn("BrightWhite", "\033[97m", x(white, black)),
    drawn("BrightBlack", "\033[47;90m", x(black, white)),
    drawn("BrightBackground", "\033[104m", x(white, blue)),
    drawn("Palette1IsRed", "\033[38;5;1m", x(red, black)),
    drawn("Palette9IsRed", "\033[38;5;9m", x(red, black)),
    drawn("Palette8IsBlack", "\033[47;38;5;8m", x(black, white)),
    drawn("CubeBlue", "\033[38;5;21m", x(blue, black)),
    drawn("CubeRed", "\033[38;5;196m", x(red, black)),
    drawn("CubeYellow", "\033[38;5;226m", x(yellow, black)),
    drawn("CubeDarkGreenIsBlack", "\033[47;38;5;22m", x(black, white)),
    drawn("LightGreyIsWhite", "\033[38;5;244m", x(white, black)),
    drawn("DarkGreyIsBlack", "\033[47;38;5;243m", x(black, white)),
    drawn("PaletteBackground", "\033[48;5;4m", x(white, blue)),
    drawn("PaletteLargestIsTheLastGrey", "\033[38;5;2147483647m", x(white, black)),
    drawn("TrueColourOrange", "\033[38;2;255;128;0m", x(yellow, black)),
    drawn("TrueColourDarkGrey", "\033[47;38;2;127;127;127m", x(black, white)),
    drawn("TrueColourBackground", "\033[48;2;0;200;200m", x(white, cyan)),
    drawn("TrueColourLargest", "\033[38;2;2147483647;0;0m", x(red, black)),
    drawn("PaletteThenUnderline", "\033[38;5;1;4m", x(red, black, false, true)),
    drawn("TrueColourThenBold", "\033[38;2;0;0;255;1m", x(blue, black, true)),
    drawn("UnknownKindIsConsumed", "\033[38;7;4m", x(white, black, false, true)),
    drawn("ExtendedColourAloneDoesNothing", "\033[31m\033[38m", x(red, black)),
    drawn("PaletteWithoutIndexDoesNothing", "\033[31m\033[38;5m", x(red, black)),
    drawn("ShortTrueColourLeavesTheRest", "\033[38;2;1;2m", x(white, black, true)),
    {"EraseKeepsTheRenditionOutOfTheCell", "\033[1;4;7;41mx\033[K", 0, 1,
     {{0, 0, 'x', red, white, true, true}, {0, 1, ' ', white, red}}},
    {"ARunDrawnBoldAndUnderlined", "\033[1;4mabc", 0, 3,
     {{0, 0, 'a', white, black, true, true}, {0, 2, 'c', white, black, true, true}}},
};

INSTANTIATE_TEST_SUITE_P(Rendition, ConsoleTable, testing::ValuesIn(renditionCases), ConsoleCaseName());

}  // namespace
