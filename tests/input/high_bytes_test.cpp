// Key bytes from 128 to 255 typed alike whether char is signed (x86) or unsigned (ARM).
#include <gtest/gtest.h>

#include <string>

#include "support/test_env.h"
#include "config/config_file.h"
#include "config/config.h"
#include "input/char_translation.h"
#include "input/device_input.h"
#include "input/event_dispatch.h"
#include "sessions/sessions.h"
#include "input/modifiers.h"
#include "input/shift_map.h"
#include "input_state.h"
#include "support/test_env.h"

namespace {
// The settings the tests of this file run with, stated by each one's set-up.
Config settings;
// The device's input the tests of this file run with, made afresh by each one's set-up.
DeviceInput input{sessions()};

// The shifted form that the configuration below gives byte b: another high byte, never b itself.
unsigned char shiftedHighByte(int b) { return static_cast<unsigned char>(383 - b); }

// A key-character section for every byte from 128 to 255; bytes 32 apart (Latin-1 case pairs) must not
// share a section, as only A to Z fold.
std::string highByteShiftConfig() {
    std::string usbKeyboard = "[USBKEYBOARD]\n";
    std::string sections;
    for (int b = 128; b < 256; ++b) {
        const std::string key(1, static_cast<char>(b));
        usbKeyboard += "key=" + key + "\n";
        sections += "[" + key + "]\nshiftvalue=" + std::string(1, static_cast<char>(shiftedHighByte(b))) + "\n";
    }
    return usbKeyboard + sections;
}

TEST(HighKeyBytes, TheShiftMapHoldsEveryHighByteAsWritten) {
    settings = resetInputState(input, settings);
    ConfigFile config;
    config.parse(highByteShiftConfig());
    buildShiftMap(input.shiftMap, config);
    ASSERT_EQ(input.shiftMap.size(), 128u);
    for (int b = 128; b < 256; ++b) EXPECT_EQ(input.shiftMap[static_cast<unsigned char>(b)], shiftedHighByte(b)) << b;
}

TEST(HighKeyBytes, EachLatchLeavesAHighByteAsItIsButShiftMapsIt) {
    struct Latch {
        const char* name;
        bool shift, ctrl, alt;
    };
    const Latch latchSets[] = {
        {"none", false, false, false}, {"ctrl", false, true, false},   {"alt", false, false, true},
        {"ctrl alt", false, true, true}, {"shift", true, false, false}, {"shift ctrl alt", true, true, true},
    };
    for (const Latch& latch : latchSets) {
        SCOPED_TRACE(latch.name);
        settings = resetInputState(input, settings);
        ConfigFile config;
        config.parse(highByteShiftConfig());
        buildShiftMap(input.shiftMap, config);
        std::string expected;
        for (int b = 128; b < 256; ++b) {
            input.latches.shiftActive = latch.shift;
            input.latches.ctrlActive = latch.ctrl;
            input.latches.altActive = latch.alt;
            typeChar(input, static_cast<unsigned char>(b), settings);
            expected += static_cast<char>(latch.shift ? shiftedHighByte(b) : b);
        }
        EXPECT_EQ(shownQueue().text(), expected);
    }
}

TEST(HighKeyBytes, AKeySymbolFrom128To255TypesItsOwnByte) {
    // A Unicode value of 128 or more is not taken: the key symbol's byte is.
    for (uint16_t unicode : {0, 0x20AC})
        for (bool automatic : {true, false}) {
            SCOPED_TRACE(std::string(automatic ? "usbkeyboard auto" : "own translation") + ", unicode " +
                         std::to_string(unicode));
            settings = resetInputState(input, settings);
            settings.usbKeyboardAuto = automatic;
            std::string expected;
            for (int sym = 128; sym < 256; ++sym) {
                SDL_Event event = keyDownEvent(sym, unicode);
                dispatchEvent(input, event, settings, testDisplay());
                expected += static_cast<char>(sym);
            }
            EXPECT_EQ(shownQueue().text(), expected);
        }
}

TEST(HighKeyBytes, AltSetsBitSevenOfEveryLowByteThatIsNoLetter) {
    settings = resetInputState(input, settings);
    std::string expected;
    for (int b = 0; b < 128; ++b) {
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')) continue;
        input.latches.altActive = true;
        typeChar(input, static_cast<unsigned char>(b), settings);
        expected += static_cast<char>(b | 0x80);
    }
    EXPECT_EQ(shownQueue().text(), expected);
}

}  // namespace
