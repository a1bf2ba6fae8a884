// Copy mode on the box's joystick with the shipped configuration: fn+0, the d-pad to a word of echo's
// output, button 0 at its start and at its end, and fn+2 types it into the next command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device_box.h"

namespace {

enum Button { mark = 0, paste = 2, fn = 8, up = 11, left = 13, right = 14 };

std::string press(int button) { return "press " + std::to_string(button); }

TEST(DeviceCopyMode, theDPadAndButton0TwiceCopyAWordAndFnWith2TypesIt) {
    DeviceBox box;
    ASSERT_TRUE(box.booted());
    ASSERT_TRUE(box.waitFor("the prompt", [](const ScreenText& s) { return promptReady(s); }, Milliseconds(30000)));
    box.enter("echo copied-word");
    box.type("echo ");
    ASSERT_TRUE(box.waitFor("echo's output, then echo typed", [](const ScreenText& s) {
        const auto output = s.rowShowing("copied-word");
        return output && s.row(*output + 1) == boxPrompt + "echo";
    }));

    // The copy cursor starts after "echo " on the prompt's row: one up and to column 0 is the word's start.
    const int cursorColumn = static_cast<int>(boxPrompt.size()) + 5;
    std::vector<std::string> commands = {"down " + std::to_string(fn), press(mark), "up " + std::to_string(fn),
                                         press(up)};
    for (int step = 0; step < cursorColumn; ++step) commands.push_back(press(left));
    ASSERT_TRUE(box.joystickCommands(commands));
    ASSERT_TRUE(box.waitFor("COPY in the top right cells", [](const ScreenText& s) {
        const std::string top = s.row(0);
        return top.size() >= 4 && top.substr(top.size() - 4) == "COPY";
    }));
    commands = {press(mark)};
    for (int step = 0; step < 10; ++step) commands.push_back(press(right));
    commands.push_back(press(mark));
    commands.insert(commands.end(), {"down " + std::to_string(fn), press(paste), "up " + std::to_string(fn)});
    ASSERT_TRUE(box.joystickCommands(commands));
    ASSERT_TRUE(box.waitFor("the word typed after echo", [](const ScreenText& s) {
        return promptReady(s, "echo copied-word");
    }));
    box.keys({"ret"});
    EXPECT_TRUE(box.waitFor("echo ran with it, copy mode left", [](const ScreenText& s) {
        const auto first = s.rowShowing(boxPrompt + "echo copied-word");
        if (!first) return false;
        int second = *first + 2;
        while (second < s.rowCount() && s.row(second) != boxPrompt + "echo copied-word") ++second;
        return second + 1 < s.rowCount() && s.row(second + 1) == "copied-word" &&
               s.row(0).find("COPY") == std::string::npos && promptReady(s);
    }));
}

}  // namespace
