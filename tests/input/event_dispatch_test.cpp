// dispatchEvent with real SDL events: fixed bytes, latches, the key character rule, joystick buttons.
#include <gtest/gtest.h>

#include "app/settings.h"
#include "input/char_translation.h"
#include "input/event_dispatch.h"
#include "input/input_queue.h"
#include "input/modifiers.h"
#include "input_state.h"

namespace {

void dispatch(SDL_Event event) { dispatchEvent(event); }
void pressKey(int sym, uint16_t unicode = 0) { dispatch(keyDownEvent(sym, unicode)); }
void releaseKey(int sym) { dispatch(keyUpEvent(sym)); }
void pressButton(uint8_t button) { dispatch(buttonEvent(button, true)); }
void releaseButton(uint8_t button) { dispatch(buttonEvent(button, false)); }

struct Latches {
    bool shift, ctrl, alt, caps, fn;
    bool operator==(const Latches& o) const {
        return shift == o.shift && ctrl == o.ctrl && alt == o.alt && caps == o.caps && fn == o.fn;
    }
};
std::ostream& operator<<(std::ostream& out, const Latches& l) {
    return out << "shift=" << l.shift << " ctrl=" << l.ctrl << " alt=" << l.alt << " caps=" << l.caps
               << " fn=" << l.fn;
}
Latches latches() { return {shiftActive, ctrlActive, altActive, capsLock, fnHeld}; }

TEST(KeyDown, FixedBytesPassTheLatchesUnchanged) {
    resetInputState();
    shiftActive = ctrlActive = altActive = true;
    for (int sym : {SDLK_BACKSPACE, SDLK_TAB, SDLK_RETURN, SDLK_ESCAPE}) pressKey(sym, 'x');
    EXPECT_EQ(inputQueue, "\177\t\r\033");
    EXPECT_EQ(latches(), (Latches{true, true, true, false, false}));
}

TEST(KeyDown, CharacterIsTheUnicodeValueUpTo127ElseTheKeySymbolsLowByte) {
    struct Case {
        int sym;
        uint16_t unicode;
        unsigned char typed;
    };
    const Case cases[] = {{'a', 0, 'a'}, {'a', 'A', 'A'}, {'e', 233, 'e'}, {SDLK_F1, 0, 26},
                          {'1', 127, 127}, {'1', 128, '1'}, {SDLK_KP0, 0, 256 & 0xFF}};
    for (const Case& c : cases) {
        resetInputState();
        usbKeyboardAuto = true;
        pressKey(c.sym, c.unicode);
        EXPECT_EQ(inputQueue, std::string(1, static_cast<char>(c.typed))) << "sym " << c.sym << " unicode " << c.unicode;
    }
}

TEST(KeyDown, OtherKeysGoThroughTheLatches) {
    resetInputState();
    pressKey(SDLK_LCTRL);
    pressKey('c', 'c');
    releaseKey(SDLK_LCTRL);
    pressKey('c', 'c');
    EXPECT_EQ(inputQueue, "\003c");
}

TEST(KeyLatches, ShiftKeysHoldShiftAndCapsLockKeepsIt) {
    resetInputState();
    for (int sym : {SDLK_LSHIFT, SDLK_RSHIFT}) {
        pressKey(sym);
        EXPECT_TRUE(shiftActive);
        releaseKey(sym);
        EXPECT_FALSE(shiftActive);
    }
    pressKey(SDLK_CAPSLOCK);
    releaseKey(SDLK_CAPSLOCK);
    EXPECT_EQ(latches(), (Latches{true, false, false, true, false}));
    pressKey(SDLK_LSHIFT);
    releaseKey(SDLK_LSHIFT);
    pressKey(SDLK_INSERT);
    EXPECT_EQ(latches(), (Latches{true, false, false, true, false}));
    pressKey(SDLK_CAPSLOCK);
    EXPECT_EQ(latches(), (Latches{false, false, false, false, false}));
}

TEST(KeyLatches, LeftAltActsWhileHeldRightAltTogglesOnEachPress) {
    resetInputState();
    pressKey(SDLK_LALT);
    EXPECT_TRUE(altActive);
    releaseKey(SDLK_LALT);
    EXPECT_FALSE(altActive);

    pressKey(SDLK_RALT);
    releaseKey(SDLK_RALT);
    EXPECT_TRUE(altActive);
    pressKey(SDLK_RALT);
    EXPECT_FALSE(altActive);
    releaseKey(SDLK_RALT);
    EXPECT_FALSE(altActive);
    // Left Alt while Right Alt latched: the press toggles it off.
    pressKey(SDLK_RALT);
    pressKey(SDLK_LALT);
    EXPECT_FALSE(altActive);
}

TEST(KeyLatches, RightCtrlIsFnNotCtrl) {
    resetInputState();
    pressKey(SDLK_RCTRL);
    EXPECT_EQ(latches(), (Latches{false, false, false, false, true}));
    pressKey(SDLK_UP);  // fn held: the arrow would move the selection; no keyboard, so nothing
    pressKey('c', 'c');
    releaseKey(SDLK_RCTRL);
    EXPECT_FALSE(fnHeld);
    pressKey(SDLK_UP);
    EXPECT_EQ(inputQueue, "c\033[A");
}

TEST(KeyLatches, ArrowKeysSendCursorKeysWithTheKeyboardDisabled) {
    resetInputState();
    for (int sym : {SDLK_UP, SDLK_DOWN, SDLK_RIGHT, SDLK_LEFT}) pressKey(sym);
    EXPECT_EQ(inputQueue, "\033[A\033[B\033[C\033[D");
}

TEST(KeyUp, ReleaseEndsTheRepeatAndOtherKeysChangeNoLatch) {
    resetInputState();
    shiftActive = ctrlActive = altActive = fnHeld = true;
    repeatEvent = keyDownEvent('a', 'a');
    releaseKey('a');
    EXPECT_EQ(repeatEvent.type, 0);
    for (int sym : {SDLK_RALT, SDLK_RETURN, SDLK_UP, SDLK_INSERT}) releaseKey(sym);
    EXPECT_EQ(latches(), (Latches{true, true, true, false, true}));
    EXPECT_EQ(inputQueue, "");
}

TEST(InsertKey, ReleasesShiftFirstThenCtrlAndLeavesAlt) {
    resetInputState();
    shiftActive = ctrlActive = altActive = true;
    pressKey(SDLK_INSERT);
    EXPECT_EQ(latches(), (Latches{false, true, true, false, false}));
    pressKey(SDLK_INSERT);
    EXPECT_EQ(latches(), (Latches{false, false, true, false, false}));
    EXPECT_EQ(inputQueue, "");  // keyboard disabled: nothing sent
}

TEST(JoystickButtons, FixedBytesAndButtonsWithoutAction) {
    resetInputState();
    for (uint8_t button : {1, 2, 3, 6, 7, 10, 15, 16, 17, 18, 200}) pressButton(button);
    EXPECT_EQ(inputQueue, "\177\r ");
    EXPECT_EQ(latches(), (Latches{false, false, false, false, false}));
}

TEST(JoystickButtons, DirectionsSendCursorKeysOnlyWhileFnIsHeld) {
    resetInputState();
    for (uint8_t button : {11, 12, 13, 14}) pressButton(button);
    EXPECT_EQ(inputQueue, "");
    pressButton(8);
    EXPECT_TRUE(fnHeld);
    for (uint8_t button : {11, 12, 13, 14}) pressButton(button);
    releaseButton(3);
    EXPECT_TRUE(fnHeld);
    releaseButton(8);
    EXPECT_FALSE(fnHeld);
    pressButton(11);
    EXPECT_EQ(inputQueue, "\033[A\033[B\033[D\033[C");
}

TEST(CursorKeys, ApplicationModeSendsEscOForTheArrowsAndTheDirectionsWithFn) {
    resetInputState();
    setApplicationCursorKeys(true);
    for (int sym : {SDLK_UP, SDLK_DOWN, SDLK_RIGHT, SDLK_LEFT}) pressKey(sym);
    pressButton(8);
    for (uint8_t button : {11, 12, 13, 14}) pressButton(button);
    releaseButton(8);
    setApplicationCursorKeys(false);
    pressKey(SDLK_UP);
    EXPECT_EQ(inputQueue, "\033OA\033OB\033OC\033OD\033OA\033OB\033OD\033OC\033[A");
}

TEST(JoystickButtons, ShoulderButtonsWithFnToggleCapsLockAndWithoutSwitchNothingHere) {
    resetInputState();
    pressButton(4);
    pressButton(5);
    EXPECT_EQ(latches(), (Latches{false, false, false, false, false}));
    pressButton(8);
    pressButton(5);
    EXPECT_EQ(latches(), (Latches{true, false, false, true, true}));
    pressButton(5);
    EXPECT_EQ(latches(), (Latches{false, false, false, false, true}));
}

TEST(JoystickButtons, ButtonZeroPressesTheSelectedKeyReleasingShift) {
    resetInputState();
    shiftActive = true;
    pressButton(0);
    EXPECT_FALSE(shiftActive);
}

TEST(SwitchKeys, FaceButtonsAndDirectionsExchangeOnPressOnly) {
    resetInputState();
    switchKeys = true;
    pressButton(11);  // acts as 3
    pressButton(12);  // acts as 1
    pressButton(14);  // acts as 2
    pressButton(0);   // acts as left: no keyboard, fn clear, nothing
    pressButton(3);
    EXPECT_EQ(inputQueue, " \177\r");
    shiftActive = true;
    pressButton(13);  // acts as 0
    EXPECT_FALSE(shiftActive);
    pressButton(8);
    pressButton(0);
    pressButton(3);
    pressButton(1);
    pressButton(2);
    releaseButton(8);
    EXPECT_FALSE(fnHeld);
    EXPECT_EQ(inputQueue, " \177\r\033[D\033[A\033[B\033[C");
}

TEST(OtherEvents, AreIgnored) {
    resetInputState();
    SDL_Event event{};
    for (int type : std::initializer_list<int>{SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_JOYAXISMOTION, SDL_ACTIVEEVENT, 0}) {
        event.type = static_cast<Uint8>(type);
        dispatch(event);
    }
    EXPECT_EQ(inputQueue, "");
    EXPECT_EQ(latches(), (Latches{false, false, false, false, false}));
}

TEST(AbsentKeyboard, PressesSwitchesAndIndicatorsDoNothingWhenEnabledButNotBuilt) {
    resetInputState();
    vkeyboardEnabled = true;
    pressKey(SDLK_LSHIFT);
    pressKey(SDLK_LCTRL);
    pressKey(SDLK_RALT);
    pressButton(0);
    pressKey(SDLK_INSERT);
    pressButton(4);
    pressButton(5);
    pressButton(11);
    pressKey(SDLK_RCTRL);
    pressKey(SDLK_LEFT);
    releaseKey(SDLK_RALT);
    pressKey(SDLK_CAPSLOCK);
    EXPECT_EQ(inputQueue, "");
    EXPECT_EQ(latches(), (Latches{true, false, true, true, true}));
}

}  // namespace
