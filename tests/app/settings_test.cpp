// GENERAL and COLORS as start-up applies them: flags compared exactly, the geometry rule, the text layer.
#include "config/config.h"
#include "display/geometry.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "config/config_file.h"
#include "app/startup.h"
#include "display/fonts.h"
#include "display/surfaces.h"
#include "support/test_env.h"

namespace {

// Feeds GENERAL and COLORS text to the program's own set-up code and checks the result, both in
// the parsed Config and in the live state behind it. The geometry table drives a parameterised
// test that applies the GENERAL settings alone, and the flag and count tests stop at the Config
// that configOf returns. The colour, video and picture tests run the whole set-up through
// setUpTerminal, then read the terminal, the SDL surfaces and the screen's pixels. That live state
// is shared by the process, so a test applies its own configuration before it reads any of it.
struct GeometryCase {
    std::string general;  // lines of the GENERAL section
    int charWidth;
    int charHeight;
    int columns;
    int textAreaHeight;
    int rows;
};

// Columns are 320 divided by the cell width, rounded down: 53 for 6 and 80 for 4. The text area is
// a whole number of rows, so 20 rows of 10 give 200 and 34 rows of 6 give 204. Without the
// keyboard it is one row short of what 240 pixels would hold: 23 rows of 10 (230) or 39 of 6
// (234). For 0x2, atoi stops at the x and returns 0, which leaves the 6x10 font.
const GeometryCase geometryCases[] = {
    {"", 6, 10, 53, 200, 20},
    {"vkeyboard=false\n", 6, 10, 53, 230, 23},
    {"term_size=2\n", 4, 6, 80, 204, 34},
    {"term_size=2\nvkeyboard=false\n", 4, 6, 80, 234, 39},
    // term_size goes through atoi.
    {"term_size=02\n", 4, 6, 80, 204, 34},
    {"term_size=2x\n", 4, 6, 80, 204, 34},
    {"term_size=0x2\n", 6, 10, 53, 200, 20},
    {"term_size=3\n", 6, 10, 53, 200, 20},
    {"term_size=\n", 6, 10, 53, 200, 20},
    // Key names fold every letter, Z included.
    {"TERM_SIZE=2\n", 4, 6, 80, 204, 34},
    {"VKEYBOARD=false\nTerm_Size=2\n", 4, 6, 80, 234, 39},
    // Flags are compared exactly.
    {"vkeyboard=True\n", 6, 10, 53, 230, 23},
    {"vkeyboard=\n", 6, 10, 53, 230, 23},
};

class ScreenGeometry : public testing::TestWithParam<GeometryCase> {};

}  // namespace

TEST_P(ScreenGeometry, FollowsTermSizeAndTheKeyboard) {
    const GeometryCase& c = GetParam();
    applyGeneralSettings(configOf("[GENERAL]\n" + c.general), sessions(), testDisplay());
    EXPECT_EQ(cellGeometry().charWidth, c.charWidth);
    EXPECT_EQ(cellGeometry().charHeight, c.charHeight);
    // The cases name no font, so the expected table is derived from the cell width; a third cell
    // size would need more than this two-way choice.
    EXPECT_EQ(cellGeometry().fontTable, c.charWidth == 4 ? font4x6 : font6x10);
    EXPECT_EQ(cellGeometry().columns, c.columns);
    EXPECT_EQ(cellGeometry().textAreaHeight, c.textAreaHeight);
    EXPECT_EQ(cellGeometry().rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(General, ScreenGeometry, testing::ValuesIn(geometryCases));

// Section and key names fold case but values do not: "Auto" turns usbKeyboardAuto off, while
// "auto" keeps it on. The flags that start true are set to something else here, and those that
// start false are set to "true", so a key that was ignored would show.
TEST(GeneralSettings, FlagsTakeTheirDefaultsAndExactValues) {
    Config config = configOf("");
    EXPECT_TRUE(config.vkeyboard);
    EXPECT_TRUE(config.usbKeyboardAuto);
    EXPECT_FALSE(config.switchKeys);
    EXPECT_FALSE(config.touchTyping);
    EXPECT_TRUE(config.wakeOnInput);

    config = configOf("[general]\nUsbKeyboard=Auto\nswitch_keys=true\nvkeyboard=false\nTouchType=true\n"
                   "wake_on_input=false\n");
    EXPECT_FALSE(config.wakeOnInput);
    EXPECT_FALSE(config.vkeyboard);
    EXPECT_FALSE(config.usbKeyboardAuto);
    EXPECT_TRUE(config.switchKeys);
    EXPECT_TRUE(config.touchTyping);

    // switch_keys and touchtype are reset by every application, not kept from an earlier one; only exactly
    // "true" keeps the wake on input.
    config = configOf("[GENERAL]\nswitch_keys=TRUE\nusbkeyboard=auto\ntouchtype=True\nwake_on_input=yes\n");
    EXPECT_FALSE(config.wakeOnInput);
    EXPECT_FALSE(config.switchKeys);
    EXPECT_FALSE(config.touchTyping);
    EXPECT_TRUE(config.usbKeyboardAuto);
    EXPECT_TRUE(config.vkeyboard);
}

// The value counts to its last character: a capital L or one trailing space already leaves the
// console emulation off, so values must reach the comparison neither folded nor trimmed.
TEST(GeneralSettings, EmulationIsTheConsoleOnlyForExactlyLinux) {
    const struct {
        const char* general;
        bool console;
    } cases[] = {{"emulation=linux\n", true}, {"EMULATION=linux\n", true},   {"", false},
                 {"emulation=Linux\n", false}, {"emulation=linux \n", false}, {"emulation=vt100\n", false},
                 {"emulation=\n", false}};
    for (const auto& c : cases) {
        const Config config = configOf(std::string("[GENERAL]\n") + c.general);
        EXPECT_EQ(config.consoleEmulation, c.console) << c.general;
    }
    EXPECT_FALSE(configOf("").consoleEmulation);
}

TEST(GeneralSettings, CountsGoThroughTheirParsers) {
    // Both counts are above their limits and come back as the limits, not as the defaults.
    const Config config = configOf("[GENERAL]\nsessions=9\nscrollback=20000\n");
    EXPECT_EQ(config.sessions, mostSessions);
    EXPECT_EQ(config.scrollbackRows, mostHistoryRows);
    EXPECT_EQ(configOf("[GENERAL]\nsessions=3\nscrollback=250\n").sessions, 3);
    EXPECT_EQ(configOf("[GENERAL]\nsessions=3\nscrollback=250\n").scrollbackRows, 250);
    EXPECT_EQ(configOf("").sessions, 1);
    EXPECT_EQ(configOf("").scrollbackRows, 0);
}

TEST(ColourSettings, PaletteEntriesAndThePictureAreReadOnlyWhenPresent) {
    const Config config = configOf("[COLORS]\ncolor0=31\ncolor15=\ncolor16=5\nbackground=\n");
    EXPECT_EQ(config.paletteColours[0], 31);
    EXPECT_EQ(config.paletteColours[15], 0);  // present but empty: atoi gives 0
    // color16 lies past the last entry, 15, and must change nothing. Entry 1 is part of this loop,
    // so a lookup that took color16 for color1 by its prefix would fail here.
    for (int entry = 1; entry < 15; ++entry) EXPECT_EQ(config.paletteColours[entry], std::nullopt) << entry;
    // Present but empty still names a picture to try.
    EXPECT_EQ(config.background, "");
    EXPECT_EQ(configOf("").background, std::nullopt);
}

TEST(ColourSettings, AbsentKeysKeepTheStartingColours) {
    const Config config = setUpTerminal("");
    EXPECT_EQ(config.defaultBgColour, 0);
    EXPECT_EQ(term().bgColour, 0);
    EXPECT_EQ(config.defaultFgColour, 65535);
    EXPECT_EQ(term().fgColour, 65535);
    EXPECT_EQ(config.cursorColour, 2016);
    // SDL leaves out pixels equal to the colour key when it copies the layer, so cells in the
    // background colour let what lies beneath show through. The key therefore has to follow the
    // background colour.
    EXPECT_TRUE(surfaces().textLayer->flags & SDL_SRCCOLORKEY);
    EXPECT_EQ(surfaces().textLayer->format->colorkey, 0u);
    EXPECT_TRUE(layerAreaIs(0, 0, 320, cellGeometry().textAreaHeight, 0));
}

TEST(ColourSettings, SetTheColoursAndKeyAndFillTheTextLayer) {
    // Colours are 16-bit pixel values with 5, 6 and 5 bits: 31 is 0x001F, full blue, and 63488 is
    // 0xF800, full red.
    const Config config = setUpTerminal("[COLORS]\nbgcolor=31\nfgcolor=63488\ncursorcolor=12\n");
    EXPECT_EQ(config.defaultBgColour, 31);
    EXPECT_EQ(term().bgColour, 31);
    EXPECT_EQ(config.defaultFgColour, 63488);
    EXPECT_EQ(term().fgColour, 63488);
    EXPECT_EQ(config.cursorColour, 12);
    EXPECT_EQ(surfaces().textLayer->format->colorkey, 31u);
    EXPECT_TRUE(layerAreaIs(0, 0, 320, cellGeometry().textAreaHeight, 31));

    // Present but empty, or not a number: atoi gives 0.
    setUpTerminal("[COLORS]\nbgcolor=\nfgcolor=white\n");
    EXPECT_EQ(term().bgColour, 0);
    EXPECT_EQ(term().fgColour, 0);
    // The set-up before this one left the key at 31, so a 0 here also shows that a second set-up
    // replaces it.
    EXPECT_EQ(surfaces().textLayer->format->colorkey, 0u);
}

TEST(VideoSetup, CreatesTheDisplayAndATextLayerOfTheTextAreasHeight) {
    setUpTerminal("[GENERAL]\nterm_size=2\nvkeyboard=false\n");
    // Asserted rather than expected, because the lines below go through the pointer.
    ASSERT_NE(surfaces().screenSurface, nullptr);
    EXPECT_EQ(surfaces().screenSurface->w, 320);
    EXPECT_EQ(surfaces().screenSurface->h, 240);
    EXPECT_EQ(surfaces().screenSurface->format->BitsPerPixel, 16);
    ASSERT_NE(surfaces().textLayer, nullptr);
    EXPECT_EQ(surfaces().textLayer->w, 320);
    // 39 rows of 6 pixels; the layer has the text area's height, not the screen's 240.
    EXPECT_EQ(surfaces().textLayer->h, 234);
    EXPECT_EQ(surfaces().textLayer->format->BitsPerPixel, 16);
    EXPECT_EQ(surfaces().textLayer->format->Rmask, 0xF800u);
    EXPECT_EQ(surfaces().textLayer->format->Gmask, 0x07E0u);
    EXPECT_EQ(surfaces().textLayer->format->Bmask, 0x001Fu);
    EXPECT_EQ(surfaces().textLayer->format->Amask, 0u);
    // SDL_QUERY and the -1 below only ask for the current state. The mouse pointer is hidden, and
    // key events carry their Unicode character.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), 0);
    EXPECT_EQ(SDL_EnableUNICODE(-1), 1);
}

TEST(VideoSetup, NamesTheWindowZarnak) {
    setUpTerminal("");
    char* title = nullptr;
    char* iconTitle = nullptr;
    SDL_WM_GetCaption(&title, &iconTitle);
    EXPECT_STREQ(title, "zarnak");
    EXPECT_STREQ(iconTitle, "zarnak");
}

TEST(BackgroundPicture, IsShownWholeWhenItLoads) {
    std::string picture = writePictureFile(320, 240, 0x001F);
    const Config config = setUpTerminal("[COLORS]\nbackground=" + picture + "\n");
    EXPECT_EQ(config.background, picture);
    ASSERT_NE(surfaces().backgroundSurface, nullptr);
    // Nothing has been written to the terminal, so the keyed text layer hides no part of the
    // picture.
    EXPECT_TRUE(screenAreaIs(0, 0, 320, 240, 0x001F));
}

TEST(BackgroundPicture, MissingOrAbsentLeavesNoPictureAndABlackScreen) {
    // The Config keeps the path even though no picture loads from it; only the null surface tells
    // that the load failed.
    EXPECT_EQ(setUpTerminal("[COLORS]\nbackground=/nonexistent/picture.png\n").background,
              "/nonexistent/picture.png");
    EXPECT_EQ(surfaces().backgroundSurface, nullptr);
    EXPECT_TRUE(screenAreaIs(0, 0, 320, 240, 0));

    // Absent: no path at all.
    EXPECT_EQ(setUpTerminal("").background, std::nullopt);
    EXPECT_EQ(surfaces().backgroundSurface, nullptr);
}
