// typeChar over the latches, handleDirection, and the shift map read from USBKEYBOARD.
#include <gtest/gtest.h>

#include "config/config_file.h"
#include "config/config.h"
#include "input/char_translation.h"
#include "input/device_input.h"
#include "sessions/sessions.h"
#include "input/modifiers.h"
#include "input_state.h"
#include "input/shift_map.h"
#include "support/test_env.h"

namespace {
// The settings the tests of this file run with, stated by each one's set-up.
Config settings;
// The device's input the tests of this file run with, made afresh by each one's set-up.
DeviceInput input{sessions()};

struct TypeCase {
    bool automatic;
    bool shift;
    bool ctrl;
    bool alt;
    unsigned char typed;
    unsigned char sent;
};

std::ostream& operator<<(std::ostream& out, const TypeCase& c) {
    return out << (c.automatic ? "auto " : "") << (c.shift ? "shift " : "") << (c.ctrl ? "ctrl " : "")
               << (c.alt ? "alt " : "") << int(c.typed) << " -> " << int(c.sent);
}

class TypeChar : public testing::TestWithParam<TypeCase> {};

TEST_P(TypeChar, AppendsExactlyTheTranslatedByte) {
    const TypeCase& c = GetParam();
    settings = resetInputState(input, settings);
    input.shiftMap = {{'1', '!'}, {'2', 0}};
    settings.usbKeyboardAuto = c.automatic;
    input.latches.shiftActive = c.shift;
    input.latches.ctrlActive = c.ctrl;
    input.latches.altActive = c.alt;
    typeChar(input, c.typed, settings);
    EXPECT_EQ(shownQueue().text(), std::string(1, static_cast<char>(c.sent)));
    // Translation never touches the latches.
    EXPECT_EQ(input.latches.shiftActive, c.shift);
    EXPECT_EQ(input.latches.ctrlActive, c.ctrl);
    EXPECT_EQ(input.latches.altActive, c.alt);
}

// auto, shift, ctrl, alt, typed, sent
INSTANTIATE_TEST_SUITE_P(Latches, TypeChar, testing::Values(
    TypeCase{true, false, true, true, 'x', 'x'},   // auto mode: no latch has an effect
    TypeCase{true, true, false, false, '1', '1'},
    TypeCase{false, false, false, false, 'a', 'a'},
    TypeCase{false, false, false, false, 0, 0},    // byte 0 is queued like any other
    TypeCase{false, false, true, false, 'c', 3},
    TypeCase{false, false, true, false, 'z', 26},
    TypeCase{false, false, true, false, 'C', 'C'}, // ctrl leaves upper case alone
    TypeCase{false, false, true, false, '[', '['},
    TypeCase{false, true, true, false, 'a', 1},    // ctrl before shift
    TypeCase{false, true, true, false, '1', '!'},  // ctrl passes a non-letter on to shift
    TypeCase{false, true, false, false, 'q', 'Q'},
    TypeCase{false, true, false, false, '1', '!'},
    TypeCase{false, true, false, false, '2', '2'}, // entry 0: itself
    TypeCase{false, true, false, false, '3', '3'}, // no entry: itself
    TypeCase{false, true, false, false, 'Q', 'Q'},
    TypeCase{false, false, false, true, 'x', 248},
    TypeCase{false, false, false, true, 'X', 248}, // lowered first
    TypeCase{false, false, false, true, '1', 177},
    TypeCase{false, false, false, true, 200, 200},
    TypeCase{false, false, true, true, 'a', 129},
    TypeCase{false, false, true, true, 'C', 227},  // ctrl no effect, alt lowers and sets bit 7
    TypeCase{false, true, false, true, 'a', 193},  // upper case with bit 7
    TypeCase{false, true, false, true, '1', 33},   // shifted non-letter: alt has no effect
    TypeCase{false, true, false, true, '3', '3'}));

TEST(HandleDirection, SendsTheFourCursorKeysWhateverTheLatches) {
    settings = resetInputState(input, settings);
    input.latches.shiftActive = input.latches.ctrlActive = input.latches.altActive = true;
    settings.usbKeyboardAuto = false;
    handleDirection(input, 11, true, settings);
    handleDirection(input, 12, true, settings);
    handleDirection(input, 14, true, settings);
    handleDirection(input, 13, true, settings);
    EXPECT_EQ(shownQueue().text(), "\033[A\033[B\033[C\033[D");
}

TEST(HandleDirection, IgnoresOtherDirectionsAndSelectionMovesWithoutAKeyboard) {
    settings = resetInputState(input, settings);
    for (int direction : {10, 15, 18, 0}) handleDirection(input, direction, true, settings);
    handleDirection(input, 12, false, settings);  // keyboard disabled
    settings.vkeyboard = true;     // enabled but never built
    for (int direction = 11; direction <= 14; ++direction)
        handleDirection(input, direction, false, settings);
    EXPECT_EQ(shownQueue().text(), "");
}

ShiftMap shiftMapFrom(const std::string& configText) {
    settings = resetInputState(input, settings);
    buildShiftMap(input.shiftMap, configFrom(configText));
    return input.shiftMap;
}

TEST(BuildShiftMap, StaysEmptyWithoutUsbKeyboardKeys) {
    EXPECT_TRUE(shiftMapFrom("").empty());
    EXPECT_TRUE(shiftMapFrom("[GENERAL]\nvkeyboard=false\n[1]\nshiftvalue=!\n").empty());
    EXPECT_TRUE(shiftMapFrom("[USBKEYBOARD]\nkeys=1\n[1]\nshiftvalue=!\n").empty());
}

TEST(BuildShiftMap, AMissingSectionOrKeyMapsTheCharacterToItself) {
    ShiftMap expected{{'1', '!'}, {'2', '2'}, {'3', '3'}};
    EXPECT_EQ(shiftMapFrom("[USBKEYBOARD]\nkey=1\nkey=2\nkey=3\n"
                           "[1]\nshiftvalue=!\n[3]\nvalue=#\n"),
              expected);
}

TEST(BuildShiftMap, TakesFirstBytesAndTheFirstKeyOfEachByteWins) {
    ShiftMap expected{{'a', 'x'}};
    EXPECT_EQ(shiftMapFrom("[USBKEYBOARD]\nkey=ab\nkey=ac\n[ab]\nshiftvalue=xyz\n[ac]\nshiftvalue=y\n"),
              expected);
    // The first key has no section: its own byte still wins over the later entry.
    EXPECT_EQ(shiftMapFrom("[USBKEYBOARD]\nkey=ab\nkey=ac\n[ac]\nshiftvalue=y\n"), (ShiftMap{{'a', 'a'}}));
}

TEST(BuildShiftMap, UpperAndLowerCaseKeysReadOneSection) {
    ShiftMap expected{{'a', '@'}, {'A', '@'}};
    EXPECT_EQ(shiftMapFrom("[USBKEYBOARD]\nkey=a\nkey=A\n[A]\nshiftvalue=@\n"), expected);
}

TEST(BuildShiftMap, KeepsValuesLiterallyAndAnEmptyValueMeansItself) {
    ShiftMap expected{{'4', '#'}, {'5', 0}, {0xC3, 0xA9}};
    EXPECT_EQ(shiftMapFrom("[USBKEYBOARD]\nkey=4\nkey=5\nkey=\xC3\xA9\n"
                           "[4]\nshiftvalue=#065#\n[5]\nshiftvalue=\n[\xC3\xA9]\nshiftvalue=\xA9\n"),
              expected);
    input.latches.shiftActive = true;
    typeChar(input, '5', settings);
    typeChar(input, 0xC3, settings);
    EXPECT_EQ(shownQueue().text(), "5\xA9");
}

}  // namespace
