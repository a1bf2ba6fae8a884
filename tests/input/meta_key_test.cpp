// Alt as the console's Meta: events pushed into SDL's queue and taken by the tick, in the console emulation
// and in the basic interpreter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config.h"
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

// SDL_PushEvent takes a pointer to a non-const event, so a copy is pushed. A failed assertion here
// ends only this helper, not the test that called it.
void push(const SDL_Event& event) {
    SDL_Event copy = event;
    ASSERT_EQ(SDL_PushEvent(&copy), 0);
}

// One tick of the main loop; returns the bytes it queued.
std::string tick() {
    const size_t before = shownQueue().size();
    processEvents(input, settings, testDisplay());
    return shownQueue().text().substr(before);
}

// Pushes the events and takes them in one tick.
std::string takeInOneTick(const std::vector<SDL_Event>& events) {
    // Everything is queued before the single tick, so an Alt press is taken before the letter
    // behind it and no repeat falls between them.
    for (const SDL_Event& event : events) push(event);
    return tick();
}

// The key symbol and the Unicode value hold the same ASCII character, so a case does not depend on
// which of the two the translation reads.
SDL_Event letter(char ch) { return keyDownEvent(ch, static_cast<uint16_t>(ch)); }

// One row of the table: two settings, the events of a single tick and all the bytes that tick must
// queue. The name becomes part of the test's name, so it must be unique and hold only letters and
// digits.
struct MetaCase {
    const char* name;
    bool console;  // GENERAL emulation=linux
    bool automatic;  // GENERAL usbkeyboard=auto
    std::vector<SDL_Event> events;
    std::string sent;
};

// Alt's ESC (octal 033) goes in front of whatever the key sends alone, so Up, which is ESC [ A,
// becomes ESC ESC [ A. In the basic rows x is 0x78, and with the top bit set 0xF8, octal 370. An
// octal escape takes at most three digits, so "\0331" is ESC followed by the digit 1.
const MetaCase metaCases[] = {
    {"LeftAltLetterAuto", true, true, {keyDownEvent(SDLK_LALT), letter('x')}, "\033x"},
    {"LeftAltLetterLatches", true, false, {keyDownEvent(SDLK_LALT), letter('x')}, "\033x"},
    {"RightAltLetterAuto", true, true, {keyDownEvent(SDLK_RALT), letter('b')}, "\033b"},
    {"RightAltLetterLatches", true, false, {keyDownEvent(SDLK_RALT), letter('f')}, "\033f"},
    // Shift and Ctrl still apply through the latches; Alt adds its ESC and leaves the byte's top bit alone.
    {"AltShiftLetterLatches", true, false, {keyDownEvent(SDLK_LSHIFT), keyDownEvent(SDLK_LALT), letter('x')}, "\033X"},
    {"AltCtrlLetterLatches", true, false, {keyDownEvent(SDLK_LCTRL), keyDownEvent(SDLK_LALT), letter('c')}, "\033\003"},
    {"AltDigitLatches", true, false, {keyDownEvent(SDLK_LALT), letter('1')}, "\0331"},
    {"AltBackspace", true, true, {keyDownEvent(SDLK_LALT), keyDownEvent(SDLK_BACKSPACE)}, "\033\177"},
    {"AltReturn", true, false, {keyDownEvent(SDLK_RALT), keyDownEvent(SDLK_RETURN)}, "\033\r"},
    {"AltUp", true, true, {keyDownEvent(SDLK_RALT), keyDownEvent(SDLK_UP)}, "\033\033[A"},
    {"AltHome", true, true, {keyDownEvent(SDLK_LALT), keyDownEvent(SDLK_HOME)}, "\033\033[1~"},
    {"AltF12", true, false, {keyDownEvent(SDLK_RALT), keyDownEvent(SDLK_F12)}, "\033\033[24~"},
    // Kept for switching sessions once there are several; without them, typed with Alt like any key.
    {"LeftAltF1", true, true, {keyDownEvent(SDLK_LALT), keyDownEvent(SDLK_F1)}, "\033\033[[A"},
    {"LeftAltF6", true, true, {keyDownEvent(SDLK_LALT), keyDownEvent(SDLK_F6)}, "\033\033[17~"},
    {"LeftAltLeft", true, true, {keyDownEvent(SDLK_LALT), keyDownEvent(SDLK_LEFT)}, "\033\033[D"},
    {"LeftAltRight", true, true, {keyDownEvent(SDLK_LALT), keyDownEvent(SDLK_RIGHT)}, "\033\033[C"},
    {"AltKeypadCentre", true, true, {keyDownEvent(SDLK_LALT), keyDownEvent(SDLK_KP5)}, "\033\033[G"},
    {"AltJoystickReturn", true, true, {keyDownEvent(SDLK_LALT), buttonEvent(2, true)}, "\033\r"},
    {"AltJoystickUpWithFn", true, true, {keyDownEvent(SDLK_LALT), buttonEvent(8, true), buttonEvent(11, true)},
     "\033\033[A"},
    {"EachKeyItsOwnEsc", true, true, {keyDownEvent(SDLK_LALT), letter('a'), letter('b')}, "\033a\033b"},
    {"ReleasedAltSendsNoEsc", true, true, {keyDownEvent(SDLK_LALT), keyUpEvent(SDLK_LALT), letter('a')}, "a"},
    {"ReleasedRightAltSendsNoEsc", true, false, {keyDownEvent(SDLK_RALT), keyUpEvent(SDLK_RALT), letter('a')}, "a"},
    // The basic interpreter as before: nothing with auto, the top bit otherwise, Right Alt latching.
    {"BasicAuto", false, true, {keyDownEvent(SDLK_LALT), letter('x')}, "x"},
    {"BasicLatches", false, false, {keyDownEvent(SDLK_LALT), letter('x')}, "\370"},
    {"BasicRightAltLatched", false, false, {keyDownEvent(SDLK_RALT), keyUpEvent(SDLK_RALT), letter('x')}, "\370"},
    {"BasicAltUp", false, false, {keyDownEvent(SDLK_LALT), keyDownEvent(SDLK_UP)}, "\033[A"},
    {"BasicAltBackspace", false, true, {keyDownEvent(SDLK_LALT), keyDownEvent(SDLK_BACKSPACE)}, "\177"},
};

class MetaKey : public testing::TestWithParam<MetaCase> {
protected:
    void SetUp() override {
        settings = resetInputState(input, settings);
        settings.consoleEmulation = GetParam().console;
        settings.usbKeyboardAuto = GetParam().automatic;
    }
    void TearDown() override { resetInputState(input); }
};

TEST_P(MetaKey, SendsWhatTheConsoleOrTheBasicInterpreterSends) {
    EXPECT_EQ(takeInOneTick(GetParam().events), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(Keys, MetaKey, testing::ValuesIn(metaCases),
                         [](const testing::TestParamInfo<MetaCase>& info) { return std::string(info.param.name); });

class ConsoleMeta : public testing::Test {
protected:
    void SetUp() override {
        settings = resetInputState(input, settings);
        settings.consoleEmulation = true;
        settings.usbKeyboardAuto = true;
    }
    void TearDown() override { resetInputState(input); }
};

TEST_F(ConsoleMeta, AnAltKeyHeldThroughItsRepeatStaysOn) {
    for (int sym : {SDLK_LALT, SDLK_RALT}) {
        push(keyDownEvent(sym));
        for (int i = 0; i < 7; ++i) {
            tick();
            EXPECT_TRUE(input.latches.altActive) << "tick " << i << " of " << sym;
        }
        EXPECT_EQ(takeInOneTick({letter('x')}), "\033x") << sym;
        EXPECT_EQ(takeInOneTick({keyUpEvent(sym), letter('x')}), "x") << sym;
    }
}

TEST_F(ConsoleMeta, TheHeldKeysRepeatCarriesTheEscEachTime) {
    push(keyDownEvent(SDLK_LALT));
    push(letter('b'));
    std::string sent;
    // b is the last event taken, so it is what repeats: it sends on the first tick, pauses on the
    // second and sends again on the third and fourth, three times in all.
    for (int i = 0; i < 4; ++i) sent += tick();
    EXPECT_EQ(sent, "\033b\033b\033b");
}

TEST_F(ConsoleMeta, ATappedAltPrefixesTheNextKeyThatSendsAndEndsThere) {
    tapLatch(input, Latch::alt, settings);
    ASSERT_TRUE(input.latches.altActive);
    EXPECT_EQ(takeInOneTick({keyDownEvent(SDLK_LSHIFT), keyUpEvent(SDLK_LSHIFT)}), "") << "a modifier sends nothing";
    EXPECT_TRUE(input.latches.altActive);
    EXPECT_EQ(takeInOneTick({keyDownEvent(SDLK_BACKSPACE)}), "\033\177");
    EXPECT_FALSE(input.latches.altActive);
    EXPECT_FALSE(input.latches.altTapped);
    EXPECT_EQ(takeInOneTick({keyUpEvent(SDLK_BACKSPACE), letter('x')}), "x");
}

TEST_F(ConsoleMeta, AnAltKeyHeldAfterATapTakesTheLatchOver) {
    tapLatch(input, Latch::alt, settings);
    EXPECT_EQ(takeInOneTick({keyDownEvent(SDLK_LALT), letter('a'), letter('b')}), "\033a\033b");
    EXPECT_TRUE(input.latches.altActive);
    EXPECT_EQ(takeInOneTick({keyUpEvent(SDLK_LALT), letter('c')}), "c");
}

}  // namespace
