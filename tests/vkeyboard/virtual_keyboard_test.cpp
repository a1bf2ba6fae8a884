// The keyboard's section switches, its selected values, and the fixed touch map as a table.
#include "config/config.h"
#include <gtest/gtest.h>

#include "display/surfaces.h"
#include "keyboard_checks.h"
#include "vkeyboard/key_button.h"
#include "vkeyboard/key_section.h"
#include "vkeyboard/touch_map.h"
#include "vkeyboard/virtual_keyboard.h"
#include "support/test_env.h"

namespace {
// The settings the tests of this file run with, stated by each one's set-up.
Config settings;
// The on-screen keyboard the tests of this file build, released by each one's tear-down.
OnScreenKeys onScreen;

// This is painted over a key's cells to see whether the key is drawn again.
constexpr uint16_t marker = 0xF81F;

// The prefixes "S" and "C" tell the shift and ctrl values from the plain one. The key is created
// with a bare new, and each caller passes it on to a section with placeKey instead of deleting it.
KeyButton* letterKey(int textRow, int textColumn, char letter) {
    const std::string text(1, letter);
    return new KeyButton(testDisplay(), textRow, textColumn, KeyLabels(text, text, "S" + text, "", "C" + text, ""),
                         0x0010, 0xFFFF);
}

// A keyboard of `count` slots: slot 0 not selectable, a selectable section in each slot of `filled`,
// each with a key at cells (0, 0) and (1, 1).
void buildKeyboard(int count, std::initializer_list<int> filled) {
    // `count` and `filled` are independent: a slot at or beyond count can be filled too, which
    // puts it outside the cycle of next and previous.
    onScreen.keyboard = std::make_unique<VirtualKeyboard>(count);
    onScreen.keyboard->setSection(0, new KeySection(3, 2, false));
    for (int slot : filled) {
        auto* section = new KeySection(3, 5, true);
        // Slot 2 gets "c" at text row 21, column 4, and "C" at row 22, column 5. Slot 4 gets "e"
        // and "E", so a selected value names its slot.
        section->placeKey(letterKey(21, slot * 2, static_cast<char>('a' + slot)), 0, 0);
        section->placeKey(letterKey(22, slot * 2 + 1, static_cast<char>('A' + slot)), 1, 1);
        onScreen.keyboard->setSection(slot, section);
    }
}

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override { setUpKeyboardTest(); }
    void TearDown() override { onScreen.release(); }

    // This dereferences the slot's pointer, so it may only be used for slots that hold a section.
    KeySection& slot(int index) { return *onScreen.keyboard->sections[index]; }
    // Row and column -1 stand for a section with nothing selected.
    void expectSelected(int index, int row, int col) {
        EXPECT_EQ(slot(index).selectedRow, row) << "slot " << index;
        EXPECT_EQ(slot(index).selectedCol, col) << "slot " << index;
    }
};

TEST_F(Keyboard, StartsAtTheModifierSlotWithTenEmptySlotsAndAClampedCount) {
    // No section is set here, so the current slot 0 is empty and the selected values must come
    // back empty rather than follow a null section.
    onScreen.keyboard = std::make_unique<VirtualKeyboard>(5);
    EXPECT_EQ(onScreen.keyboard->current, 0);
    EXPECT_EQ(onScreen.keyboard->currentSection(), nullptr);
    EXPECT_EQ(onScreen.keyboard->selectedValue(), "");
    EXPECT_EQ(onScreen.keyboard->selectedShiftValue(), "");
    EXPECT_EQ(onScreen.keyboard->selectedCtrlValue(), "");
    for (KeySection* section : onScreen.keyboard->sections) EXPECT_EQ(section, nullptr);
    EXPECT_EQ(VirtualKeyboard(0).count, 1);
    EXPECT_EQ(VirtualKeyboard(-3).count, 1);
    EXPECT_EQ(VirtualKeyboard(11).count, 10);
    EXPECT_EQ(VirtualKeyboard(10).count, 10);
}

TEST_F(Keyboard, NextAndPreviousSkipTheModifierSectionAndWrap) {
    buildKeyboard(5, {1, 2, 3, 4});
    onScreen.keyboard->activateSection(4);
    // A selection away from (0, 0) is made first, so that coming back to slot 4 can show it was
    // not remembered.
    slot(4).select(1, 1);
    // From slot 4, the last below count, the search wraps past the unselectable slot 0 and stops
    // at 1.
    onScreen.keyboard->nextSection();
    EXPECT_EQ(onScreen.keyboard->current, 1);
    expectSelected(1, 0, 0);
    expectSelected(4, -1, -1);
    EXPECT_TRUE(drawnPlain(*slot(4).keyAt(1, 1)));
    EXPECT_TRUE(drawnHighlighted(*slot(1).keyAt(0, 0)));
    onScreen.keyboard->previousSection();
    EXPECT_EQ(onScreen.keyboard->current, 4);
    expectSelected(4, 0, 0);  // (0, 0) whatever was selected there before
    expectSelected(1, -1, -1);
    EXPECT_EQ(onScreen.keyboard->selectedValue(), "e");
    EXPECT_EQ(onScreen.keyboard->selectedShiftValue(), "Se");
    EXPECT_EQ(onScreen.keyboard->selectedCtrlValue(), "Ce");
}

TEST_F(Keyboard, SwitchesSkipEmptySlotsAndReachSlotsBeyondTheTouchMap) {
    // The touch map leads to slots 0 to 4 only, so slot 7 can be reached by the switches but not
    // by a touch.
    buildKeyboard(8, {2, 4, 7});
    onScreen.keyboard->activateSection(2);
    onScreen.keyboard->nextSection();
    EXPECT_EQ(onScreen.keyboard->current, 4);
    onScreen.keyboard->nextSection();
    EXPECT_EQ(onScreen.keyboard->current, 7);
    onScreen.keyboard->nextSection();
    EXPECT_EQ(onScreen.keyboard->current, 2);
    onScreen.keyboard->previousSection();
    EXPECT_EQ(onScreen.keyboard->current, 7);
}

TEST_F(Keyboard, SlotsAtOrBeyondCountAreNotCycledThrough) {
    // Slot 4 holds a selectable section but lies beyond count 3. Next from slot 2 therefore wraps
    // to 1, and previous from 1 wraps to 2, not to 4.
    buildKeyboard(3, {1, 2, 4});
    onScreen.keyboard->activateSection(2);
    onScreen.keyboard->nextSection();
    EXPECT_EQ(onScreen.keyboard->current, 1);
    onScreen.keyboard->previousSection();
    EXPECT_EQ(onScreen.keyboard->current, 2);
}

TEST_F(Keyboard, WithoutASelectableSectionTheSwitchesStopAndLeaveCurrent) {
    // Only the unselectable slot 0 is filled, so a search without an end to its steps would never
    // return.
    buildKeyboard(4, {});
    onScreen.keyboard->nextSection();
    EXPECT_EQ(onScreen.keyboard->current, 0);
    onScreen.keyboard->previousSection();
    EXPECT_EQ(onScreen.keyboard->current, 0);

    onScreen.release();
    buildKeyboard(3, {4});  // reached by touch only, outside the cycle
    // touchAt takes a text column and row, not pixels. Column 33 in row 21 belongs to cell (0, 0)
    // of slot 4, whatever the count is.
    onScreen.keyboard->touchAt(33, 21);
    ASSERT_EQ(onScreen.keyboard->current, 4);
    onScreen.keyboard->nextSection();
    EXPECT_EQ(onScreen.keyboard->current, 4);
    expectSelected(4, 0, 0);
    onScreen.keyboard->previousSection();
    EXPECT_EQ(onScreen.keyboard->current, 4);
    expectSelected(4, 0, 0);  // a search that finds nothing keeps the selection too
    EXPECT_TRUE(drawnHighlighted(*slot(4).keyAt(0, 0)));
    EXPECT_EQ(onScreen.keyboard->selectedValue(), "e");
}

TEST_F(Keyboard, PreviousFromASlotAtOrBeyondCountSearchesEverySlotBelowIt) {
    struct Case {
        int count;
        // The braced lists in `cases` live as long as that array. A Case copied out of it would
        // keep a list that refers to elements already gone once the array ends.
        std::initializer_list<int> filled;
        int touchedColumn, touchedSlot;  // a touch makes this slot current
        int previous;                    // the slot previousSection then reaches
    };
    const Case cases[] = {
        {2, {1, 4}, 33, 4, 1},  // through 3 and 2, not given up after count steps
        {1, {3}, 21, 3, 3},     // count 1 holds only the modifier slot: nothing below 3 is selectable
        {3, {2, 3}, 21, 3, 2},  // current equal to count
        {4, {1, 4}, 33, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count) + ", from slot " + std::to_string(c.touchedSlot));
        onScreen.release();
        // The first case has slots 1 and 4 filled with count 2: from 4 the search passes the empty
        // 3 and 2 and reaches 1 on its third step, one more than count.
        buildKeyboard(c.count, c.filled);
        onScreen.keyboard->touchAt(c.touchedColumn, 21);
        ASSERT_EQ(onScreen.keyboard->current, c.touchedSlot);
        onScreen.keyboard->previousSection();
        EXPECT_EQ(onScreen.keyboard->current, c.previous);
        expectSelected(c.previous, 0, 0);
        EXPECT_TRUE(drawnHighlighted(*slot(c.previous).keyAt(0, 0)));
        // In the second case the search finds nothing and stays on slot 3, which then must keep
        // its selection. In the others the slot left behind loses it and is drawn plain.
        if (c.previous != c.touchedSlot) {
            expectSelected(c.touchedSlot, -1, -1);
            EXPECT_TRUE(drawnPlain(*slot(c.touchedSlot).keyAt(0, 0)));
        }
    }
}

TEST_F(Keyboard, ActivatingAnEmptySlotChangesNothing) {
    buildKeyboard(5, {2});
    onScreen.keyboard->activateSection(2);
    // Slot 3 is empty within count and slot 9 empty beyond it, while -1 and 10 lie outside the ten
    // slots and must not be used as an index.
    for (int index : {3, 9, -1, 10}) onScreen.keyboard->activateSection(index);
    EXPECT_EQ(onScreen.keyboard->current, 2);
    expectSelected(2, 0, 0);
}

TEST_F(Keyboard, ADisplacedSectionStaysAliveWithItsKeys) {
    buildKeyboard(5, {1});
    KeySection* modifiers = onScreen.keyboard->sections[0];
    KeyButton* indicator = letterKey(21, 3, ' ');
    modifiers->placeKey(indicator, 0, 1);
    auto* replacement = new KeySection(1, 1, true);
    onScreen.keyboard->setSection(0, replacement);
    EXPECT_EQ(onScreen.keyboard->sections[0], replacement);
    ASSERT_EQ(onScreen.keyboard->displacedSections.size(), 1u);
    EXPECT_EQ(onScreen.keyboard->displacedSections[0], modifiers);
    indicator->drawHighlighted();  // the key is still there to draw
    EXPECT_TRUE(drawnHighlighted(*indicator));
    // Setting the section a slot already holds must not count as displacing it, or it would stand
    // both in the slot and among the displaced ones.
    onScreen.keyboard->setSection(0, replacement);
    // Indexes outside 0 to 9 are ignored, and the section stays in slot 0.
    onScreen.keyboard->setSection(10, replacement);
    onScreen.keyboard->setSection(-1, replacement);
    EXPECT_EQ(onScreen.keyboard->displacedSections.size(), 1u);
    // This ends the displaced section along with the one in slot 0, so `modifiers`, `indicator`
    // and `replacement` must not be used from here on.
    onScreen.keyboard->destroySections();
    for (KeySection* section : onScreen.keyboard->sections) EXPECT_EQ(section, nullptr);
    EXPECT_TRUE(onScreen.keyboard->displacedSections.empty());
}

TEST_F(Keyboard, DestroySectionsDeletesASectionHeldTwiceOnce) {
    buildKeyboard(5, {1});
    // The section from slot 1 now stands in slot 2 as well. Replacing it in slot 1 next displaces
    // a section that another slot still holds.
    onScreen.keyboard->setSection(2, onScreen.keyboard->sections[1]);
    onScreen.keyboard->setSection(1, new KeySection(1, 1, true));
    onScreen.keyboard->destroySections();  // the sanitizer build would catch a second delete
    for (KeySection* section : onScreen.keyboard->sections) EXPECT_EQ(section, nullptr);
}

// Positions are in pixels. Dividing by 6 and 10 gives the text cell, and text row 21 is row 0 of a
// section: (200, 235) is text cell (33, 23), hence row 2.
struct TouchCase {
    int x, y;
    int slot;     // slot made current, -1: the touch changes nothing
    // A column of -1 is the gap before a section's first key column: the section becomes current,
    // but the cell is refused.
    int row, col; // cell passed to select
};

// Most pairs stand on either side of a boundary. Slot 2 begins at text column 11, so column 19 is
// its column 8. Slot 4 has keys of uneven width: text columns 31 to 34 are its column 0, but 35
// and 36 its column 1.
const TouchCase touchCases[] = {
    {30, 215, 1, 0, 0},    {200, 235, 4, 2, 0},   // text cells (5, 21) and (33, 23)
    {0, 215, -1, 0, 0},    {5, 239, -1, 0, 0},    // text column 0
    {6, 215, 0, 0, 0},     {23, 235, 0, 2, 2},    // columns 1 to 3: the modifier slot
    {24, 220, 1, 1, -1},   {29, 220, 1, 1, -1},   // column 4
    {54, 220, 1, 1, 4},    {60, 220, 2, 1, -1},   // columns 9 and 10
    {66, 210, 2, 0, 0},    {119, 229, 2, 1, 8},   // columns 11 and 19
    {120, 230, 3, 2, -1},  {126, 230, 3, 2, 0},   // columns 20 and 21
    {185, 230, 3, 2, 9},   {186, 230, 4, 2, 0},   // columns 30 and 31
    {209, 221, 4, 1, 0},   {210, 221, 4, 1, 1},   // columns 34 and 35
    {221, 221, 4, 1, 1},   {222, 221, 4, 1, 2},   // columns 36 and 37
    {251, 221, 4, 1, 2},   {252, 221, 4, 1, 3},   // columns 41 and 42
    {275, 221, 4, 1, 3},   {276, 221, 4, 1, 4},   // columns 45 and 46
    {299, 221, 4, 1, 4},   {300, 221, 4, 1, 5},   // columns 49 and 50
    {317, 239, 4, 2, 5},                          // column 52
    {318, 215, -1, 0, 0},  {319, 239, -1, 0, 0},  // column 53
    {100, 209, -1, 0, 0},  {100, 0, -1, 0, 0},    // above the keyboard rows
    {100, 240, -1, 0, 0},  {-1, 215, -1, 0, 0},
};

class TouchMap : public Keyboard, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchMap, SendsAPixelToASlotAndCell) {
    const TouchCase& touch = GetParam();
    buildKeyboard(5, {1, 2, 3, 4});
    // Slot 2 with (0, 0) selected is the known state that a touch either changes or leaves as it
    // was.
    onScreen.keyboard->activateSection(2);
    // handleTouch takes pixels and reports whether the touched cell holds a key. A touch at (54,
    // 220) selects the empty cell (1, 4) of slot 1 and returns false.
    const bool onKey = handleTouch(onScreen, touch.x, touch.y, settings);
    // Only the cells (0, 0) and (1, 1) of the selectable sections hold keys.
    const bool keyCell = touch.slot > 0 && ((touch.row == 0 && touch.col == 0) || (touch.row == 1 && touch.col == 1));
    EXPECT_EQ(onKey, keyCell);
    if (touch.slot < 0) {
        EXPECT_EQ(onScreen.keyboard->current, 2);
        expectSelected(2, 0, 0);
        EXPECT_TRUE(drawnHighlighted(*slot(2).keyAt(0, 0)));
        return;
    }
    EXPECT_EQ(onScreen.keyboard->current, touch.slot);
    if (touch.slot != 2) {
        expectSelected(2, -1, -1);
        EXPECT_TRUE(drawnPlain(*slot(2).keyAt(0, 0)));
    }
    // The switch happens even when the cell is refused. A touch at (24, 220) makes slot 1 current
    // with nothing selected in it, and slot 2 has lost its selection.
    if (touch.slot == 0 || touch.col < 0) {
        if (touch.slot != 2) expectSelected(touch.slot, -1, -1);  // refused: nothing selected
    } else {
        expectSelected(touch.slot, touch.row, touch.col);
    }
}

// Each row of the table becomes a test of its own, numbered by its place in the table.
INSTANTIATE_TEST_SUITE_P(Table, TouchMap, ::testing::ValuesIn(touchCases));

TEST_F(Keyboard, TouchingTheSelectedKeyDrawsItAgain) {
    buildKeyboard(5, {1, 2});
    onScreen.keyboard->activateSection(2);
    KeyButton& key = *slot(2).keyAt(0, 0);
    paintKeyCells(key, marker);
    // The touch finds slot 2 by the fixed map, at text column 11, although this key is drawn at
    // column 4. The key is already selected, so a touch that skipped an unchanged selection would
    // leave the paint.
    onScreen.keyboard->touchAt(11, 21);
    EXPECT_TRUE(drawnHighlighted(key));
}

TEST_F(Keyboard, ATouchOnAnEmptySlotChangesNothing) {
    buildKeyboard(5, {2});
    onScreen.keyboard->activateSection(2);
    // Column 6 in row 22 maps to slot 1. The switch must be refused before slot 2 gives up its
    // selection.
    EXPECT_FALSE(onScreen.keyboard->touchAt(6, 22));  // slot 1 holds no section
    EXPECT_EQ(onScreen.keyboard->current, 2);
    expectSelected(2, 0, 0);
}

TEST_F(Keyboard, HandleTouchWithoutAKeyboardDoesNothing) {
    ASSERT_EQ(onScreen.keyboard, nullptr);
    // With slot 1 filled, this pixel would be its cell (0, 0), so only the absent keyboard makes
    // the touch fail.
    EXPECT_FALSE(handleTouch(onScreen, 30, 215, settings));
    EXPECT_EQ(onScreen.keyboard, nullptr);
}

}  // namespace
