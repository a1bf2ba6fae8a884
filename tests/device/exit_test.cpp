// Every way out on the device: the sync message and status 0, or the launcher; and after each the console in
// text mode again, its keyboard as before, as SDL_Quit leaves them.
#include <gtest/gtest.h>

#include "device_box.h"

namespace {

const std::string syncMessage = "Syncing SD card, don't power off...done.";
const std::string consoleAsBefore = "box: after zarnak, vt: tty1 text, keyboard unicode";

// A stand-in launcher: it notes its arguments, its folder, and whether zarnak's shell still runs (a zombie
// left to it by zarnak counts as gone), waiting up to two seconds for the shell to end.
const std::string standInSelector = R"sh(#!/bin/sh
echo "selector: arguments $*"
echo "selector: in $(pwd)"
running() {
    for stat in /proc/[0-9]*/stat; do
        read -r pid name state rest <"$stat" 2>/dev/null || continue
        [ "$name" = "(ash)" ] && [ "$state" != Z ] && return 0
    done
    return 1
}
for tenth in 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
    running || { echo "selector: shell gone after $tenth tenths of a second"; exit 0; }
    sleep 0.1
done
echo "selector: shell still running"
)sh";

class DeviceExit : public testing::Test {
protected:
    void boot(const BoxOptions& options = {}) {
        box = std::make_unique<DeviceBox>(options);
        ASSERT_TRUE(box->booted());
        ASSERT_TRUE(box->waitFor("the prompt", [](const ScreenText& s) { return promptReady(s); }, Milliseconds(30000)));
    }

    // zarnak's end with status 0, the text console back on the display, and the keyboard as it was.
    void expectEndInTextMode(int expectedStatus = 0) {
        std::optional<int> status = box->waitForEnd();
        ASSERT_TRUE(status) << "no status line on the serial console";
        EXPECT_EQ(*status, expectedStatus);
        EXPECT_TRUE(hasLine(box->serialLog(), consoleAsBefore)) << box->serialLog();
        std::optional<Image> image = box->screenshot();
        ASSERT_TRUE(image);
        EXPECT_TRUE(showsTheTextConsole(*image));
    }

    std::unique_ptr<DeviceBox> box;
};

TEST_F(DeviceExit, exitInTheShellShowsTheSyncMessageAndEndsWithStatus0InTextMode) {
    ASSERT_NO_FATAL_FAILURE(boot());
    box->enter("exit");
    ASSERT_TRUE(box->waitFor("the sync message", [](const ScreenText& s) { return s.rowShowing(syncMessage).has_value(); }));
    expectEndInTextMode();
}

TEST_F(DeviceExit, joystickButton9ShowsTheSyncMessageAndEndsWithStatus0InTextMode) {
    ASSERT_NO_FATAL_FAILURE(boot());
    box->joystick("press 9");
    ASSERT_TRUE(box->waitFor("the sync message", [](const ScreenText& s) { return s.rowShowing(syncMessage).has_value(); }));
    expectEndInTextMode();
}

TEST_F(DeviceExit, fnWithButton4StartsTheSelectorAfterTheShellIsGoneInTextMode) {
    BoxOptions options;
    options.files = {{"selector", standInSelector}};
    ASSERT_NO_FATAL_FAILURE(boot(options));
    box->joystick("down 8");
    box->joystick("press 4");
    ASSERT_TRUE(box->waitForLog("the selector's report", [](const std::string& log) {
        return log.find("selector: shell") != std::string::npos;
    }));
    std::string log = box->serialLog();
    EXPECT_TRUE(hasLine(log, "selector: arguments selector.conf")) << log;
    EXPECT_TRUE(hasLine(log, "selector: in /zarnak")) << log;
    EXPECT_NE(log.find("selector: shell gone after"), std::string::npos) << log;
    // /init waited for zarnak's process, which became the selector; its status is the selector's.
    expectEndInTextMode();
}

// The top right cells end in text.
bool cornerShows(const ScreenText& s, const std::string& text) {
    const std::string top = s.row(0);
    return top.size() >= text.size() && top.compare(top.size() - text.size(), text.size(), text) == 0;
}

TEST_F(DeviceExit, withTwoShellsButton9AndFnWith4AskFirstAnotherPressOrTimeTakesItBackAndA9AgainQuits) {
    ASSERT_NO_FATAL_FAILURE(boot());
    box->joystick("press 10");
    ASSERT_TRUE(box->waitFor("the second session's prompt", [](const ScreenText& s) {
        return promptReady(s) && !cornerShows(s, "2/4");
    }));
    box->joystick("press 9");
    ASSERT_TRUE(box->waitFor("quit? 9 in the top right", [](const ScreenText& s) { return cornerShows(s, "quit? 9"); }));
    // Button 3 is no answer: it types its space, and the question goes.
    box->joystick("press 3");
    ASSERT_TRUE(box->waitFor("the question gone, the space typed", [](const ScreenText& s) {
        return !cornerShows(s, "quit? 9") && promptReady(s, " ");
    }));
    ASSERT_TRUE(box->joystickCommands({"down 8", "press 4", "up 8"}));
    ASSERT_TRUE(box->waitFor("exit? 4 in the top right", [](const ScreenText& s) { return cornerShows(s, "exit? 4"); }));
    ASSERT_TRUE(box->waitFor("the question gone after its two seconds", [](const ScreenText& s) {
        return !cornerShows(s, "exit? 4") && promptReady(s, " ");
    }));
    EXPECT_FALSE(box->serialLog().find("box: zarnak ended") != std::string::npos) << box->serialLog();
    ASSERT_TRUE(box->joystickCommands({"press 9", "press 9"}));
    ASSERT_TRUE(box->waitFor("the sync message", [](const ScreenText& s) { return s.rowShowing(syncMessage).has_value(); }));
    expectEndInTextMode();
}

} // namespace
