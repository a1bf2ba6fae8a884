// The stick's thresholds and the button events pushed for each change of direction.
#include <gtest/gtest.h>

#include "support/test_env.h"
#include "input/device_input.h"
#include "input/stick.h"
#include "input_state.h"

namespace {
// The device's input the tests of this file run with, made afresh by each one's set-up.
DeviceInput input{sessions()};

// Sets one bit per button number, so buttons({11, 14}) is 0x800 | 0x4000 = 0x4800 and an empty
// list gives 0. Numbers must stay below 32, the width of the mask.
uint32_t buttons(std::initializer_list<int> numbers) {
    uint32_t mask = 0;
    for (int n : numbers) mask |= uint32_t{1} << n;
    return mask;
}

// One reading of the two axes and the mask it must give. Negative y is up (bit 11) and negative x
// is left (bit 13).
struct StickCase {
    int x;
    int y;
    uint32_t mask;
};

TEST(StickDirections, StrictThresholdsOnEachAxis) {
    // Limits are tested on both sides: 16384 sets no straight direction and 16385 does. A diagonal
    // needs both axes beyond 11585, so (11586, -11585) gives nothing. The two kinds are judged
    // separately, which is why (16385, -16385) sets right, up and their diagonal together.
    const StickCase cases[] = {
        {0, 0, 0},
        {16384, 0, 0},
        {16385, 0, buttons({14})},
        {-16384, 0, 0},
        {-16385, 0, buttons({13})},
        {0, -16385, buttons({11})},
        {0, 16385, buttons({12})},
        {0, -16384, 0},
        {32767, 16384, buttons({14, 18})},          // y past the diagonal threshold only
        {11585, -11585, 0},
        {11586, -11586, buttons({16})},             // diagonal alone
        {-11586, -11586, buttons({15})},
        {-11586, 11586, buttons({17})},
        {11586, 11586, buttons({18})},
        {11586, -11585, 0},
        {16385, -16385, buttons({11, 14, 16})},
        {-32768, -32768, buttons({11, 13, 15})},
        {-32768, 32767, buttons({12, 13, 17})},
        {32767, 32767, buttons({12, 14, 18})},
        {-16385, 11000, buttons({13})},
    };
    for (const StickCase& c : cases)
        EXPECT_EQ(stickDirections(c.x, c.y), c.mask) << "x=" << c.x << " y=" << c.y;
}

TEST(StickChange, PushesTheChangedDirectionsInTheirFixedOrder) {
    resetInputState(input);
    // The call also stores the new mask in input.stickMask, so the next report is compared with
    // this one.
    reportStickChange(input.stickMask, stickDirections(16385, -16385));
    EXPECT_EQ(takeButtonEvents(), (std::vector<ButtonEvent>{{true, 14}, {true, 11}, {true, 16}}));
    EXPECT_EQ(input.stickMask, buttons({11, 14, 16}));

    reportStickChange(input.stickMask, stickDirections(0, 0));
    EXPECT_EQ(takeButtonEvents(), (std::vector<ButtonEvent>{{false, 14}, {false, 11}, {false, 16}}));
    EXPECT_EQ(input.stickMask, 0u);

    // Both reports run before the events are taken, to show that a jump from left to right
    // releases 13 before it presses 14.
    reportStickChange(input.stickMask, stickDirections(-16385, 0));
    reportStickChange(input.stickMask, stickDirections(16385, 0));
    EXPECT_EQ(takeButtonEvents(), (std::vector<ButtonEvent>{{true, 13}, {false, 13}, {true, 14}}));

    // All eight bits in one change: left, right, up, down, then the diagonals.
    input.stickMask = buttons({11, 13, 15, 17});
    // The old and new masks share no bit, so each of the eight directions changes. The diagonals
    // come as 16, 18, 17, 15, not in numeric order.
    reportStickChange(input.stickMask, buttons({12, 14, 16, 18}));
    EXPECT_EQ(takeButtonEvents(), (std::vector<ButtonEvent>{{false, 13}, {true, 14}, {false, 11}, {true, 12},
                                                            {true, 16}, {true, 18}, {false, 17}, {false, 15}}));
}

TEST(StickChange, AChangeTheFullQueueRefusesIsLostNotRepeated) {
    resetInputState(input);
    SDL_Event filler = buttonEvent(6, true);
    // SDL_PushEvent returns 0 while there is room, so the loop ends once the queue is full.
    while (SDL_PushEvent(&filler) == 0) {
    }
    // The press of 14 finds no room, yet the mask still records it.
    reportStickChange(input.stickMask, buttons({14}));
    EXPECT_EQ(input.stickMask, buttons({14}));
    // Removes the fillers, leaving room for the release and nothing else to be taken with it.
    drainEventQueue();
    pollStick(input.stickMask);  // no joystick: the stick is back at the centre, so only the release is pushed
    EXPECT_EQ(takeButtonEvents(), (std::vector<ButtonEvent>{{false, 14}}));
}

TEST(PollStick, WithoutAJoystickTheStickRestsAtTheCentre) {
    resetInputState(input);
    ASSERT_EQ(joystick, nullptr);
    pollStick(input.stickMask);
    EXPECT_TRUE(takeButtonEvents().empty());
    EXPECT_EQ(input.stickMask, 0u);

    // Directions left over in the mask are released by the first poll, which clears it, so the
    // second finds no change.
    input.stickMask = buttons({12, 13, 17});
    pollStick(input.stickMask);
    EXPECT_EQ(takeButtonEvents(), (std::vector<ButtonEvent>{{false, 13}, {false, 12}, {false, 17}}));
    EXPECT_EQ(input.stickMask, 0u);
    pollStick(input.stickMask);
    EXPECT_TRUE(takeButtonEvents().empty());
}

}  // namespace
