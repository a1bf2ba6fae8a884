// processEvents tick by tick: pushed events, the repeat delay and pace, and what ends a repeat.
#include <gtest/gtest.h>

#include "config/config.h"
#include "input/device_input.h"
#include "input/event_dispatch.h"
#include "sessions/sessions.h"
#include "input/modifiers.h"
#include "input/stick.h"
#include "input_state.h"
#include "support/test_env.h"

namespace {
// The settings the tests of this file run with, stated by each one's set-up.
Config settings;
// The device's input the tests of this file run with, made afresh by each one's set-up.
DeviceInput input{sessions()};

void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 0); }

// One tick of the main loop; returns the bytes it queued.
std::string tick() {
    size_t before = shownQueue().size();
    processEvents(input, settings, testDisplay());
    return shownQueue().text().substr(before);
}

std::vector<std::string> ticks(int count) {
    std::vector<std::string> sent;
    for (int i = 0; i < count; ++i) sent.push_back(tick());
    return sent;
}

using Sent = std::vector<std::string>;

class KeyRepeat : public testing::Test {
protected:
    void SetUp() override {
        settings = resetInputState(input, settings);
        settings.usbKeyboardAuto = true;
    }
};

TEST_F(KeyRepeat, NothingRepeatsAtStart) {
    EXPECT_EQ(ticks(6), Sent(6, ""));
}

TEST_F(KeyRepeat, HeldKeyActsOnItsTickTwoTicksLaterThenEveryTickUntilReleased) {
    push(keyDownEvent('a', 'a'));
    EXPECT_EQ(ticks(6), (Sent{"a", "", "a", "a", "a", "a"}));
    push(keyUpEvent('a'));
    EXPECT_EQ(ticks(5), Sent(5, ""));
}

TEST_F(KeyRepeat, ReleaseWithinTwoTicksMeansNoRepeat) {
    push(keyDownEvent('a', 'a'));
    EXPECT_EQ(tick(), "a");
    push(keyUpEvent('a'));
    EXPECT_EQ(ticks(5), Sent(5, ""));

    push(keyDownEvent('b', 'b'));
    push(keyUpEvent('b'));
    EXPECT_EQ(ticks(5), (Sent{"b", "", "", "", ""}));
}

TEST_F(KeyRepeat, EveryEventTakenRestartsTheCount) {
    push(keyDownEvent('a', 'a'));
    EXPECT_EQ(ticks(3), (Sent{"a", "", "a"}));
    push(keyDownEvent('b', 'b'));
    EXPECT_EQ(ticks(4), (Sent{"b", "", "b", "b"}));
}

TEST_F(KeyRepeat, MouseOrAxisEventEndsTheRepeatOfAHeldKey) {
    for (int type : std::initializer_list<int>{SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_JOYAXISMOTION}) {
        settings = resetInputState(input, settings);
        settings.usbKeyboardAuto = true;
        push(keyDownEvent('a', 'a'));
        EXPECT_EQ(ticks(3), (Sent{"a", "", "a"}));
        SDL_Event other{};
        other.type = static_cast<Uint8>(type);
        push(other);
        EXPECT_EQ(ticks(5), Sent(5, "")) << "event type " << int(type);
        EXPECT_EQ(input.repeat.event.type, type);
    }
}

TEST_F(KeyRepeat, HeldModifierKeysToggleOncePerTick) {
    push(keyDownEvent(SDLK_RALT));
    std::vector<bool> alt;
    for (int i = 0; i < 5; ++i) {
        tick();
        alt.push_back(input.latches.altActive);
    }
    EXPECT_EQ(alt, (std::vector<bool>{true, true, false, true, false}));

    settings = resetInputState(input, settings);
    push(keyDownEvent(SDLK_CAPSLOCK));
    std::vector<bool> caps;
    for (int i = 0; i < 4; ++i) {
        tick();
        caps.push_back(input.latches.capsLock && input.latches.shiftActive);
    }
    EXPECT_EQ(caps, (std::vector<bool>{true, true, false, true}));
}

TEST_F(KeyRepeat, JoystickButtonRepeatsUntilItsReleaseReplacesIt) {
    push(buttonEvent(3, true));
    EXPECT_EQ(ticks(4), (Sent{" ", "", " ", " "}));
    push(buttonEvent(3, false));
    EXPECT_EQ(ticks(4), Sent(4, ""));
    EXPECT_EQ(input.repeat.event.type, SDL_JOYBUTTONUP);

    // The repeated release of button 8 clears fn again, whatever set it meanwhile.
    push(buttonEvent(8, false));
    ticks(2);
    input.latches.fnHeld = true;
    tick();
    EXPECT_FALSE(input.latches.fnHeld);
}

TEST_F(KeyRepeat, StickEventsAreTakenInTheTickThatPushesThem) {
    // The stick was right at the last poll; with no joystick it reads the centre now.
    input.stickMask = uint32_t{1} << 14;
    push(keyDownEvent('a', 'a'));
    EXPECT_EQ(tick(), "a");
    EXPECT_EQ(input.stickMask, 0u);
    EXPECT_EQ(input.repeat.event.type, SDL_JOYBUTTONUP);
    EXPECT_EQ(input.repeat.event.jbutton.button, 14);
    EXPECT_TRUE(takeButtonEvents().empty());
    EXPECT_EQ(ticks(3), Sent(3, ""));  // the key's repeat ended with the stick's event
}

}  // namespace

// Taken between ticks, as the main loop does when an input wakes it: the press acts at once and its
// repeat comes on the same tick as when the next tick had taken it.
TEST_F(KeyRepeat, PressTakenBetweenTicksRepeatsOnTheTickItWouldHaveWithoutIt) {
    push(keyDownEvent('a', 'a'));
    EXPECT_TRUE(takeEvents(input, settings, testDisplay()));
    EXPECT_EQ(shownQueue().text(), "a");
    EXPECT_EQ(ticks(4), (Sent{"", "", "a", "a"}));

    // A release taken between ticks ends the repeat before the next tick.
    push(keyUpEvent('a'));
    EXPECT_TRUE(takeEvents(input, settings, testDisplay()));
    EXPECT_EQ(ticks(3), Sent(3, ""));
}

TEST_F(KeyRepeat, TakingBetweenTicksReportsWhetherAKeyButtonOrQuitCame) {
    EXPECT_FALSE(takeEvents(input, settings, testDisplay()));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    push(motion);
    EXPECT_FALSE(takeEvents(input, settings, testDisplay()));
    pushButtonEvent(3, true);
    EXPECT_TRUE(takeEvents(input, settings, testDisplay()));
}
