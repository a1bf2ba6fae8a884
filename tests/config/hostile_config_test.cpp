// Configurations a half-edited file on the device can hold, read from disk and taken through the
// start-up steps that build the keyboard: a 10 MB line, and an unterminated multi-line value after it.
#include <gtest/gtest.h>

#include <string>

#include "config/config_file.h"
#include "config/config.h"
#include "input/device_input.h"
#include "support/test_env.h"
#include "vkeyboard/key_button.h"
#include "vkeyboard/key_section.h"
#include "vkeyboard/layout_loader.h"
#include "vkeyboard/virtual_keyboard.h"

namespace {
// The settings the tests of this file run with, stated by each one's set-up.
Config settings;
// The device's input the tests of this file build the keyboard into, released by each one's tear-down.
DeviceInput input{sessions()};

const std::string tenMegabytes(10 * 1024 * 1024, 'x');

const std::string layout =
    "[SECTIONS]\ncount=3\nsection=s\n"
    "[s]\nsectionid=2\nrows=1\ncols=1\nbutton=k\n"
    "[k]\nrow=21\ncol=11\nsectionrow=0\nsectioncol=0\nbgcolor=65535\nfgcolor=0\n"
    "shiftvalue=A\nshiftlabel=A\nctrlvalue=#1#\nctrllabel=a\n";

class HostileConfig : public ::testing::Test {
protected:
    void TearDown() override {
        input.onScreen.release();
    }

    // Loads text from a file and runs the keyboard's two stages on it, on a fresh terminal.
    ConfigFile loadAndBuild(const std::string& text) {
        settings = setUpTerminal();
        ConfigFile config;
        EXPECT_TRUE(config.load(writeTempFile(text)));
        if (loadKeyboardLayoutFirstStage(input.onScreen, config, settings, testDisplay()))
            loadKeyboardLayoutSecondStage(input.onScreen, config, testDisplay());
        return config;
    }
};

TEST_F(HostileConfig, ATenMegabyteLabelAndValueAreKeptWhole) {
    ConfigFile config = loadAndBuild(layout + "value=" + tenMegabytes + "\nlabel=" + tenMegabytes + "\n");
    ASSERT_NE(input.onScreen.keyboard, nullptr);
    ASSERT_NE(input.onScreen.keyboard->currentSection(), nullptr);
    EXPECT_EQ(input.onScreen.keyboard->selectedValue().size(), tenMegabytes.size());
    EXPECT_EQ(input.onScreen.keyboard->currentSection()->keyAt(0, 0)->labels.label.size(), tenMegabytes.size());
}

TEST_F(HostileConfig, ATenMegabyteLineWithoutEqualsIsIgnoredAndReadingGoesOn) {
    ConfigFile config = loadAndBuild(tenMegabytes + "\n" + layout + "value=v\nlabel=l\n");
    EXPECT_EQ(config.getValue("k", "value"), "v");
    ASSERT_NE(input.onScreen.keyboard, nullptr);
    EXPECT_EQ(input.onScreen.keyboard->selectedValue(), "v");
}

TEST_F(HostileConfig, AnUnterminatedMultiLineValueEndsTheReadingAndDropsTheButton) {
    // The button's value never ends, so the button lacks a key; the sections before it still stand.
    ConfigFile config = loadAndBuild(layout + "label=l\nvalue=<<<END\n" + tenMegabytes + "\nEND \n");
    EXPECT_FALSE(config.getValue("k", "value"));
    ASSERT_NE(input.onScreen.keyboard, nullptr);
    EXPECT_EQ(input.onScreen.keyboard->current, 2);
    EXPECT_EQ(input.onScreen.keyboard->currentSection()->keyAt(0, 0), nullptr);
}

}  // namespace
