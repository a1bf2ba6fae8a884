// Building the keyboard from small configurations: the modifier section, sections, buttons and their faults.
#include "config/config.h"
#include <gtest/gtest.h>

#include <string>

#include "config/config_file.h"
#include "display/surfaces.h"
#include "keyboard_checks.h"
#include "support/colours.h"
#include "support/test_env.h"
#include "vkeyboard/key_button.h"
#include "vkeyboard/key_section.h"
#include "vkeyboard/layout_loader.h"
#include "vkeyboard/modifier_section.h"
#include "vkeyboard/virtual_keyboard.h"

namespace {
// The settings the tests of this file run with, stated by each one's set-up.
Config settings;
// The on-screen keyboard the tests of this file build, released by each one's tear-down.
OnScreenKeys onScreen;

// This colour is painted over the screen before a load, so that a pixel still holding it shows
// that nothing was drawn there.
constexpr uint16_t marker = 0xF81F;

// A button section with all twelve keys, minus the one named in `without`.
std::string button(const std::string& name, int row, int col, int sectionRow, int sectionCol,
                   const std::string& value, const std::string& label, const std::string& without = "") {
    // Each value can be told from the others: for value "x" the shift value is "Sx" and the ctrl
    // value "#3#". Colour 31 is the background and 65504 the foreground of a plain key, and
    // highlighting swaps the two.
    const std::pair<std::string, std::string> keys[] = {
        {"row", std::to_string(row)},
        {"col", std::to_string(col)},
        {"sectionrow", std::to_string(sectionRow)},
        {"sectioncol", std::to_string(sectionCol)},
        {"bgcolor", "31"},
        {"fgcolor", "65504"},
        {"value", value},
        {"label", label},
        {"shiftvalue", "S" + value},
        {"shiftlabel", "shift " + label},
        {"ctrlvalue", "#3#"},
        {"ctrllabel", "^" + label},
    };
    std::string text = "[" + name + "]\n";
    // The key named in `without` loses its whole line, so the loader finds it absent rather than
    // present with nothing after the equals sign.
    for (const auto& [key, text_value] : keys)
        if (key != without) text += key + "=" + text_value + "\n";
    return text;
}

// Each test hands its own configuration text to load(), then checks both the keyboard objects and
// the pixels. Text cells are 6 pixels wide and 10 high, so text row 21 starts at y 210 and text
// column 11 at x 66.
class LayoutLoading : public ::testing::Test {
protected:
    void SetUp() override { setUpKeyboardTest(); }
    // `onScreen` outlives the fixture, so without this release a keyboard would carry over into
    // the next test, and those that expect a null keyboard would fail.
    void TearDown() override { onScreen.release(); }

    // Both stages, as start-up runs them; false when the first stage found no "count".
    bool load(const std::string& text) {
        ConfigFile config = configFrom(text);
        // The second stage runs only after the first has succeeded, since without a "count" there
        // is no keyboard for it to fill. Both stages read the same parsed configuration.
        if (!loadKeyboardLayoutFirstStage(onScreen, config, settings, testDisplay())) return false;
        loadKeyboardLayoutSecondStage(onScreen, config, testDisplay());
        return true;
    }
};

TEST_F(LayoutLoading, WithoutCountNothingIsBuiltOrDrawn) {
    SDL_FillRect(surfaces().screenSurface, nullptr, marker);
    // The section itself has its id, rows and cols, so the missing "count" alone is what stops the
    // load.
    EXPECT_FALSE(load("[SECTIONS]\nsection=letters\n" + std::string("[letters]\nsectionid=2\nrows=1\ncols=1\n")));
    EXPECT_EQ(onScreen.keyboard, nullptr);
    EXPECT_EQ(onScreen.shiftKey, nullptr);
    EXPECT_EQ(onScreen.ctrlKey, nullptr);
    EXPECT_EQ(onScreen.altKey, nullptr);
    // The area is the whole screen, so this also rules out the modifier keys having been drawn
    // before the load gave up.
    EXPECT_TRUE(screenAreaIs(0, 0, 320, 240, marker));
}

TEST_F(LayoutLoading, TheModifierSectionStandsInSlotZeroWithItsIndicators) {
    // A count with no section listed is enough for a keyboard, and whatever stands in it
    // afterwards is the loader's own work.
    ASSERT_TRUE(load("[SECTIONS]\ncount=5\n"));
    ASSERT_NE(onScreen.keyboard, nullptr);
    EXPECT_EQ(onScreen.keyboard->count, 5);
    EXPECT_EQ(onScreen.keyboard->current, 0) << "no section 2 to make current";
    KeySection& modifiers = *onScreen.keyboard->sections[0];
    EXPECT_FALSE(modifiers.isSelectable());
    EXPECT_EQ(modifiers.rowCount, 3);
    EXPECT_EQ(modifiers.colCount, 2);
    // Each label fills text columns 0 to 2 of its row, and the indicator follows in column 3,
    // which is x 18. Row 1, for example, has "CTR" at y 220 and its indicator at (18, 220).
    const char* const labels[3] = {"SHF", "CTR", "ALT"};
    KeyButton* const indicators[3] = {onScreen.shiftKey, onScreen.ctrlKey, onScreen.altKey};
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(screenCellShows(21 + row, i, labels[row][i], black, white));
        EXPECT_TRUE(screenAreaIs(18, 210 + row * 10, 6, 10, black));
        // The pointers in `onScreen` must be the very buttons the section holds in its second
        // column, as highlighting an indicator through the pointer has to change the key that is
        // on the screen.
        ASSERT_EQ(modifiers.keyAt(row, 1), indicators[row]);
        EXPECT_EQ(indicators[row]->textRow, 21 + row);
        EXPECT_EQ(indicators[row]->textColumn, 3);
        EXPECT_EQ(indicators[row]->labels.label, " ");
        // The stored colour is the full number 16777215, which is more than 16 bits hold, while
        // the pixels checked above are plain 16-bit white.
        EXPECT_EQ(modifiers.keyAt(row, 0)->backColour, 16777215);
        EXPECT_EQ(modifiers.keyAt(row, 0)->value(), "");
        EXPECT_EQ(indicators[row]->value(), "");
    }
    // The indicator's label is a blank, so swapping its colours turns the whole cell from black to
    // the green foreground.
    onScreen.shiftKey->drawHighlighted();
    EXPECT_TRUE(screenAreaIs(18, 210, 6, 10, green));
    for (int slot = 1; slot < VirtualKeyboard::slotCount; ++slot) EXPECT_EQ(onScreen.keyboard->sections[slot], nullptr);
}

TEST_F(LayoutLoading, ThePictureIsLoadedAgainAndShownUnderTheKeys) {
    const uint16_t picture = 0x8410;
    // The set-up is run again with a picture named in its settings. The text given to load() below
    // holds no picture, so the loader must take it from what was set up here.
    setUpKeyboardTest("[COLORS]\nbackground=" + writePictureFile(320, 240, picture) + "\n");
    // Painting over the screen first proves that the picture pixels found later were put there by
    // this load.
    SDL_FillRect(surfaces().screenSurface, nullptr, marker);
    ASSERT_TRUE(load("[SECTIONS]\ncount=3\n"));
    ASSERT_NE(surfaces().backgroundSurface, nullptr);
    EXPECT_TRUE(screenAreaIs(0, 0, 320, 210, picture));
    // The modifier keys cover four text columns, x 0 to 23, in the three keyboard rows. The
    // picture is therefore checked from x 24 on there, and over the full width above y 210.
    EXPECT_TRUE(screenAreaIs(24, 210, 296, 30, picture));
    EXPECT_TRUE(screenCellShows(23, 0, 'A', black, white));
}

TEST_F(LayoutLoading, APictureWithAColourKeyIsLoadedAgainFlattenedOverTheTextBackground) {
    // The text background 2016 is green, a colour that shows through wherever the picture is
    // transparent.
    setUpKeyboardTest("[GENERAL]\nvkeyboard=true\n[COLORS]\nbgcolor=2016\nbackground=" +
                      writeColourKeyedPicture(320, 240) + "\n");
    SDL_FillRect(surfaces().screenSurface, nullptr, marker);
    ASSERT_TRUE(load("[SECTIONS]\ncount=3\n"));
    // Right of the modifier keys, every pixel shows the picture, and its transparent blocks the background.
    for (int y = 0; y < 240; ++y)
        for (int x = 24; x < 320; ++x) {
            // A negative result stands for a transparent pixel of the picture, where the text
            // background is expected instead.
            const int colour = colourKeyedPictureAt(x, y);
            ASSERT_EQ(screenPixel(x, y), colour < 0 ? green : colour) << x << "," << y;
        }
}

TEST_F(LayoutLoading, AMissingPictureLeavesNoSurfaceAndTheKeysStillDrawn) {
    setUpKeyboardTest("[COLORS]\nbackground=/nonexistent/picture.png\n");
    // A picture that cannot be read must not fail the load: it still returns true and the modifier
    // keys are drawn.
    ASSERT_TRUE(load("[SECTIONS]\ncount=3\n"));
    EXPECT_EQ(surfaces().backgroundSurface, nullptr);
    EXPECT_TRUE(screenCellShows(21, 0, 'S', black, white));
}

TEST_F(LayoutLoading, IndicatorColoursApplyOnlyWhenPresent) {
    // Four of the six colours are given. The shift indicator has no background and the alt
    // indicator no foreground, so these two must keep the defaults 0 and 2016.
    ASSERT_TRUE(load("[COLORS]\nshiftfgcolor=63488\nctrlbgcolor=31\nctrlfgcolor=65535\naltbgcolor=2016\n"
                     "[SECTIONS]\ncount=1\n"));
    EXPECT_EQ(onScreen.shiftKey->backColour, 0);
    EXPECT_EQ(onScreen.shiftKey->foreColour, 63488);
    EXPECT_EQ(onScreen.ctrlKey->backColour, 31);
    EXPECT_EQ(onScreen.ctrlKey->foreColour, 65535);
    EXPECT_EQ(onScreen.altKey->backColour, 2016);
    EXPECT_EQ(onScreen.altKey->foreColour, 2016);
    EXPECT_TRUE(screenAreaIs(18, 220, 6, 10, 31)) << "each colour redraws its key plain";
    onScreen.shiftKey->drawHighlighted();
    // A highlighted blank cell is filled with the key's foreground, so the configured 63488 shows
    // here.
    EXPECT_TRUE(screenAreaIs(18, 210, 6, 10, 63488));
}

TEST_F(LayoutLoading, CountIsClampedIntoOneToTen) {
    // Text that is no number ends up at 1, as zero and negative numbers do, and 42 comes down to
    // 10, the number of slots.
    for (auto [text, count] : {std::pair{"0", 1}, {"-4", 1}, {"abc", 1}, {"42", 10}, {"7", 7}}) {
        // Releasing first lets each case start without a keyboard. Replacing one that is present
        // has a test of its own.
        onScreen.release();
        ASSERT_TRUE(load(std::string("[SECTIONS]\ncount=") + text + "\n"));
        EXPECT_EQ(onScreen.keyboard->count, count) << "count=" << text;
    }
}

TEST_F(LayoutLoading, SectionsAndButtonsAreBuiltInFileOrderAndSectionTwoMadeCurrent) {
    // The value "a#65#" mixes a plain letter with a character code, and the label "#65#" has the
    // same form, to show which of the two is decoded.
    ASSERT_TRUE(load("[SECTIONS]\ncount=5\nsection=letters\nsection=digits\n"
                     "[letters]\nsectionid=2\nrows=1\ncols=2\nbutton=key_a\nbutton=key_b\n"
                     "[digits]\nsectionid=3\nrows=1\ncols=1\nbutton=key_1\n" +
                     button("key_a", 21, 11, 0, 0, "a#65#", "#65#") + button("key_b", 21, 16, 0, 1, "b", "b") +
                     button("key_1", 22, 21, 0, 0, "1", "1")));
    EXPECT_EQ(onScreen.keyboard->current, 2);
    KeySection& letters = *onScreen.keyboard->sections[2];
    EXPECT_TRUE(letters.isSelectable());
    EXPECT_EQ(letters.colCount, 2);
    KeyButton& a = *letters.keyAt(0, 0);
    // A number between two "#" becomes the character of that code, so "a#65#" gives "aA" and,
    // behind its "S", the shift value gives "SaA". The ctrl value "#3#" becomes the single byte 3.
    EXPECT_EQ(a.value(), "aA");
    EXPECT_EQ(a.shiftValue(), "SaA");
    EXPECT_EQ(a.ctrlValue(), "\x03");
    // Labels are not decoded: the text appears as written in the configuration.
    EXPECT_EQ(a.labels.label, "#65#");
    EXPECT_EQ(a.labels.shiftLabel, "shift #65#");
    EXPECT_EQ(a.labels.ctrlLabel, "^#65#");
    EXPECT_EQ(a.backColour, 31);
    EXPECT_EQ(a.foreColour, 65504);
    EXPECT_EQ(letters.selectedKey(), &a);
    EXPECT_TRUE(drawnHighlighted(a));
    // The first key of the current section is selected, so its colours are swapped: text in 31 on
    // 65504.
    EXPECT_TRUE(screenCellShows(21, 11, '#', 31, 65504));
    EXPECT_TRUE(drawnPlain(*letters.keyAt(0, 1)));
    EXPECT_EQ(letters.keyAt(0, 1)->textColumn, 16);
    // A section that is not current is drawn as well, with its key plain.
    ASSERT_NE(onScreen.keyboard->sections[3], nullptr);
    EXPECT_TRUE(drawnPlain(*onScreen.keyboard->sections[3]->keyAt(0, 0)));
    EXPECT_EQ(onScreen.keyboard->selectedValue(), "aA");
}

TEST_F(LayoutLoading, ASectionMissingColsIsSkippedWithItsButtons) {
    SDL_FillRect(surfaces().screenSurface, nullptr, marker);
    // The broken section comes first and lacks "cols", so this also shows that the loader goes on
    // to the next one.
    ASSERT_TRUE(load("[SECTIONS]\ncount=5\nsection=broken\nsection=kept\n"
                     "[broken]\nsectionid=1\nrows=1\nbutton=key_x\n"
                     "[kept]\nsectionid=4\nrows=1\ncols=1\n" +
                     button("key_x", 21, 5, 0, 0, "x", "x")));
    EXPECT_EQ(onScreen.keyboard->sections[1], nullptr);
    // Text column 5, where key_x would stand, begins at x 30.
    EXPECT_TRUE(screenAreaIs(30, 210, 6, 10, marker)) << "its button is never drawn";
    ASSERT_NE(onScreen.keyboard->sections[4], nullptr) << "a section without buttons is still stored";
    EXPECT_EQ(onScreen.keyboard->sections[4]->keyAt(0, 0), nullptr);
}

TEST_F(LayoutLoading, AButtonMissingAnyKeyIsSkipped) {
    // Each pass leaves out one key from b1 alone. The complete b2 listed after it must still be
    // built, at its own cell (0, 1).
    for (const char* missing : {"ctrllabel", "row", "value", "shiftvalue"}) {
        onScreen.release();
        SDL_FillRect(surfaces().screenSurface, nullptr, marker);
        ASSERT_TRUE(load("[SECTIONS]\ncount=5\nsection=s\n[s]\nsectionid=2\nrows=1\ncols=2\nbutton=b1\nbutton=b2\n" +
                         button("b1", 21, 11, 0, 0, "p", "p", missing) + button("b2", 21, 12, 0, 1, "q", "q")));
        KeySection& section = *onScreen.keyboard->sections[2];
        EXPECT_EQ(section.keyAt(0, 0), nullptr) << "without " << missing;
        // Text column 11, the place of b1, begins at x 66.
        EXPECT_TRUE(screenAreaIs(66, 210, 6, 10, marker)) << "without " << missing;
        ASSERT_NE(section.keyAt(0, 1), nullptr);
        EXPECT_TRUE(drawnPlain(*section.keyAt(0, 1)));
        EXPECT_EQ(onScreen.keyboard->selectedValue(), "") << "(0, 0) is selected but empty";
    }
}

TEST_F(LayoutLoading, TheLaterOfTwoButtonsOnOneCellWinsAndBothStayDrawn) {
    // Both buttons claim cell (0, 0) but stand on different text rows, 21 and 22, so the later one
    // takes the cell without covering the earlier one on the screen.
    ASSERT_TRUE(load("[SECTIONS]\ncount=5\nsection=s\n[s]\nsectionid=1\nrows=1\ncols=1\nbutton=first\nbutton=second\n" +
                     button("first", 21, 5, 0, 0, "1", "1") + button("second", 22, 5, 0, 0, "2", "2")));
    KeySection& section = *onScreen.keyboard->sections[1];
    EXPECT_EQ(section.keyAt(0, 0)->value(), "2");
    EXPECT_TRUE(screenCellShows(21, 5, '1', 65504, 31));
    EXPECT_TRUE(screenCellShows(22, 5, '2', 65504, 31));
}

TEST_F(LayoutLoading, SectionIdZeroDisplacesTheModifierSectionWhichStaysAlive) {
    // Slot 0 already holds the modifier section when this section is stored there.
    ASSERT_TRUE(load("[SECTIONS]\ncount=5\nsection=s\n[s]\nsectionid=0\nrows=1\ncols=1\nbutton=b\n" +
                     button("b", 21, 6, 0, 0, "z", "z")));
    ASSERT_TRUE(onScreen.keyboard->sections[0]->isSelectable());
    EXPECT_EQ(onScreen.keyboard->sections[0]->keyAt(0, 0)->value(), "z");
    ASSERT_EQ(onScreen.keyboard->displacedSections.size(), 1u);
    // The indicator pointers lead into the displaced section, so it has to outlive its place in
    // slot 0. Were it deleted, the highlighting below would use a dead key.
    EXPECT_EQ(onScreen.keyboard->displacedSections[0]->keyAt(0, 1), onScreen.shiftKey);
    onScreen.shiftKey->drawHighlighted();
    EXPECT_TRUE(screenAreaIs(18, 210, 6, 10, green));
    EXPECT_EQ(onScreen.keyboard->current, 0);
    onScreen.keyboard->nextSection();
    EXPECT_EQ(onScreen.keyboard->current, 0) << "the configured section in slot 0 is the only selectable one";
    EXPECT_EQ(onScreen.keyboard->selectedValue(), "z");
}

TEST_F(LayoutLoading, OutOfRangeIdsAreSkippedAndCountsClamped) {
    // With ten slots the valid ids are 0 to 9, so -1 and 10 lie just outside and 9 is the last
    // that fits.
    ASSERT_TRUE(load("[SECTIONS]\ncount=10\nsection=low\nsection=high\nsection=wide\n"
                     "[low]\nsectionid=-1\nrows=1\ncols=1\nbutton=b\n"
                     "[high]\nsectionid=10\nrows=1\ncols=1\nbutton=b\n"
                     "[wide]\nsectionid=9\nrows=0\ncols=50\n" +
                     button("b", 21, 6, 0, 0, "z", "z")));
    for (int slot = 1; slot < 9; ++slot) EXPECT_EQ(onScreen.keyboard->sections[slot], nullptr);
    ASSERT_NE(onScreen.keyboard->sections[9], nullptr);
    // Sizes are brought into range rather than refused: no rows become 1, and 50 columns become
    // 20.
    EXPECT_EQ(onScreen.keyboard->sections[9]->rowCount, 1);
    EXPECT_EQ(onScreen.keyboard->sections[9]->colCount, 20);
    EXPECT_TRUE(screenAreaIs(36, 210, 6, 10, black)) << "skipped sections draw none of their buttons";
}

TEST_F(LayoutLoading, ALaterSectionWithTheSameIdDisplacesAnEarlierOne) {
    ASSERT_TRUE(load("[SECTIONS]\ncount=5\nsection=one\nsection=two\n"
                     "[one]\nsectionid=2\nrows=1\ncols=1\nbutton=a\n"
                     "[two]\nsectionid=2\nrows=1\ncols=1\nbutton=b\n" +
                     button("a", 21, 11, 0, 0, "a", "a") + button("b", 22, 11, 0, 0, "b", "b")));
    // Slot 2 is the one made current, so the selected value tells which of the two sections ended
    // up in it.
    EXPECT_EQ(onScreen.keyboard->selectedValue(), "b");
    EXPECT_EQ(onScreen.keyboard->displacedSections.size(), 1u);
}

TEST_F(LayoutLoading, AButtonListedUnderTwoSectionsIsBuiltTwice) {
    ASSERT_TRUE(load("[SECTIONS]\ncount=5\nsection=one\nsection=two\n"
                     "[one]\nsectionid=1\nrows=1\ncols=1\nbutton=shared\n"
                     "[two]\nsectionid=2\nrows=1\ncols=1\nbutton=shared\n" +
                     button("shared", 21, 5, 0, 0, "s", "s")));
    KeyButton* first = onScreen.keyboard->sections[1]->keyAt(0, 0);
    KeyButton* second = onScreen.keyboard->sections[2]->keyAt(0, 0);
    ASSERT_TRUE(first && second);
    // Each section gets a button object of its own, with the same values, rather than sharing one.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->value(), second->value());
}

TEST_F(LayoutLoading, ALoadWithAKeyboardPresentReplacesIt) {
    ASSERT_TRUE(load("[SECTIONS]\ncount=5\nsection=s\n[s]\nsectionid=2\nrows=1\ncols=1\nbutton=b\n" +
                     button("b", 21, 11, 0, 0, "old", "o")));
    // There is no release between the two loads, so the loader itself has to deal with the
    // keyboard it finds.
    ASSERT_TRUE(load("[SECTIONS]\ncount=3\n"));
    EXPECT_EQ(onScreen.keyboard->count, 3);
    EXPECT_EQ(onScreen.keyboard->sections[2], nullptr);
    // The indicator pointer must lead into the new modifier section, not to a key of the keyboard
    // that was replaced.
    EXPECT_EQ(onScreen.keyboard->sections[0]->keyAt(0, 1), onScreen.shiftKey);
}

TEST_F(LayoutLoading, BuildModifierSectionWithoutAKeyboardDoesNothing) {
    SDL_FillRect(surfaces().screenSurface, nullptr, marker);
    // This calls the builder directly, as load() would have a keyboard in place by the time it is
    // needed.
    buildModifierSection(onScreen, settings, testDisplay());
    EXPECT_EQ(onScreen.shiftKey, nullptr);
    EXPECT_TRUE(screenAreaIs(0, 0, 320, 240, marker));
}

}  // namespace
