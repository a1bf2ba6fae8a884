// The shipped zarnak.ini: every key stands where the touch map finds it, and everything can be typed.
#include "config/config.h"
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "config/config_file.h"
#include "input/char_translation.h"
#include "input/console_keys.h"
#include "keyboard_checks.h"
#include "input/shift_map.h"
#include "support/test_env.h"
#include "vkeyboard/key_button.h"
#include "vkeyboard/key_redraw.h"
#include "vkeyboard/key_section.h"
#include "vkeyboard/layout_loader.h"
#include "vkeyboard/virtual_keyboard.h"

namespace {
// The settings the tests of this file run with, stated by each one's set-up.
Config settings;
// The on-screen keyboard the tests of this file build, released by each one's tear-down.
OnScreenKeys onScreen;
ShiftMap shiftMap;  // the keyboard's USBKEYBOARD map, read with it

class ShippedLayout : public ::testing::Test {
protected:
    void SetUp() override {
        text = shippedConfigText();
        ASSERT_FALSE(text.empty()) << ZARNAK_SOURCE_DIR "/zarnak.ini not found";
        setUpKeyboardTest(text);
        config.parse(text);
        shiftMap.clear();
        ASSERT_TRUE(loadKeyboardLayoutFirstStage(onScreen, config, settings, testDisplay()));
        buildShiftMap(shiftMap, config);
        loadKeyboardLayoutSecondStage(onScreen, config, testDisplay());
    }
    void TearDown() override {
        onScreen.release();
        shiftMap.clear();
    }

    // Calls visit(slot, row, col, key) for every key of the selectable sections within count.
    template <typename Visit>
    void forEachKey(Visit visit) {
        for (int slot = 0; slot < onScreen.keyboard->count; ++slot) {
            KeySection* section = onScreen.keyboard->sections[slot];
            if (!section || !section->isSelectable()) continue;
            for (int row = 0; row < KeySection::gridRows; ++row)
                for (int col = 0; col < KeySection::gridColumns; ++col)
                    if (KeyButton* key = section->keyAt(row, col)) visit(slot, row, col, *key);
        }
    }

    // A section in another's place (inplaceof) shows, and takes touches, only while current: switches to it.
    static void makeCurrent(int slot) {
        VirtualKeyboard& keyboard = *onScreen.keyboard;
        for (int step = 0; step < VirtualKeyboard::slotCount && keyboard.current != slot; ++step) keyboard.nextSection();
        ASSERT_EQ(keyboard.current, slot);
    }

    std::string text;
    ConfigFile config;
};

TEST_F(ShippedLayout, EveryListedButtonIsBuiltAndTheLettersAreCurrent) {
    size_t listed = 0;
    for (const std::string& name : config.getAllValues("SECTIONS", "section").value_or(std::vector<std::string>{}))
        listed += config.getAllValues(name, "button").value_or(std::vector<std::string>{}).size();
    size_t built = 0;
    forEachKey([&](int, int, int, KeyButton&) { ++built; });
    EXPECT_GT(built, 0u);
    EXPECT_EQ(built, listed) << "a button lacking one of its keys was skipped";
    EXPECT_EQ(onScreen.keyboard->current, 2);
    EXPECT_EQ(onScreen.keyboard->selectedValue(), "a");
}

TEST_F(ShippedLayout, ATouchOnEveryCellOfALabelSelectsThatKey) {
    forEachKey([&](int slot, int, int, KeyButton& key) {
        EXPECT_GE(key.textRow, 21) << key.labels.label;
        EXPECT_LE(key.textRow, 23) << key.labels.label;
        EXPECT_LE(key.textColumn + static_cast<int>(key.labels.label.size()), 53) << key.labels.label;
        EXPECT_FALSE(key.labels.label.empty());
        if (onScreen.keyboard->inPlaceOf[slot] >= 0) makeCurrent(slot);
        for (size_t i = 0; i < key.labels.label.size(); ++i) {
            onScreen.keyboard->touchAt(key.textColumn + static_cast<int>(i), key.textRow);
            EXPECT_EQ(onScreen.keyboard->current, slot) << "label " << key.labels.label << " cell " << i;
            EXPECT_EQ(onScreen.keyboard->currentSection()->selectedKey(), &key) << "label " << key.labels.label << " cell " << i;
        }
        EXPECT_TRUE(drawnHighlighted(key)) << key.labels.label;
    });
}

TEST_F(ShippedLayout, EveryKeyIsReachedByTheMovesAndDrawnWhereNothingElseIs) {
    int selected = 0;
    forEachKey([&](int slot, int row, int col, KeyButton& key) {
        KeySection& section = *onScreen.keyboard->sections[slot];
        EXPECT_LT(row, section.rowCount) << key.labels.label;
        EXPECT_LT(col, section.colCount) << key.labels.label;
        // Drawn plain after loading, unless it is the one selection; no other key drew over it. A section in
        // another's place is not drawn until it is current.
        selected += drawnHighlighted(key);
        if (!onScreen.keyboard->isShown(slot)) {
            EXPECT_FALSE(drawnPlain(key)) << key.labels.label;
        } else if (&key != onScreen.keyboard->currentSection()->selectedKey()) {
            EXPECT_TRUE(drawnPlain(key)) << key.labels.label;
        }
    });
    EXPECT_EQ(selected, 1);
}

// The function keys show in the control keys' place while they are current, and the control keys again
// once they are not: each time every key of the one drawn plain (but the selection), none of the other.
TEST_F(ShippedLayout, TheFunctionKeysShowInTheControlKeysPlaceOnlyWhileCurrent) {
    constexpr int controls = 4;
    constexpr int functions = 5;
    VirtualKeyboard& keyboard = *onScreen.keyboard;
    ASSERT_EQ(keyboard.inPlaceOf[functions], controls);
    auto expectShown = [&](int shown, int hidden) {
        forEachKey([&](int slot, int, int, KeyButton& key) {
            if (slot == shown && &key != keyboard.currentSection()->selectedKey()) {
                EXPECT_TRUE(drawnPlain(key)) << key.labels.label;
            }
            if (slot == hidden) {
                EXPECT_FALSE(drawnPlain(key) || drawnHighlighted(key)) << key.labels.label;
            }
        });
    };
    makeCurrent(functions);
    EXPECT_EQ(keyboard.selectedValue(), "\033[[A") << "F1";
    EXPECT_TRUE(drawnHighlighted(*keyboard.currentSection()->selectedKey()));
    expectShown(functions, controls);
    // Esc is wider than F1 over it: its last cell shows the keyboard rows' black background.
    EXPECT_TRUE(screenCellShows(21, 33, ' ', 0, 0));
    keyboard.previousSection();
    ASSERT_EQ(keyboard.current, controls);
    EXPECT_EQ(keyboard.selectedValue(), "\033") << "Esc";
    expectShown(controls, functions);
    // A touch on another section leaves the function keys' place to the control keys as well.
    makeCurrent(functions);
    keyboard.touchAt(11, 21);
    ASSERT_EQ(keyboard.current, 2);
    expectShown(controls, functions);
}

// Keys drawn again over a part of the display (after a switch of font) are the shown ones only.
TEST_F(ShippedLayout, KeysDrawnAgainAreThoseShownInThePlace) {
    constexpr uint16_t paint = 0x1234;
    makeCurrent(5);
    forEachKey([&](int slot, int, int, KeyButton& key) {
        if (slot == 4 || slot == 5) paintKeyCells(key, paint);
    });
    redrawKeysIn(onScreen, SDL_Rect{0, 210, 320, 30});
    forEachKey([&](int slot, int, int, KeyButton& key) {
        if (slot == 5) {
            EXPECT_TRUE(&key == onScreen.keyboard->currentSection()->selectedKey() ? drawnHighlighted(key) : drawnPlain(key))
                << key.labels.label;
        }
        if (slot == 4) {
            EXPECT_FALSE(drawnPlain(key)) << key.labels.label << " is hidden under the function keys";
        }
    });
    EXPECT_TRUE(screenCellShows(21, 33, ' ', paint, paint)) << "Esc's last cell, beyond F1, is not drawn again";
}

TEST_F(ShippedLayout, EveryPrintableCharacterAndTheControlKeysCanBeTyped) {
    // Collects what the keys send plain and with shift; control values are left out, so the
    // control bytes below must come from keys of their own.
    std::set<std::string> typed;
    forEachKey([&](int, int, int, KeyButton& key) {
        typed.insert(key.value());
        typed.insert(key.shiftValue());
    });
    for (int ch = 32; ch < 127; ++ch) EXPECT_TRUE(typed.count(std::string(1, static_cast<char>(ch)))) << "char " << ch;
    for (const char* bytes : {"\x1b", "\t", "\x03", "\x04", "\x1a", "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\r", "\x7f"})
        EXPECT_TRUE(typed.count(bytes)) << "bytes starting with " << static_cast<int>(bytes[0]);
}

TEST_F(ShippedLayout, CursorAndEditingKeysSendWhatTheUsbKeyboardsSend) {
    const Terminal* shown = sessions().shownTerminal();
    const std::map<std::string, const char*> usbKeys = {
        {"Hom", editingKeySequence(SDLK_HOME)},     {"End", editingKeySequence(SDLK_END)},
        {"Del", editingKeySequence(SDLK_DELETE)},   {"PgU", editingKeySequence(SDLK_PAGEUP)},
        {"PgD", editingKeySequence(SDLK_PAGEDOWN)}, {"Up", cursorKeySequence(11, shown)},
        {"Dwn", cursorKeySequence(12, shown)},      {"Lft", cursorKeySequence(13, shown)},
        {"Rgt", cursorKeySequence(14, shown)}};
    std::set<std::string> found;
    forEachKey([&](int, int, int, KeyButton& key) {
        const auto usbKey = usbKeys.find(key.labels.label);
        if (usbKey == usbKeys.end()) return;
        found.insert(usbKey->first);
        ASSERT_NE(usbKey->second, nullptr) << usbKey->first;
        EXPECT_EQ(key.value(), usbKey->second) << key.labels.label;
    });
    EXPECT_EQ(found.size(), usbKeys.size());
}

TEST_F(ShippedLayout, CapsLockTypesCapitalsAndLeavesOtherKeysAlone) {
    forEachKey([&](int, int, int, KeyButton& key) {
        const std::string value = key.value();
        if (value.size() == 1 && value[0] >= 'a' && value[0] <= 'z') {
            // In ASCII a capital lies 32 below its small letter and the control code 96 below: 'a'
            // is 97, giving 65 for 'A' and 1 for control.
            EXPECT_EQ(key.shiftValue(), std::string(1, static_cast<char>(value[0] - 32)));
            EXPECT_EQ(key.ctrlValue(), std::string(1, static_cast<char>(value[0] - 96)));
        } else {
            EXPECT_EQ(key.shiftValue(), value) << key.labels.label;
        }
    });
}

TEST_F(ShippedLayout, TheShiftMapIsThatOfAUsKeyboard) {
    const std::pair<char, char> pairs[] = {{'1', '!'}, {'2', '@'}, {'3', '#'}, {'4', '$'}, {'5', '%'}, {'6', '^'},
                                           {'7', '&'}, {'8', '*'}, {'9', '('}, {'0', ')'}, {'`', '~'}, {'-', '_'},
                                           {'=', '+'}, {'[', '{'}, {'\\', '|'}, {';', ':'}, {'\'', '"'}, {',', '<'},
                                           {'.', '>'}, {'/', '?'}};
    for (auto [key, shifted] : pairs) {
        // The entry has to exist before the next line reads it, because operator[] on a map would
        // insert a zero for an absent key.
        ASSERT_TRUE(shiftMap.count(static_cast<unsigned char>(key))) << key;
        EXPECT_EQ(shiftMap[static_cast<unsigned char>(key)], static_cast<unsigned char>(shifted)) << key;
    }
}

}  // namespace
