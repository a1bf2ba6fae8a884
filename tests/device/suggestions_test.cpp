// Suggestions with the joystick alone, in the shipped configuration: a word the screen shows is typed again
// by its first letter and fn+3.
#include <gtest/gtest.h>

#include "device_box.h"

namespace {

enum Button { press = 0, returnKey = 2, space = 3, fn = 8, down = 12, left = 13, right = 14 };

std::string pressOf(int button) { return "press " + std::to_string(button); }

TEST(DeviceSuggestions, theFirstLetterAndFnThreeTypeAWordTheScreenShows) {
    DeviceBox box;
    ASSERT_TRUE(box.booted());
    ASSERT_TRUE(box.waitFor("the prompt", [](const ScreenText& s) { return promptReady(s); }, Milliseconds(30000)));
    box.enter("echo zebrafish-42");
    ASSERT_TRUE(box.waitFor("the first echo", [](const ScreenText& s) {
        return s.rowShowing("zebrafish-42") && promptReady(s);
    }));
    // From 'a' of the letters (a-i / j-r / s-z and /): e, c, h, o, Space, then z and the marked candidate.
    ASSERT_TRUE(box.joystickCommands({
        pressOf(right), pressOf(right), pressOf(right), pressOf(right), pressOf(press),  // e
        pressOf(left), pressOf(left), pressOf(press),                                    // c
        pressOf(right), pressOf(right), pressOf(right), pressOf(right), pressOf(right), pressOf(press),  // h
        pressOf(down), pressOf(left), pressOf(left), pressOf(press),                     // o
        pressOf(space),
        pressOf(down), pressOf(right), pressOf(right), pressOf(press),                   // z
    }));
    // The strip shows over the last row, so the line is looked for wherever it is.
    ASSERT_TRUE(box.waitFor("\"echo z\" typed", [](const ScreenText& s) { return s.rowShowing(boxPrompt + "echo z").has_value(); }));
    ASSERT_TRUE(box.joystickCommands({"down " + std::to_string(fn), pressOf(space), "up " + std::to_string(fn)}));
    ASSERT_TRUE(box.waitFor("the rest typed", [](const ScreenText& s) { return promptReady(s, "echo zebrafish-42"); }));
    box.joystick(pressOf(returnKey));
    EXPECT_TRUE(box.waitFor("the second echo", [](const ScreenText& s) {
        int shown = 0;
        for (int r = 0; r < s.rowCount(); ++r) shown += s.row(r) == "zebrafish-42";
        return shown == 2 && promptReady(s);
    }));
}

}  // namespace
