// A switch of font on the device's framebuffer: fn (joystick button 8 held) with button 1.
#include <gtest/gtest.h>

#include "device_box.h"

namespace {

// Switches the font there and back, running stty size in each font, so that the sizes printed stay
// on the screen as evidence. A switch must redraw the earlier text as well as change the size the
// shell's terminal reports.
bool showsSize(const ScreenText& s, const std::string& size) { return s.rowShowing(size).has_value(); }

TEST(DeviceZoom, fnWithButton1SwitchesTheFramebufferToThe4x6FontAndBack) {
    BoxOptions options;
    options.config = "[GENERAL]\nzoom=true\nemulation=linux\n";
    DeviceBox box(options);
    ASSERT_TRUE(box.booted());
    ASSERT_TRUE(box.waitFor("the prompt", [](const ScreenText& s) { return promptReady(s); }, Milliseconds(30000)));
    box.enter("stty size");
    ASSERT_TRUE(box.waitFor("20 53 above the prompt",
                            [](const ScreenText& s) { return showsSize(s, "20 53") && promptReady(s); }));

    ASSERT_TRUE(box.joystickCommands({"down 8", "press 1", "up 8"}));
    // The box must read the screen by the new cell size before the next wait, which looks for text
    // already drawn in the new font.
    box.readWith(geometry4x6(34));
    ASSERT_TRUE(box.waitFor("the lines in the 4x6 font",
                            [](const ScreenText& s) { return showsSize(s, "20 53") && promptReady(s); }));
    // Asking again shows that the terminal itself was resized: 80 columns of 4 pixels take 320,
    // where 53 of 6 took 318.
    box.enter("stty size");
    ASSERT_TRUE(box.waitFor("34 80 above the prompt",
                            [](const ScreenText& s) { return showsSize(s, "34 80") && promptReady(s); }));

    ASSERT_TRUE(box.joystickCommands({"down 8", "press 1", "up 8"}));
    box.readWith(geometry6x10(20));
    ASSERT_TRUE(box.waitFor("both sizes in the 6x10 font", [](const ScreenText& s) {
        return showsSize(s, "20 53") && showsSize(s, "34 80") && promptReady(s);
    }));
}

}  // namespace
