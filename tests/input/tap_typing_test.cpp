// Tap-to-type on the shipped layout: real mouse-button events in SDL's queue, taken by the main loop's tick.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "config/config.h"
#include "input/char_translation.h"
#include "input/device_input.h"
#include "input/event_dispatch.h"
#include "sessions/sessions.h"
#include "input/modifiers.h"
#include "input_state.h"
#include "support/test_env.h"
#include "vkeyboard/key_button.h"
#include "vkeyboard/touch_map.h"
#include "vkeyboard/virtual_keyboard.h"

namespace {
// The settings the tests of this file run with, stated by each one's set-up.
Config settings;
// The device's input the tests of this file run with, made afresh by each one's set-up.
DeviceInput input{sessions()};

// The shipped configuration with GENERAL "touchtype" set to value, or without the key.
std::string withTouchtype(const std::optional<std::string>& value) {
    std::istringstream shipped(shippedConfigText());
    std::string text;
    std::string line;
    while (std::getline(shipped, line)) {
        if (line.rfind("touchtype=", 0) == 0) continue;
        text += line + "\n";
        if (line == "[GENERAL]" && value) text += "touchtype=" + *value + "\n";
    }
    return text;
}

// The shipped configuration with touchtype, in the console emulation it has or, for basic, without it.
std::string tapConfig(bool basic) {
    std::string text = withTouchtype("true");
    if (basic) text.erase(text.find("emulation=linux\n"), 16);
    return text;
}

SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<Uint16>(x);
    event.button.y = static_cast<Uint16>(y);
    return event;
}

struct Point {
    int x, y;
};

// Pixels inside keys of the shipped layout.
constexpr Point keyA = {68, 214};
constexpr Point keyB = {74, 214};
constexpr Point keyC = {80, 214};

struct Latches {
    bool shift, ctrl, alt, caps;
    bool operator==(const Latches& other) const {
        return shift == other.shift && ctrl == other.ctrl && alt == other.alt && caps == other.caps;
    }
};

Latches latches() {
    const auto& on = input.latches;
    return {on.shiftActive, on.ctrlActive, on.altActive, on.capsLock};
}

void PrintTo(const Latches& state, std::ostream* out) {
    *out << "shift " << state.shift << " ctrl " << state.ctrl << " alt " << state.alt << " caps " << state.caps;
}

class TapTyping : public testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start(withTouchtype("true"))); }
    void TearDown() override { input.onScreen.release(); }

    // Start-up's settings and keyboard steps for this configuration, and a main loop at its first tick.
    void start(const std::string& text) {
        ASSERT_TRUE(startWithKeyboard(input, text, settings));
        ASSERT_EQ(input.onScreen.keyboard->selectedValue(), "a");
        initMainLoop(loop);
        micros = 1000000;
        loop.lastTick = timespec{1, 0};
    }

    // One 90 ms tick of the main loop: the touch poll, then SDL's queue.
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            micros += 90001;
            tickIfDue(loop, timespec{static_cast<time_t>(micros / 1000000), static_cast<long>(micros % 1000000) * 1000});
        }
    }

    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 0); }
    static void pushTap(Point at, Uint8 button = SDL_BUTTON_LEFT) {
        push(mouseButton(true, at.x, at.y, button));
        push(mouseButton(false, at.x, at.y, button));
    }

    MainLoopState loop{settings, input, testDisplay()};
    long long micros = 0;
};

struct TapCase {
    const char* key;
    Point at;
    std::string typed;
};

const TapCase tapCases[] = {
    {"a", keyA, "a"},
    {"r", {116, 224}, "r"},
    {"/", {119, 239}, "/"},
    {".", {30, 210}, "."},
    {"#", {140, 224}, "#"},
    {"Ret", {230, 225}, "\r"},
    {"Up", {260, 225}, "\033[A"},
    {"PgD", {310, 235}, "\033[6~"},
};

class TapOnKey : public TapTyping, public testing::WithParamInterface<TapCase> {};

TEST_P(TapOnKey, ATapBetweenTwoTicksTypesTheKeyUnderItOnce) {
    const TapCase& tap = GetParam();
    tick();
    pushTap(tap.at);  // down and up before the next tick: the poll cannot see it
    tick();
    EXPECT_FALSE(loop.touch.isPressed());
    EXPECT_EQ(shownQueue().text(), tap.typed);
    EXPECT_EQ(input.onScreen.keyboard->selectedValue(), tap.typed) << "the tapped key is the selected one";
    tick(5);
    EXPECT_EQ(shownQueue().text(), tap.typed) << "typed once, not repeated";
}

INSTANTIATE_TEST_SUITE_P(ShippedKeys, TapOnKey, testing::ValuesIn(tapCases));

TEST_F(TapTyping, TwoTapsBetweenTheSameTicksTypeBothInOrder) {
    pushTap(keyC);
    pushTap(keyA);
    tick();
    EXPECT_EQ(shownQueue().text(), "ca");
}

TEST_F(TapTyping, AHeldTouchTypesOnce) {
    push(mouseButton(true, keyB.x, keyB.y));
    tick(10);  // the key repeat would dispatch a held press from the third tick on
    EXPECT_EQ(shownQueue().text(), "b");
    push(mouseButton(false, keyB.x, keyB.y));
    tick(3);
    EXPECT_EQ(shownQueue().text(), "b");
    pushTap(keyB);
    tick();
    EXPECT_EQ(shownQueue().text(), "bb") << "the next tap types again";
}

struct LatchCase {
    const char* name;
    std::vector<SDL_Event> before;  // taken one tick ahead of the press
    Point at;
    std::string typed;
    Latches after;
    bool basic = false;  // in the basic interpreter rather than the shipped console emulation
};

const LatchCase latchCases[] = {
    {"Shift", {keyDownEvent(SDLK_LSHIFT)}, keyA, "A", {false, false, false, false}},
    {"LeftCtrl", {keyDownEvent(SDLK_LCTRL)}, keyC, "\003", {false, false, false, false}},
    {"ShiftAndCtrl", {keyDownEvent(SDLK_LSHIFT), keyDownEvent(SDLK_LCTRL)}, keyA, "A", {false, true, false, false}},
    {"CapsLockFromTheJoystick",
     {buttonEvent(8, true), buttonEvent(5, true), buttonEvent(5, false), buttonEvent(8, false)},
     keyB,
     "B",
     {true, false, false, true}},
    {"AltLeavesTheKeysStringAlone", {keyDownEvent(SDLK_RALT)}, keyA, "a", {false, false, true, false}, true},
    // The console's Meta: ESC before the key's string, for as long as an Alt key is held.
    {"RightAltSendsEscBeforeTheKeysString", {keyDownEvent(SDLK_RALT)}, keyA, "\033a", {false, false, true, false}},
    {"LeftAltSendsEscBeforeTheKeysString", {keyDownEvent(SDLK_LALT)}, keyC, "\033c", {false, false, true, false}},
};

class TapWithLatches : public TapTyping, public testing::WithParamInterface<LatchCase> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start(tapConfig(GetParam().basic))); }
    void latch() {
        for (const SDL_Event& event : GetParam().before) push(event);
        tick();
    }
};

TEST_P(TapWithLatches, TypesWhatButtonZeroTypesOnTheSameKey) {
    const LatchCase& press = GetParam();
    latch();
    pushTap(press.at);
    tick();
    const std::string tapped = shownQueue().text();
    const Latches afterTap = latches();

    ASSERT_NO_FATAL_FAILURE(start(tapConfig(press.basic)));
    latch();
    handleTouch(input.onScreen, press.at.x, press.at.y, settings);
    push(buttonEvent(0, true));
    push(buttonEvent(0, false));
    tick();

    EXPECT_EQ(tapped, press.typed);
    EXPECT_EQ(afterTap, press.after);
    EXPECT_EQ(tapped, shownQueue().text()) << "button 0";
    EXPECT_EQ(afterTap, latches()) << "button 0";
}

INSTANTIATE_TEST_SUITE_P(Latches, TapWithLatches, testing::ValuesIn(latchCases),
                         [](const testing::TestParamInfo<LatchCase>& info) { return std::string(info.param.name); });

// The modifier block's rows: a tap on a label or its indicator switches that latch.
struct LatchTapCase {
    const char* name;
    Point at;
    Latches on;         // after the tap
    std::string typed;  // by a tap on the key "a" next
    bool basic = false;  // in the basic interpreter rather than the shipped console emulation
};

const LatchTapCase latchTapCases[] = {
    {"ShiftLabel", {2, 215}, {true, false, false, false}, "A"},
    {"ShiftIndicator", {20, 219}, {true, false, false, false}, "A"},
    {"CtrlLabel", {12, 225}, {false, true, false, false}, "\001"},
    {"CtrlIndicator", {23, 220}, {false, true, false, false}, "\001"},
    // In the basic interpreter, as with a held Alt key, the on-screen key's own string goes out unchanged.
    {"AltLabel", {8, 235}, {false, false, true, false}, "a", true},
    {"AltIndicator", {18, 239}, {false, false, true, false}, "a", true},
    // The console's Meta: ESC before it.
    {"AltLabelInTheConsole", {8, 235}, {false, false, true, false}, "\033a"},
    {"AltIndicatorInTheConsole", {18, 239}, {false, false, true, false}, "\033a"},
};

class TapOnLatch : public TapTyping, public testing::WithParamInterface<LatchTapCase> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start(tapConfig(GetParam().basic))); }
    static KeyButton* indicatorOf(const Latches& on) {
        return on.shift ? input.onScreen.shiftKey : on.ctrl ? input.onScreen.ctrlKey : input.onScreen.altKey;
    }
};

TEST_P(TapOnLatch, SwitchesItOnForTheNextKeyTyped) {
    const LatchTapCase& latch = GetParam();
    KeyButton* indicator = indicatorOf(latch.on);
    ASSERT_TRUE(isPlain(indicator));
    tick();
    pushTap(latch.at);
    tick();
    EXPECT_EQ(latches(), latch.on);
    EXPECT_TRUE(isHighlighted(indicator));
    EXPECT_EQ(shownQueue().text(), "");
    EXPECT_EQ(input.onScreen.keyboard->current, 2) << "the letters stay current";
    EXPECT_EQ(input.onScreen.keyboard->selectedValue(), "a") << "the selection stays for the key the latch is for";
    tick(4);
    EXPECT_EQ(latches(), latch.on) << "a tap switches once";

    pushTap(keyA);
    tick();
    EXPECT_EQ(shownQueue().text(), latch.typed);
    EXPECT_EQ(latches(), (Latches{false, false, false, false})) << "the key typed ends it";
    EXPECT_TRUE(isPlain(indicator));
    pushTap(keyA);
    tick();
    EXPECT_EQ(shownQueue().text(), latch.typed + "a");
}

TEST_P(TapOnLatch, ASecondTapBeforeAKeySwitchesItOff) {
    const LatchTapCase& latch = GetParam();
    pushTap(latch.at);
    tick();
    pushTap(latch.at);
    tick();
    EXPECT_EQ(latches(), (Latches{false, false, false, false}));
    EXPECT_TRUE(isPlain(indicatorOf(latch.on)));
    pushTap(keyA);
    tick();
    EXPECT_EQ(shownQueue().text(), "a");
}

TEST_P(TapOnLatch, AHeldTouchSwitchesItOnceAndTheTouchPollSelectsNothingThere) {
    const LatchTapCase& latch = GetParam();
    push(mouseButton(true, latch.at.x, latch.at.y));
    tick(10);  // the key repeat would dispatch a held press from the third tick on
    EXPECT_EQ(latches(), latch.on);
    EXPECT_FALSE(handleTouch(input.onScreen, latch.at.x, latch.at.y, settings));
    EXPECT_EQ(input.onScreen.keyboard->current, 2);
    EXPECT_EQ(input.onScreen.keyboard->selectedValue(), "a");
}

INSTANTIATE_TEST_SUITE_P(ModifierBlock, TapOnLatch, testing::ValuesIn(latchTapCases),
                         [](const testing::TestParamInfo<LatchTapCase>& info) { return std::string(info.param.name); });

// After a tap on SHF: what the next key sends, and whether shift is still on after it. Keys that the latches
// never change leave it waiting.
struct NextKeyCase {
    const char* name;
    std::string usbKeyboard;  // GENERAL "usbkeyboard"
    std::vector<SDL_Event> key;
    std::string typed;
    bool shiftAfter;
};

const NextKeyCase nextKeyCases[] = {
    {"ButtonZero", "auto", {buttonEvent(0, true), buttonEvent(0, false)}, "A", false},
    {"Insert", "auto", {keyDownEvent(SDLK_INSERT), keyUpEvent(SDLK_INSERT)}, "A", false},
    {"UsbLetterThroughTheLatches", "latches", {keyDownEvent(SDLK_b, 'b'), keyUpEvent(SDLK_b)}, "B", false},
    {"UsbLetterAsTheKeyboardGivesIt", "auto", {keyDownEvent(SDLK_b, 'b'), keyUpEvent(SDLK_b)}, "b", false},
    {"ReturnButton", "auto", {buttonEvent(2, true), buttonEvent(2, false)}, "\r", true},
    {"UsbBackspace", "latches", {keyDownEvent(SDLK_BACKSPACE), keyUpEvent(SDLK_BACKSPACE)}, "\177", true},
};

class KeyAfterAShiftTap : public TapTyping, public testing::WithParamInterface<NextKeyCase> {};

TEST_P(KeyAfterAShiftTap, UsesTheLatchAndEndsItWhenTheLatchesApply) {
    const NextKeyCase& next = GetParam();
    std::string config = withTouchtype("true");
    config.replace(config.find("usbkeyboard=auto"), 16, "usbkeyboard=" + next.usbKeyboard);
    ASSERT_NO_FATAL_FAILURE(start(config));
    pushTap(latchTapCases[0].at);
    tick();
    ASSERT_TRUE(input.latches.shiftActive);
    for (const SDL_Event& event : next.key) push(event);
    tick();
    EXPECT_EQ(shownQueue().text(), next.typed);
    EXPECT_EQ(input.latches.shiftActive, next.shiftAfter);
    EXPECT_EQ(isHighlighted(input.onScreen.shiftKey), next.shiftAfter);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyAfterAShiftTap, testing::ValuesIn(nextKeyCases),
                         [](const testing::TestParamInfo<NextKeyCase>& info) { return std::string(info.param.name); });

TEST_F(TapTyping, AShiftKeyHeldAfterTheTapKeepsShiftForEveryUsbLetterUntilItIsReleased) {
    std::string config = withTouchtype("true");
    config.replace(config.find("usbkeyboard=auto"), 16, "usbkeyboard=latches");
    ASSERT_NO_FATAL_FAILURE(start(config));
    pushTap(latchTapCases[0].at);
    push(keyDownEvent(SDLK_LSHIFT));
    for (SDLKey letter : {SDLK_a, SDLK_b}) {
        push(keyDownEvent(letter, static_cast<uint16_t>(letter)));
        push(keyUpEvent(letter));
    }
    tick();
    EXPECT_EQ(shownQueue().text(), "AB") << "the held key took the latch over from the tap";
    push(keyUpEvent(SDLK_LSHIFT));
    tick();
    EXPECT_FALSE(input.latches.shiftActive);
}

struct MissCase {
    const char* where;
    Point at;
    bool selectionKept;  // the selection of the letters stays where it was
};

const MissCase missCases[] = {
    {"above the keyboard", {100, 100}, true},
    {"on the last text row", {68, 209}, true},
    {"the gap at column 4", {27, 215}, false},
    {"the gap at column 10", {63, 225}, false},
    {"the gap at column 20", {123, 235}, false},
    {"text column 53", {319, 215}, true},
    {"far outside the display", {60000, 60000}, true},
};

class TapOutsideKeys : public TapTyping, public testing::WithParamInterface<MissCase> {};

TEST_P(TapOutsideKeys, TypesNothingAndKeepsTheLatch) {
    const MissCase& miss = GetParam();
    push(keyDownEvent(SDLK_LSHIFT));
    tick();
    pushTap(miss.at);
    tick(4);
    EXPECT_EQ(shownQueue().text(), "");
    EXPECT_TRUE(input.latches.shiftActive) << "shift waits for a key";
    if (miss.selectionKept) {
        EXPECT_EQ(input.onScreen.keyboard->selectedValue(), "a");
    }
}

INSTANTIATE_TEST_SUITE_P(Misses, TapOutsideKeys, testing::ValuesIn(missCases));

TEST_F(TapTyping, OnlyTheLeftButtonTypes) {
    for (Uint8 button : {SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT, SDL_BUTTON_WHEELUP, SDL_BUTTON_WHEELDOWN}) {
        pushTap(keyB, button);
        tick();
        EXPECT_EQ(shownQueue().text(), "") << "button " << int(button);
        EXPECT_EQ(input.onScreen.keyboard->selectedValue(), "a") << "button " << int(button);
    }
}

// Without the key, or with any other value, a mouse event selects nothing and types nothing; it only
// becomes the repeated event, which does nothing either.
class WithoutTouchtype : public TapTyping, public testing::WithParamInterface<std::optional<std::string>> {};

TEST_P(WithoutTouchtype, ATapTypesNothingAndSelectsNothing) {
    ASSERT_NO_FATAL_FAILURE(start(withTouchtype(GetParam())));
    EXPECT_FALSE(settings.touchTyping);
    pushTap(keyB);
    for (const LatchTapCase& latch : latchTapCases) pushTap(latch.at);
    tick(3);
    EXPECT_EQ(shownQueue().text(), "");
    EXPECT_EQ(input.onScreen.keyboard->selectedValue(), "a");
    EXPECT_EQ(latches(), (Latches{false, false, false, false})) << "SHF, CTR and ALT switch nothing";

    push(mouseButton(true, keyB.x, keyB.y));
    tick(5);
    EXPECT_EQ(shownQueue().text(), "");
    EXPECT_EQ(input.repeat.event.type, SDL_MOUSEBUTTONDOWN) << "a held press stays the repeated event";
    EXPECT_EQ(input.repeat.countdown, 1);
}

INSTANTIATE_TEST_SUITE_P(Values, WithoutTouchtype,
                         testing::Values(std::nullopt, std::optional<std::string>("false"),
                                         std::optional<std::string>("True"), std::optional<std::string>("1"),
                                         std::optional<std::string>("true ")));

TEST(ShippedConfiguration, TurnsTapToTypeOn) {
    EXPECT_EQ(configFrom(shippedConfigText()).getValue("GENERAL", "touchtype"), "true");
}

}  // namespace
