// Input reaching a real on-screen keyboard: pressing the selected key, moving the selection, indicators.
#include <gtest/gtest.h>

#include "config/config.h"
#include "display/surfaces.h"
#include "input/device_input.h"
#include "input/event_dispatch.h"
#include "sessions/sessions.h"
#include "input/modifiers.h"
#include "input_state.h"
#include "support/test_env.h"
#include "vkeyboard/key_button.h"
#include "vkeyboard/key_section.h"
#include "vkeyboard/virtual_keyboard.h"

namespace {
// The settings the tests of this file run with, stated by each one's set-up.
Config settings;
// The device's input the tests of this file run with, made afresh by each one's set-up.
DeviceInput input{sessions()};

constexpr int black = 0;
constexpr int green = 2016;
constexpr int white = 65535;

// Hands the event straight to dispatchEvent, past SDL's queue and processEvents, so a test can
// press many keys in a row without a tick passing between them.
void dispatch(SDL_Event event) { dispatchEvent(input, event, settings, testDisplay()); }
void pressKey(int sym) { dispatch(keyDownEvent(sym)); }
void releaseKey(int sym) { dispatch(keyUpEvent(sym)); }
void pressButton(uint8_t button) { dispatch(buttonEvent(button, true)); }
void releaseButton(uint8_t button) { dispatch(buttonEvent(button, false)); }

// Slot 0: the three indicator keys; slot 1: a row of three keys; slot 2: a column of two.
class OnScreenKeyboard : public testing::Test {
protected:
    // The order matters: resetInputState returns the settings with vkeyboard off and leaves the
    // input without an on-screen keyboard, so the setting is turned on again and the keyboard
    // built after it.
    void SetUp() override {
        settings = setUpTerminal("[GENERAL]\nvkeyboard=true\n");
        settings = resetInputState(input, settings);
        settings.vkeyboard = true;
        input.onScreen.keyboard = std::make_unique<VirtualKeyboard>(3);

        // The indicators stand below each other on the screen, text rows 21 to 23 at column 0, yet
        // fill one row of three columns in their section. Their labels are a single space, so a
        // cell is one solid colour and shows highlighted or plain without any glyph in it.
        auto* modifiers = new KeySection(1, 3, false);
        input.onScreen.shiftKey = new KeyButton(testDisplay(), 21, 0, KeyLabels(" ", " "), black, green);
        input.onScreen.ctrlKey = new KeyButton(testDisplay(), 22, 0, KeyLabels(" ", " "), black, green);
        input.onScreen.altKey = new KeyButton(testDisplay(), 23, 0, KeyLabels(" ", " "), black, green);
        modifiers->placeKey(input.onScreen.shiftKey, 0, 0);
        modifiers->placeKey(input.onScreen.ctrlKey, 0, 1);
        modifiers->placeKey(input.onScreen.altKey, 0, 2);
        input.onScreen.keyboard->setSection(0, modifiers);

        row = new KeySection(1, 3, true);
        row->placeKey(key(21, 5, "a", "A", "\001"), 0, 0);
        row->placeKey(key(21, 8, "b", "B", "\002"), 0, 1);
        // The odd key of the row: a value of two bytes and an empty ctrl value, for the test that
        // strings go out whole.
        row->placeKey(key(21, 11, "#1", "~", ""), 0, 2);
        input.onScreen.keyboard->setSection(1, row);

        column = new KeySection(2, 1, true);
        // The ctrl values are the control codes of the letters: X is 88, less 64 gives 24, octal
        // 030; Y gives 031.
        column->placeKey(key(21, 20, "x", "X", "\030"), 0, 0);
        column->placeKey(key(22, 20, "y", "Y", "\031"), 1, 0);
        input.onScreen.keyboard->setSection(2, column);

        // Has to follow setSection(1, row). The tests start from here with "a" selected, at row 0
        // and column 0.
        input.onScreen.keyboard->activateSection(1);
    }

    // The input is shared by all tests of this file and outlives the fixture, so the keyboard is
    // released here; row and column must not be used after it.
    void TearDown() override {
        input.onScreen.release();
    }

    // Adds the leading space to the plain and the shift label, which isHighlighted and isPlain
    // need. The ctrl label "^" has none, so those two checks do not suit these keys while it is
    // shown.
    static KeyButton* key(int textRow, int textColumn, const std::string& value, const std::string& shiftValue,
                          const std::string& ctrlValue) {
        return new KeyButton(testDisplay(), textRow, textColumn,
                             KeyLabels(value, " " + value, shiftValue, " " + shiftValue, ctrlValue, "^"), black, white);
    }

    // Empties the queue as it reads it, so a check covers just the bytes sent since the previous
    // call.
    std::string sent() {
        std::string bytes = shownQueue().text();
        shownQueue().clear();
        return bytes;
    }

    KeySection* row = nullptr;
    KeySection* column = nullptr;
};

TEST_F(OnScreenKeyboard, PressSendsTheValueOfTheLatchAndReleasesThatLatch) {
    pressButton(0);
    EXPECT_EQ(sent(), "a");

    pressKey(SDLK_LSHIFT);
    // Insert presses the selected key as button 0 does, and uses up the shift latch in the same
    // way.
    pressKey(SDLK_INSERT);
    EXPECT_EQ(sent(), "A");
    EXPECT_FALSE(input.latches.shiftActive);

    pressKey(SDLK_LCTRL);
    pressButton(0);
    EXPECT_EQ(sent(), "\001");
    EXPECT_FALSE(input.latches.ctrlActive);

    // Shift wins over ctrl and only shift is released.
    input.latches.shiftActive = input.latches.ctrlActive = true;
    pressButton(0);
    EXPECT_EQ(sent(), "A");
    EXPECT_FALSE(input.latches.shiftActive);
    EXPECT_TRUE(input.latches.ctrlActive);
    // Shift is gone after the press before, so the ctrl latch that waited through it applies now.
    pressButton(0);
    EXPECT_EQ(sent(), "\001");

    // Alt does not reach an on-screen key's string and stays latched.
    pressKey(SDLK_RALT);
    pressButton(0);
    EXPECT_EQ(sent(), "a");
    EXPECT_TRUE(input.latches.altActive);

    // Caps lock keeps shift: every press sends shiftValue.
    pressKey(SDLK_CAPSLOCK);
    pressButton(0);
    pressButton(0);
    EXPECT_EQ(sent(), "AA");
    EXPECT_TRUE(input.latches.shiftActive);
}

TEST_F(OnScreenKeyboard, KeypadZeroWithNumLockOffIsInsertAndItsArrowsMoveTheSelectionWithFn) {
    dispatch(keyDownEvent(SDLK_KP0, '0'));
    EXPECT_EQ(sent(), "0");
    // pressKey leaves the event's unicode at 0, which marks the keypad key as typed with num lock
    // off; the same key with unicode '0' above sent the digit.
    pressKey(SDLK_KP0);
    EXPECT_EQ(sent(), "a");
    pressKey(SDLK_RCTRL);
    // With fn held by Right Ctrl, keypad 6 moves from "a" to "b" and sends nothing. Once fn is
    // released, the same key below sends cursor right.
    pressKey(SDLK_KP6);
    releaseKey(SDLK_RCTRL);
    EXPECT_EQ(row->selectedCol, 1);
    pressKey(SDLK_KP0);
    pressKey(SDLK_KP6);
    EXPECT_EQ(sent(), "b\033[C");
}

TEST_F(OnScreenKeyboard, StringsGoOutWholeAndAnEmptyCtrlValueSendsNothing) {
    row->select(0, 2);
    pressButton(0);
    input.latches.shiftActive = true;
    pressButton(0);
    input.latches.ctrlActive = true;
    // Ctrl selects the empty string here: no byte is queued, but the press still uses up the
    // latch.
    pressButton(0);
    EXPECT_EQ(sent(), "#1~");
    EXPECT_FALSE(input.latches.ctrlActive);
}

TEST_F(OnScreenKeyboard, JoystickDirectionsMoveTheSelectionAndFnSendsCursorKeysInstead) {
    KeyButton* a = row->keyAt(0, 0);
    KeyButton* b = row->keyAt(0, 1);
    EXPECT_TRUE(isHighlighted(a));
    pressButton(14);
    EXPECT_TRUE(isPlain(a));
    EXPECT_TRUE(isHighlighted(b));
    pressButton(0);
    pressButton(13);
    pressButton(13);  // wraps to the last column
    pressButton(0);
    EXPECT_EQ(sent(), "b#1");

    // For the joystick fn works the other way round than for the arrow keys below: without it a
    // direction moves the selection, with it the cursor key is sent and column 2 stays selected.
    pressButton(8);
    pressButton(14);
    releaseButton(8);
    EXPECT_EQ(sent(), "\033[C");
    EXPECT_EQ(row->selectedCol, 2);

    // Arrow keys move the selection only while fn (Right Ctrl) is held.
    pressKey(SDLK_RCTRL);
    // This press steps from column 2 round to column 0 and sends nothing, so the one sequence
    // checked below comes from the press after fn is released.
    pressKey(SDLK_RIGHT);
    releaseKey(SDLK_RCTRL);
    pressKey(SDLK_RIGHT);
    EXPECT_EQ(sent(), "\033[C");
    EXPECT_EQ(row->selectedCol, 0);
    EXPECT_TRUE(isHighlighted(a));
}

TEST_F(OnScreenKeyboard, ShoulderButtonsSwitchSectionsAndUpDownMoveInThem) {
    pressButton(5);
    EXPECT_EQ(input.onScreen.keyboard->current, 2);
    pressButton(12);
    EXPECT_TRUE(isHighlighted(column->keyAt(1, 0)));
    pressButton(0);
    // The column has two rows: up goes from row 1 to row 0, then round to row 1, so the next press
    // sends "y" a second time and not "x".
    pressButton(11);
    pressButton(11);  // wraps to the last row
    pressButton(0);
    pressButton(4);
    EXPECT_EQ(input.onScreen.keyboard->current, 1);
    pressButton(0);
    EXPECT_EQ(sent(), "yya");
    // "y" was the selected key when button 4 left the section; leaving must take its highlight
    // away.
    EXPECT_FALSE(isHighlighted(column->keyAt(1, 0)));
}

TEST_F(OnScreenKeyboard, SwitchKeysMakeTheStickPressAndTheFaceButtonsMove) {
    settings.switchKeys = true;
    pressButton(2);   // acts as right
    pressButton(13);  // the stick's left acts as button 0
    EXPECT_EQ(sent(), "b");
    // Moves back from "b" to "a" without sending; the stick's left then presses the key.
    pressButton(0);   // acts as left
    pressButton(13);
    EXPECT_EQ(sent(), "a");
}

TEST_F(OnScreenKeyboard, HeldButtonZeroSendsTheKeyAtTheRepeatPace) {
    // These events go through SDL's queue, because the repeat is counted in ticks of
    // processEvents, which dispatch does not run.
    SDL_Event press = buttonEvent(0, true);
    SDL_Event release = buttonEvent(0, false);
    SDL_PushEvent(&press);
    std::vector<std::string> perTick;
    for (int i = 0; i < 5; ++i) {
        processEvents(input, settings, testDisplay());
        perTick.push_back(sent());
    }
    SDL_PushEvent(&release);
    for (int i = 0; i < 3; ++i) {
        processEvents(input, settings, testDisplay());
        perTick.push_back(sent());
    }
    // Five ticks held, then three after the release: the press acts on the first tick, the second
    // is silent, and the repeat runs from the third until the release is taken.
    EXPECT_EQ(perTick, (std::vector<std::string>{"a", "", "a", "a", "a", "", "", ""}));
}

TEST_F(OnScreenKeyboard, IndicatorsAreHighlightedWhileTheirLatchIsSet) {
    EXPECT_TRUE(isPlain(input.onScreen.shiftKey) && isPlain(input.onScreen.ctrlKey) && isPlain(input.onScreen.altKey));

    pressKey(SDLK_RSHIFT);
    EXPECT_TRUE(isHighlighted(input.onScreen.shiftKey));
    releaseKey(SDLK_RSHIFT);
    EXPECT_TRUE(isPlain(input.onScreen.shiftKey));

    pressKey(SDLK_CAPSLOCK);
    // Neither the release of caps lock, nor that of a shift key, nor a key press may end a locked
    // shift, so the indicator has to stay highlighted through all three.
    releaseKey(SDLK_CAPSLOCK);
    releaseKey(SDLK_LSHIFT);
    pressButton(0);
    EXPECT_TRUE(isHighlighted(input.onScreen.shiftKey));
    // No release of button 8 follows, so fn is left held; the next test's set-up makes the latches
    // afresh.
    pressButton(8);
    pressButton(5);  // fn + 5: caps lock off
    EXPECT_TRUE(isPlain(input.onScreen.shiftKey));

    pressKey(SDLK_LCTRL);
    EXPECT_TRUE(isHighlighted(input.onScreen.ctrlKey));
    pressKey(SDLK_INSERT);
    EXPECT_TRUE(isPlain(input.onScreen.ctrlKey));

    pressKey(SDLK_LALT);
    EXPECT_TRUE(isHighlighted(input.onScreen.altKey));
    releaseKey(SDLK_LALT);
    EXPECT_TRUE(isPlain(input.onScreen.altKey));
    // Right Alt latches here because resetInputState turned the console emulation off: its release
    // leaves the latch on and a second press clears it, while Left Alt ends with its release.
    pressKey(SDLK_RALT);
    releaseKey(SDLK_RALT);
    EXPECT_TRUE(isHighlighted(input.onScreen.altKey));
    pressKey(SDLK_RALT);
    EXPECT_TRUE(isPlain(input.onScreen.altKey));
    EXPECT_TRUE(isPlain(input.onScreen.shiftKey) && isPlain(input.onScreen.ctrlKey));
}

TEST_F(OnScreenKeyboard, MovesInTheModifierSectionLeaveTheIndicatorsAsTheLatchesShowThem) {
    pressKey(SDLK_LSHIFT);
    pressKey(SDLK_LCTRL);
    input.onScreen.keyboard->touchAt(2, 21);  // text columns 1 to 3 make the modifier section current
    ASSERT_EQ(input.onScreen.keyboard->current, 0);
    // Tries all four directions, some more than once. Elsewhere a move repaints the old key plain
    // and the new one highlighted; here the colours belong to the latches, so shift and ctrl must
    // stay highlighted and alt plain wherever the selection ends.
    for (uint8_t direction : {14, 12, 14, 14, 13, 11, 12, 14}) pressButton(direction);
    EXPECT_TRUE(isHighlighted(input.onScreen.shiftKey));
    EXPECT_TRUE(isHighlighted(input.onScreen.ctrlKey));
    EXPECT_TRUE(isPlain(input.onScreen.altKey));
    EXPECT_EQ(sent(), "");
}

TEST_F(OnScreenKeyboard, DisabledKeyboardIsNeitherDrawnNorPressedButTheLatchIsReleased) {
    // Only the setting changes: the keyboard object and its selection still exist, so the checks
    // below can show that nothing in them moved.
    settings.vkeyboard = false;
    pressKey(SDLK_LSHIFT);
    EXPECT_TRUE(isPlain(input.onScreen.shiftKey));
    // Nothing is sent, but the press still uses up the shift latch, so it does not linger for a
    // later key.
    pressButton(0);
    EXPECT_FALSE(input.latches.shiftActive);
    pressButton(14);
    pressButton(5);
    EXPECT_EQ(input.onScreen.keyboard->current, 1);
    EXPECT_EQ(row->selectedCol, 0);
    EXPECT_EQ(sent(), "");
}

}  // namespace
