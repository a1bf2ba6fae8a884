// The touch poll on the dummy driver, which can move the pointer but cannot press its buttons.
#include <gtest/gtest.h>

#include <SDL.h>

#include "keyboard_checks.h"
#include "display/surfaces.h"
#include "vkeyboard/touch_state.h"

namespace {

TEST(TouchState, ResetAndOpen) {
    TouchState touch;
    touch.x = 7;
    touch.y = 8;
    touch.pressed = true;
    // Position and pressed flag are set beforehand, so the zeros below can only come from the
    // reset.
    touch.reset();
    EXPECT_EQ(touch.x, 0);
    EXPECT_EQ(touch.y, 0);
    EXPECT_FALSE(touch.isPressed());
    EXPECT_TRUE(touch.open());
}

TEST(TouchState, APollWithNoButtonDownClearsPressedAndPrintsNothing) {
    setUpKeyboardTest();
    SDL_WarpMouse(30, 215);
    SDL_PumpEvents();
    int x = 0;
    int y = 0;
    ASSERT_EQ(SDL_GetMouseState(&x, &y), 0) << "the dummy driver never reports a pressed button";
    ASSERT_EQ(x, 30) << "the pointer did move";

    TouchState touch;
    touch.reset();
    // The flag is raised by hand, so the poll has to clear it and not merely leave it alone.
    touch.pressed = true;
    ::testing::internal::CaptureStdout();
    const bool pressed = touch.poll(Surfaces{});
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(pressed);
    EXPECT_FALSE(touch.isPressed());
    // The pointer stands at (30, 215), so a poll that copied the position with no button down
    // would show up here.
    EXPECT_EQ(touch.x, 0) << "a position is kept only while touched";
    EXPECT_EQ(touch.y, 0);
    EXPECT_EQ(printed, "");
}

}  // namespace
