// dispatchEvent with real SDL events: fixed bytes, latches, the key character rule, joystick buttons.
#include <gtest/gtest.h>

#include "config/config.h"
#include "input/char_translation.h"
#include "input/console_keys.h"
#include "input/device_input.h"
#include "input/event_dispatch.h"
#include "sessions/sessions.h"
#include "input/modifiers.h"
#include "input_state.h"
#include "support/test_env.h"

namespace {
// The settings the tests of this file run with, stated by each one's set-up.
Config settings;
// The device's input the tests of this file run with, made afresh by each one's set-up.
DeviceInput input{sessions()};

// Hands the event straight to dispatchEvent, past SDL's queue, so its effect can be checked as
// soon as the call returns.
void dispatch(SDL_Event event) { dispatchEvent(input, event, settings, testDisplay()); }
// A unicode of 0 is a key that gives no character, as with arrows and modifiers.
void pressKey(int sym, uint16_t unicode = 0) { dispatch(keyDownEvent(sym, unicode)); }
void releaseKey(int sym) { dispatch(keyUpEvent(sym)); }
void pressButton(uint8_t button) { dispatch(buttonEvent(button, true)); }
void releaseButton(uint8_t button) { dispatch(buttonEvent(button, false)); }

// A copy of the five latches, compared and printed as one value. The tests fill it by position, so
// the order shift, ctrl, alt, caps, fn must not change.
struct Latches {
    bool shift, ctrl, alt, caps, fn;
    bool operator==(const Latches& o) const {
        return shift == o.shift && ctrl == o.ctrl && alt == o.alt && caps == o.caps && fn == o.fn;
    }
};
// GoogleTest uses this to print both sides of a failed comparison by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Latches& l) {
    return out << "shift=" << l.shift << " ctrl=" << l.ctrl << " alt=" << l.alt << " caps=" << l.caps
               << " fn=" << l.fn;
}
Latches latches() {
    const auto& on = input.latches;
    return {on.shiftActive, on.ctrlActive, on.altActive, on.capsLock, on.fnHeld};
}

TEST(KeyDown, FixedBytesPassTheLatchesUnchanged) {
    // This replaces both input and settings, so a test sets its latches and options after it, not
    // before.
    settings = resetInputState(input, settings);
    input.latches.shiftActive = input.latches.ctrlActive = input.latches.altActive = true;
    // The 'x' is there to be ignored: these keys are recognised by symbol, and neither the
    // character nor a set latch may alter their byte.
    for (int sym : {SDLK_BACKSPACE, SDLK_TAB, SDLK_RETURN, SDLK_ESCAPE}) pressKey(sym, 'x');
    EXPECT_EQ(shownQueue().text(), "\177\t\r\033");
    EXPECT_EQ(latches(), (Latches{true, true, true, false, false}));
}

// The character is used from 1 to 127; with 0 or from 128 on the symbol's low byte is typed. So
// 'e' with 233 types 'e', while the pair with 127 and 128 on the '1' key tests the border.
TEST(KeyDown, CharacterIsTheUnicodeValueUpTo127ElseTheKeySymbolsLowByte) {
    struct Case {
        int sym;
        uint16_t unicode;
        unsigned char typed;
    };
    const Case cases[] = {{'a', 0, 'a'}, {'a', 'A', 'A'}, {'e', 233, 'e'}, {SDLK_WORLD_73, 233, 233},
                          {'1', 127, 127}, {'1', 128, '1'}};
    for (const Case& c : cases) {
        settings = resetInputState(input, settings);
        // In automatic mode typeChar applies no latch, so the queue shows the chosen character
        // itself.
        settings.usbKeyboardAuto = true;
        pressKey(c.sym, c.unicode);
        EXPECT_EQ(shownQueue().text(), std::string(1, static_cast<char>(c.typed))) << "sym " << c.sym << " unicode " << c.unicode;
    }
}

// With the console emulation a character from 128 on goes in UTF-8, whatever usbkeyboard and the latches
// say; Alt puts its ESC before it. Without it the same keys send what the basic translation gives.
TEST(KeyDown, WithTheConsoleEmulationACharacterBeyondAsciiGoesInUtf8) {
    // One key press and what it sends in each emulation. An empty basic entry means that nothing
    // is queued: those symbols have no byte of their own to fall back on.
    struct Case {
        int sym;
        uint16_t unicode;
        bool automatic;       // usbkeyboard=auto
        bool shift, ctrl, alt;
        const char* console;  // sent with emulation=linux
        const char* basic;    // sent without it
    };
    // The expected bytes are plain UTF-8. 0xE9 splits into its top bits 3 and low six bits 0x29,
    // giving C3 A9; 0x20AC splits into 2, 2 and 0x2C, giving E2 82 AC.
    const Case cases[] = {
        {SDLK_WORLD_73, 0xE9, true, false, false, false, "\xc3\xa9", "\xe9"},  // é
        {SDLK_WORLD_63, 0xDF, false, false, false, false, "\xc3\x9f", "\xdf"},  // ß
        {SDLK_EURO, 0x20AC, true, false, false, false, "\xe2\x82\xac", ""},
        {SDLK_UNKNOWN, 0x436, true, false, false, false, "\xd0\xb6", ""},       // ж
        {SDLK_UNKNOWN, 0x2192, false, false, false, false, "\xe2\x86\x92", ""}, // →
        // The latches touch ASCII alone: an empty shift map leaves é as it is.
        {SDLK_WORLD_73, 0xE9, false, true, true, false, "\xc3\xa9", "\xe9"},
        {SDLK_UNKNOWN, 0x436, true, false, false, true, "\x1b\xd0\xb6", ""},
        // A lone surrogate is no character: the replacement character stands for it.
        {SDLK_UNKNOWN, 0xD800, true, false, false, false, "\xef\xbf\xbd", ""},
        {'a', 'a', true, false, false, false, "a", "a"},
    };
    for (bool console : {true, false})
        for (const Case& c : cases) {
            // Reset inside the loop, so that neither queued bytes nor latches of one case reach
            // the next.
            settings = resetInputState(input, settings);
            settings.consoleEmulation = console;
            settings.usbKeyboardAuto = c.automatic;
            input.latches.shiftActive = c.shift;
            input.latches.ctrlActive = c.ctrl;
            input.latches.altActive = c.alt;
            pressKey(c.sym, c.unicode);
            EXPECT_EQ(shownQueue().text(), console ? c.console : c.basic)
                << "console " << console << " sym " << c.sym << " unicode " << c.unicode;
        }
}

// Keys without a character of their own, in both "usbkeyboard" modes: the Linux console's sequences (the
// `linux` terminfo entry), the keypad's character or its navigation key, or nothing.
struct KeyCase {
    // The expected bytes are compared as a C string, so an empty one stands for a key that sends
    // nothing.
    int sym;
    uint16_t unicode;
    const char* sent;
};

// Some keys appear twice to show that the character decides: keypad 7 sends Home's sequence with
// unicode 0 but "7" with '7'. Delete is the opposite and keeps its sequence even when it comes
// with 127. Keypad 0 is listed only with a character, since without one it acts as Insert, which
// has its own test.
const KeyCase keyCases[] = {
    {SDLK_HOME, 0, "\033[1~"},        {SDLK_END, 0, "\033[4~"},         {SDLK_PAGEUP, 0, "\033[5~"},
    {SDLK_PAGEDOWN, 0, "\033[6~"},    {SDLK_DELETE, 0, "\033[3~"},      {SDLK_DELETE, 127, "\033[3~"},
    {SDLK_F1, 0, "\033[[A"},          {SDLK_F2, 0, "\033[[B"},          {SDLK_F3, 0, "\033[[C"},
    {SDLK_F4, 0, "\033[[D"},          {SDLK_F5, 0, "\033[[E"},          {SDLK_F6, 0, "\033[17~"},
    {SDLK_F7, 0, "\033[18~"},         {SDLK_F8, 0, "\033[19~"},         {SDLK_F9, 0, "\033[20~"},
    {SDLK_F10, 0, "\033[21~"},        {SDLK_F11, 0, "\033[23~"},        {SDLK_F12, 0, "\033[24~"},
    {SDLK_F13, 0, "\033[25~"},        {SDLK_F14, 0, "\033[26~"},        {SDLK_F15, 0, "\033[28~"},
    // The keypad with Num Lock off: the navigation keys printed on it.
    {SDLK_KP7, 0, "\033[1~"},         {SDLK_KP1, 0, "\033[4~"},         {SDLK_KP9, 0, "\033[5~"},
    {SDLK_KP3, 0, "\033[6~"},         {SDLK_KP8, 0, "\033[A"},          {SDLK_KP2, 0, "\033[B"},
    {SDLK_KP6, 0, "\033[C"},          {SDLK_KP4, 0, "\033[D"},          {SDLK_KP5, 0, "\033[G"},
    {SDLK_KP_PERIOD, 0, "\033[3~"},   {SDLK_KP_DIVIDE, 0, "/"},         {SDLK_KP_MULTIPLY, 0, "*"},
    {SDLK_KP_MINUS, 0, "-"},          {SDLK_KP_PLUS, 0, "+"},           {SDLK_KP_EQUALS, 0, "="},
    {SDLK_KP_ENTER, 0, "\r"},
    // With Num Lock on SDL gives the character.
    {SDLK_KP7, '7', "7"},             {SDLK_KP5, '5', "5"},             {SDLK_KP0, '0', "0"},
    {SDLK_KP_PERIOD, '.', "."},       {SDLK_KP_ENTER, '\r', "\r"},      {SDLK_KP_DIVIDE, '/', "/"},
    // No character and no sequence: nothing, where the key symbol's low byte used to go out.
    {SDLK_PAUSE, 0, ""},              {SDLK_CLEAR, 0, ""},              {SDLK_NUMLOCK, 0, ""},
    {SDLK_SCROLLOCK, 0, ""},          {SDLK_PRINT, 0, ""},              {SDLK_SYSREQ, 0, ""},
    {SDLK_BREAK, 0, ""},              {SDLK_MENU, 0, ""},               {SDLK_HELP, 0, ""},
    {SDLK_POWER, 0, ""},              {SDLK_UNDO, 0, ""},               {SDLK_COMPOSE, 0, ""},
    {SDLK_MODE, 0, ""},               {SDLK_LSUPER, 0, ""},             {SDLK_RMETA, 0, ""},
    {SDLK_EURO, 0x20AC, ""},          {SDLK_UNKNOWN, 0, ""},            {SDLK_LAST - 1, 0, ""},
    // A key SDL knows no symbol for still types the character it gives.
    {SDLK_UNKNOWN, 'x', "x"},
};

// The parameter is the value of usbKeyboardAuto.
class KeysWithoutACharacter : public testing::TestWithParam<bool> {};

TEST_P(KeysWithoutACharacter, SendTheConsolesSequenceTheKeypadsCharacterOrNothing) {
    for (const KeyCase& key : keyCases) {
        settings = resetInputState(input, settings);
        settings.usbKeyboardAuto = GetParam();
        pressKey(key.sym, key.unicode);
        EXPECT_EQ(shownQueue().text(), key.sent) << "sym " << key.sym << " unicode " << key.unicode;
        // All latches were clear before the press, so a lock or modifier key in the table that set
        // one would show up here.
        EXPECT_EQ(latches(), (Latches{false, false, false, false, false})) << "sym " << key.sym;
    }
}

// Runs the whole table twice, with false and with true.
INSTANTIATE_TEST_SUITE_P(UsbKeyboardAutoAndNot, KeysWithoutACharacter, testing::Bool());

// The sequences are queued whole and not typed byte by byte through the latches, which could
// change their letters and digits.
TEST(ConsoleKeys, SequencesPassTheLatchesUnchanged) {
    settings = resetInputState(input, settings);
    input.latches.shiftActive = input.latches.ctrlActive = input.latches.altActive = true;
    for (int sym : {SDLK_HOME, SDLK_DELETE, SDLK_F1, SDLK_KP5, SDLK_KP8}) pressKey(sym);
    EXPECT_EQ(shownQueue().text(), "\033[1~\033[3~\033[[A\033[G\033[A");
    EXPECT_EQ(latches(), (Latches{true, true, true, false, false}));
}

// The arrow pressed under fn must leave no trace, so the only bytes expected are those of the
// second arrow, sent after fn is let go.
TEST(ConsoleKeys, KeypadZeroWithoutACharacterIsInsertAndItsArrowsAreArrows) {
    settings = resetInputState(input, settings);
    input.latches.shiftActive = true;
    pressKey(SDLK_KP0);
    EXPECT_FALSE(input.latches.shiftActive) << "Insert presses the selected key, which releases shift";
    pressKey(SDLK_RCTRL);
    pressKey(SDLK_KP8);  // fn held: an arrow moves the selection instead (no keyboard here: nothing)
    // Without this release the next arrow would be taken as a move of the selection and the queue
    // would stay empty.
    releaseKey(SDLK_RCTRL);
    pressKey(SDLK_KP2);
    EXPECT_EQ(shownQueue().text(), "\033[B");
}

TEST(KeyDown, OtherKeysGoThroughTheLatches) {
    settings = resetInputState(input, settings);
    pressKey(SDLK_LCTRL);
    pressKey('c', 'c');
    releaseKey(SDLK_LCTRL);
    pressKey('c', 'c');
    // Ctrl turns 'c' into 3, the letter's place in the alphabet. An octal escape ends after three
    // digits, so the c after it is the second key's.
    EXPECT_EQ(shownQueue().text(), "\003c");
}

// Shift lasts only while its key is down, unless caps lock is on: then neither letting go of a
// shift key nor Insert clears it.
TEST(KeyLatches, ShiftKeysHoldShiftAndCapsLockKeepsIt) {
    settings = resetInputState(input, settings);
    for (int sym : {SDLK_LSHIFT, SDLK_RSHIFT}) {
        pressKey(sym);
        EXPECT_TRUE(input.latches.shiftActive);
        releaseKey(sym);
        EXPECT_FALSE(input.latches.shiftActive);
    }
    pressKey(SDLK_CAPSLOCK);
    releaseKey(SDLK_CAPSLOCK);
    // One press sets both caps and shift, and letting the key go changes neither.
    EXPECT_EQ(latches(), (Latches{true, false, false, true, false}));
    pressKey(SDLK_LSHIFT);
    releaseKey(SDLK_LSHIFT);
    pressKey(SDLK_INSERT);
    EXPECT_EQ(latches(), (Latches{true, false, false, true, false}));
    // The second press clears both together, so shift does not outlive caps lock.
    pressKey(SDLK_CAPSLOCK);
    EXPECT_EQ(latches(), (Latches{false, false, false, false, false}));
}

// Right Alt flips the latch on each press and its release does nothing, whereas releasing Left Alt
// clears it.
TEST(KeyLatches, LeftAltActsWhileHeldRightAltTogglesOnEachPress) {
    settings = resetInputState(input, settings);
    pressKey(SDLK_LALT);
    EXPECT_TRUE(input.latches.altActive);
    releaseKey(SDLK_LALT);
    EXPECT_FALSE(input.latches.altActive);

    pressKey(SDLK_RALT);
    releaseKey(SDLK_RALT);
    EXPECT_TRUE(input.latches.altActive);
    pressKey(SDLK_RALT);
    EXPECT_FALSE(input.latches.altActive);
    releaseKey(SDLK_RALT);
    EXPECT_FALSE(input.latches.altActive);
    // Left Alt while Right Alt latched: the press toggles it off.
    pressKey(SDLK_RALT);
    // Pressing Left Alt flips the latch too and does not simply set it, so here it turns off what
    // Right Alt had turned on.
    pressKey(SDLK_LALT);
    EXPECT_FALSE(input.latches.altActive);
}

TEST(KeyLatches, RightCtrlIsFnNotCtrl) {
    settings = resetInputState(input, settings);
    pressKey(SDLK_RCTRL);
    EXPECT_EQ(latches(), (Latches{false, false, false, false, true}));
    pressKey(SDLK_UP);  // fn held: the arrow would move the selection; no input.onScreen.keyboard, so nothing
    // With Ctrl this would send 3; a plain c shows that the right key sets fn alone.
    pressKey('c', 'c');
    releaseKey(SDLK_RCTRL);
    EXPECT_FALSE(input.latches.fnHeld);
    pressKey(SDLK_UP);
    EXPECT_EQ(shownQueue().text(), "c\033[A");
}

TEST(KeyLatches, ArrowKeysSendCursorKeysWithTheKeyboardDisabled) {
    settings = resetInputState(input, settings);
    // Right comes before left here, hence C before D in the expected text.
    for (int sym : {SDLK_UP, SDLK_DOWN, SDLK_RIGHT, SDLK_LEFT}) pressKey(sym);
    EXPECT_EQ(shownQueue().text(), "\033[A\033[B\033[C\033[D");
}

// The latches and the repeating event are set by hand, so that what changes afterwards comes from
// the releases alone.
TEST(KeyUp, ReleaseEndsTheRepeatAndOtherKeysChangeNoLatch) {
    settings = resetInputState(input, settings);
    input.latches.shiftActive = input.latches.ctrlActive = input.latches.altActive = input.latches.fnHeld = true;
    input.repeat.event = keyDownEvent('a', 'a');
    releaseKey('a');
    // Type 0 means that no key repeats any more.
    EXPECT_EQ(input.repeat.event.type, 0);
    // Right Alt is among these because its latch changes on a press only.
    for (int sym : {SDLK_RALT, SDLK_RETURN, SDLK_UP, SDLK_INSERT}) releaseKey(sym);
    EXPECT_EQ(latches(), (Latches{true, true, true, false, true}));
    EXPECT_EQ(shownQueue().text(), "");
}

// Each press releases at most one of the two: the first clears shift, the second ctrl, and alt
// stays set after both.
TEST(InsertKey, ReleasesShiftFirstThenCtrlAndLeavesAlt) {
    settings = resetInputState(input, settings);
    input.latches.shiftActive = input.latches.ctrlActive = input.latches.altActive = true;
    pressKey(SDLK_INSERT);
    EXPECT_EQ(latches(), (Latches{false, true, true, false, false}));
    pressKey(SDLK_INSERT);
    EXPECT_EQ(latches(), (Latches{false, false, true, false, false}));
    EXPECT_EQ(shownQueue().text(), "");  // keyboard disabled: nothing sent
}

TEST(JoystickButtons, FixedBytesAndButtonsWithoutAction) {
    settings = resetInputState(input, settings);
    // Only 1, 2 and 3 send something: DEL, Return and a space. The others must add no byte and set
    // no latch, including 200, far above the rest.
    for (uint8_t button : {1, 2, 3, 6, 7, 10, 15, 16, 17, 18, 200}) pressButton(button);
    EXPECT_EQ(shownQueue().text(), "\177\r ");
    EXPECT_EQ(latches(), (Latches{false, false, false, false, false}));
}

// Without fn a direction is meant for the on-screen keyboard's selection, and with no keyboard
// here it sends nothing. Button 13 is left and 14 right, so D comes before C.
TEST(JoystickButtons, DirectionsSendCursorKeysOnlyWhileFnIsHeld) {
    settings = resetInputState(input, settings);
    for (uint8_t button : {11, 12, 13, 14}) pressButton(button);
    EXPECT_EQ(shownQueue().text(), "");
    pressButton(8);
    EXPECT_TRUE(input.latches.fnHeld);
    for (uint8_t button : {11, 12, 13, 14}) pressButton(button);
    // Only letting go of button 8 may end fn; the release of another button must leave it held.
    releaseButton(3);
    EXPECT_TRUE(input.latches.fnHeld);
    releaseButton(8);
    EXPECT_FALSE(input.latches.fnHeld);
    pressButton(11);
    EXPECT_EQ(shownQueue().text(), "\033[A\033[B\033[D\033[C");
}

// The mode changes only the byte after ESC, from [ to O, for the arrow keys and for the directions
// under fn alike.
TEST(CursorKeys, ApplicationModeSendsEscOForTheArrowsAndTheDirectionsWithFn) {
    settings = resetInputState(input, settings);
    (term().applicationCursorKeys = true);
    for (int sym : {SDLK_UP, SDLK_DOWN, SDLK_RIGHT, SDLK_LEFT}) pressKey(sym);
    pressButton(8);
    for (uint8_t button : {11, 12, 13, 14}) pressButton(button);
    releaseButton(8);
    (term().applicationCursorKeys = false);
    // The mode is looked up at each press, so the same key returns to ESC [ once it is off.
    pressKey(SDLK_UP);
    EXPECT_EQ(shownQueue().text(), "\033OA\033OB\033OC\033OD\033OA\033OB\033OD\033OC\033[A");
}

// Caps lock set with button 8 and 5 brings shift with it, as the keyboard's own key does, and the
// second press takes both away while fn stays held.
TEST(JoystickButtons, ShoulderButtonsWithFnToggleCapsLockAndWithoutSwitchNothingHere) {
    settings = resetInputState(input, settings);
    pressButton(4);
    pressButton(5);
    EXPECT_EQ(latches(), (Latches{false, false, false, false, false}));
    pressButton(8);
    pressButton(5);
    EXPECT_EQ(latches(), (Latches{true, false, false, true, true}));
    pressButton(5);
    EXPECT_EQ(latches(), (Latches{false, false, false, false, true}));
}

// Shift is released even though no keyboard is built here and there is no key to press.
TEST(JoystickButtons, ButtonZeroPressesTheSelectedKeyReleasingShift) {
    settings = resetInputState(input, settings);
    input.latches.shiftActive = true;
    pressButton(0);
    EXPECT_FALSE(input.latches.shiftActive);
}

// The pairs are 0 with left, 1 with down, 2 with right and 3 with up. A face button then acts as a
// direction and sends bytes only under fn, while a direction sends the face button's byte at once.
TEST(SwitchKeys, FaceButtonsAndDirectionsExchangeOnPressOnly) {
    settings = resetInputState(input, settings);
    settings.switchKeys = true;
    pressButton(11);  // acts as 3
    pressButton(12);  // acts as 1
    pressButton(14);  // acts as 2
    pressButton(0);   // acts as left: no input.onScreen.keyboard, fn clear, nothing
    // Acts as up, so without fn it adds nothing to the three bytes already queued.
    pressButton(3);
    EXPECT_EQ(shownQueue().text(), " \177\r");
    input.latches.shiftActive = true;
    pressButton(13);  // acts as 0
    EXPECT_FALSE(input.latches.shiftActive);
    // Button 8 is not exchanged and is still fn. Under it 0, 3, 1 and 2 send left, up, down and
    // right, the D, A, B, C of the expected text.
    pressButton(8);
    pressButton(0);
    pressButton(3);
    pressButton(1);
    pressButton(2);
    releaseButton(8);
    EXPECT_FALSE(input.latches.fnHeld);
    EXPECT_EQ(shownQueue().text(), " \177\r\033[D\033[A\033[B\033[C");
}

TEST(OtherEvents, AreIgnored) {
    settings = resetInputState(input, settings);
    SDL_Event event{};
    // The element type is spelled out because the list mixes SDL's enumerators with a plain 0,
    // from which the loop could not deduce one type.
    for (int type : std::initializer_list<int>{SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_JOYAXISMOTION, SDL_ACTIVEEVENT, 0}) {
        // All other fields stay zero, so only the type tells these events apart.
        event.type = static_cast<Uint8>(type);
        dispatch(event);
    }
    EXPECT_EQ(shownQueue().text(), "");
    EXPECT_EQ(latches(), (Latches{false, false, false, false, false}));
}

// Enabled but not built is a state of its own: code that looks only at the setting would reach for
// a keyboard that is not there. Latches must work as usual all the same.
TEST(AbsentKeyboard, PressesSwitchesAndIndicatorsDoNothingWhenEnabledButNotBuilt) {
    settings = resetInputState(input, settings);
    settings.vkeyboard = true;
    pressKey(SDLK_LSHIFT);
    pressKey(SDLK_LCTRL);
    pressKey(SDLK_RALT);
    // Releases the shift set above, so the Insert that follows finds it clear and releases ctrl
    // instead.
    pressButton(0);
    pressKey(SDLK_INSERT);
    pressButton(4);
    pressButton(5);
    pressButton(11);
    pressKey(SDLK_RCTRL);
    // Fn is held, so this would move the selection; with no keyboard it does nothing and sends no
    // cursor key.
    pressKey(SDLK_LEFT);
    releaseKey(SDLK_RALT);
    pressKey(SDLK_CAPSLOCK);
    EXPECT_EQ(shownQueue().text(), "");
    // Shift is set again by the caps lock press at the end, ctrl was released by Insert, alt
    // outlasts the release of its key, and fn is still held.
    EXPECT_EQ(latches(), (Latches{true, false, true, true, true}));
}

}  // namespace
