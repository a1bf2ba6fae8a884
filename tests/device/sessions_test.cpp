// Sessions on the framebuffer: joystick button 10 shows the next session, fn with it the previous one.
#include <gtest/gtest.h>

#include "device_box.h"

namespace {

// Boots a box, leaves different output in two sessions and moves between them by joystick. The
// word that must be absent from a screen matters as much as the one shown: it tells that the two
// shells do not share their text.
TEST(DeviceSessions, button10ShowsANewShellAndFnWithItTheFirstAgain) {
    DeviceBox box;
    ASSERT_TRUE(box.booted());
    ASSERT_TRUE(box.waitFor("the prompt", [](const ScreenText& s) { return promptReady(s); }, Milliseconds(30000)));
    box.enter("echo one");
    ASSERT_TRUE(box.waitFor("one and the next prompt", [](const ScreenText& s) {
        return promptReady(s) && s.rowShowing("one");
    }));
    box.joystick("press 10");
    ASSERT_TRUE(box.waitFor("a second shell's fresh screen", [](const ScreenText& s) {
        return promptReady(s) && !s.rowShowing("one");
    }));
    box.enter("echo two");
    ASSERT_TRUE(box.waitFor("two in the second session", [](const ScreenText& s) {
        return promptReady(s) && s.rowShowing("two") && !s.rowShowing("one");
    }));
    // fn has to be down before button 10 and up only after it, or the press would ask for the next
    // session instead of the previous one.
    ASSERT_TRUE(box.joystickCommands({"down 8", "press 10", "up 8"}));
    ASSERT_TRUE(box.waitFor("the first session as it was", [](const ScreenText& s) {
        return promptReady(s) && s.rowShowing("one") && !s.rowShowing("two");
    }));
}

}  // namespace
