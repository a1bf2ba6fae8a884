// The SHF, CTR and ALT labels as joystick keys with GENERAL "latchkeys", on the shipped layout: real button
// events through SDL's queue reach the labels with the shoulder buttons and the d-pad, and button 0 on one
// switches its latch; without the key the shoulder buttons pass the labels by.
#include <gtest/gtest.h>

#include <SDL.h>

#include <sstream>
#include <string>
#include <vector>

#include "config/config.h"
#include "input/device_input.h"
#include "input/event_dispatch.h"
#include "sessions/sessions.h"
#include "input/modifiers.h"
#include "input_state.h"
#include "support/test_env.h"
#include "vkeyboard/key_button.h"
#include "vkeyboard/key_section.h"
#include "vkeyboard/touch_map.h"
#include "vkeyboard/virtual_keyboard.h"

namespace {
// The settings the tests of this file run with, stated by each one's set-up.
Config settings;
// The device's input with its on-screen keyboard, released by each one's tear-down.
DeviceInput input{sessions()};

enum Button { press = 0, previous = 4, next = 5, up = 11, down = 12, left = 13, right = 14 };

// The shipped configuration with GENERAL "latchkeys" as given, or without it; touchtype as given.
std::string shippedWith(bool latchKeys, bool touchType = true) {
    std::istringstream shipped(shippedConfigText());
    std::string text;
    std::string line;
    while (std::getline(shipped, line)) {
        if (line.rfind("latchkeys=", 0) == 0 || line.rfind("touchtype=", 0) == 0) continue;
        text += line + "\n";
        if (line == "[GENERAL]") {
            if (latchKeys) text += "latchkeys=true\n";
            if (touchType) text += "touchtype=true\n";
        }
    }
    return text;
}

class LatchKeys : public testing::Test {
protected:
    void TearDown() override { input.onScreen.release(); }

    // Start-up's settings and keyboard steps for this configuration: the letters current, 'a' selected.
    void start(const std::string& text) {
        ASSERT_TRUE(startWithKeyboard(input, text, settings));
        ASSERT_EQ(keyboard().current, 2);
        ASSERT_EQ(keyboard().selectedValue(), "a");
    }

    static VirtualKeyboard& keyboard() { return *input.onScreen.keyboard; }

    static void pressButtons(const std::vector<int>& buttons) {
        for (int button : buttons) {
            for (bool down : {true, false}) {
                SDL_Event event = buttonEvent(static_cast<uint8_t>(button), down);
                ASSERT_EQ(SDL_PushEvent(&event), 0);
            }
            processEvents(input, settings, testDisplay());
        }
    }

    static std::string sent() {
        std::string bytes = shownQueue().text();
        shownQueue().clear();
        return bytes;
    }

    // The label selected in the modifier section, "" when it is not current or has none.
    static std::string selectedLabel() {
        const KeySection* section = keyboard().currentSection();
        if (keyboard().current != 0 || !section || !section->selectedKey()) return "";
        return section->selectedKey()->labels.label;
    }
};

TEST_F(LatchKeys, theShoulderButtonsReachTheLabelsAndTheDPadMovesUpAndDownThem) {
    ASSERT_NO_FATAL_FAILURE(start(shippedWith(true)));
    pressButtons({previous, previous});
    EXPECT_EQ(selectedLabel(), "SHF") << "letters, symbols, then the labels";
    pressButtons({down});
    EXPECT_EQ(selectedLabel(), "CTR");
    pressButtons({down, down});
    EXPECT_EQ(selectedLabel(), "SHF") << "down from ALT wraps";
    pressButtons({up});
    EXPECT_EQ(selectedLabel(), "ALT");
    pressButtons({left, right});
    EXPECT_EQ(selectedLabel(), "ALT") << "the labels are one column: left and right stay";
    pressButtons({next});
    EXPECT_EQ(keyboard().current, 1);
    pressButtons({previous, previous});
    EXPECT_EQ(keyboard().current, 5) << "from the labels back round to the function keys";
    EXPECT_EQ(sent(), "");
}

struct LabelCase {
    const char* name;
    std::vector<int> onTheLabels;  // after the labels are reached with SHF selected
    std::vector<int> toTheKey;     // from the letters' start
    std::string sent;
    bool ctrlLeftOn;
};

TEST_F(LatchKeys, button0OnALabelSwitchesItsLatchForTheNextKeyAsATapDoes) {
    const LabelCase cases[] = {
        {"SHF, then a", {press}, {press}, "A", false},
        {"CTR, then l", {down, press}, {right, right, down, press}, "\x0c", false},
        {"ALT with the console emulation: ESC before a", {up, press}, {press}, "\033a", false},
        {"CTR twice is off again", {down, press, press}, {press}, "a", false},
        {"CTR waits through Return, which no latch changes", {down, press}, {2}, "\r", true},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(shippedWith(true)));
        pressButtons({previous, previous});
        pressButtons(c.onTheLabels);
        EXPECT_EQ(sent(), "") << "a label sends nothing itself";
        pressButtons({next, next});
        ASSERT_EQ(keyboard().current, 2);
        pressButtons(c.toTheKey);
        EXPECT_EQ(sent(), c.sent);
        EXPECT_EQ(input.latches.ctrlActive, c.ctrlLeftOn);
        EXPECT_FALSE(input.latches.shiftActive);
        EXPECT_FALSE(input.latches.altActive);
    }
}

TEST_F(LatchKeys, withoutTheKeyTheShoulderButtonsPassTheLabelsByAndButton0SwitchesNoLatch) {
    ASSERT_NO_FATAL_FAILURE(start(shippedWith(false)));
    pressButtons({previous, previous});
    EXPECT_EQ(keyboard().current, 5) << "letters, symbols, then round to the function keys";
    pressButtons({press});
    EXPECT_EQ(sent(), "\033[[A") << "the function keys' first, F1";
    EXPECT_FALSE(input.latches.shiftActive || input.latches.ctrlActive || input.latches.altActive);
    pressButtons({next});
    EXPECT_EQ(keyboard().current, 1) << "from the function keys on to the symbols";
}

// Without touchtype a touch only selects: on the labels' block it finds the label of its row, never the
// indicator beside it, and button 0 then switches that latch.
TEST_F(LatchKeys, aTouchOnTheBlockSelectsTheLabelOfItsRow) {
    ASSERT_NO_FATAL_FAILURE(start(shippedWith(true, false)));
    for (int column : {1, 2, 3}) {
        SCOPED_TRACE(column);
        EXPECT_TRUE(handleTouch(input.onScreen, column * 6 + 3, 225, settings));
        EXPECT_EQ(selectedLabel(), "CTR");
    }
    pressButtons({press});
    EXPECT_TRUE(input.latches.ctrlActive);
    EXPECT_EQ(sent(), "");
}

}  // namespace
