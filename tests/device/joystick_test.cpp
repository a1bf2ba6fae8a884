// The joystick as SDL opens it on the device ("Joystick 0", here a uinput device in the box).
#include <gtest/gtest.h>

#include "device_box.h"

namespace {

// The shipped layout's letters: the section in columns 11-19 of the keyboard rows 21-23.
constexpr int letterRow = 21;
constexpr int letterColumn = 11;
constexpr int letterColumns = 9;

// The one letter drawn in the key colours swapped, the selection; '\0' when none is or several are.
char selectedLetter(const ScreenText& keyCells) {
    uint16_t keyBack = keyCells.cell(letterRow, letterColumn + letterColumns - 1).back;
    char selected = '\0';
    int count = 0;
    for (int r = letterRow; r < letterRow + 3; ++r)
        for (int k = letterColumn; k < letterColumn + letterColumns; ++k) {
            const Cell& cell = keyCells.cell(r, k);
            if (cell.glyph > 32 && cell.fore == keyBack) {
                selected = cell.character();
                ++count;
            }
        }
    return count == 1 ? selected : '\0';
}

enum Button { press = 0, previous = 4, next = 5, fn = 8, up = 11, down = 12, left = 13, right = 14 };

std::string pressOf(int button) { return "press " + std::to_string(button); }

TEST(DeviceJoystick, dPadMovesTheSelectionButton0TypesItAndFnWithTheDPadSendsCursorKeys) {
    DeviceBox box;
    ASSERT_TRUE(box.booted());
    ASSERT_TRUE(box.waitForKeyCells("the prompt with 'a' selected", [](const ScreenText& s) {
        return selectedLetter(s) == 'a' && promptReady(s);
    }, Milliseconds(30000)));

    box.joystick("press " + std::to_string(right));
    box.joystick("press " + std::to_string(right));
    box.joystick("press " + std::to_string(down));
    ASSERT_TRUE(box.waitForKeyCells("'l' selected: two right, one down",
                                    [](const ScreenText& s) { return selectedLetter(s) == 'l'; }));
    box.joystick("press " + std::to_string(press));
    box.joystick("press " + std::to_string(press));
    ASSERT_TRUE(box.waitForKeyCells("\"ll\" typed", [](const ScreenText& s) { return promptReady(s, "ll"); }));

    // With fn held left is the cursor key: ash's line editor moves back and the selection stays.
    box.joystick("down " + std::to_string(fn));
    box.joystick("press " + std::to_string(left));
    box.joystick("up " + std::to_string(fn));
    box.type("x");
    ASSERT_TRUE(box.waitForKeyCells("x typed between the two l", [](const ScreenText& s) {
        return selectedLetter(s) == 'l' && s.rowShowing(boxPrompt + "lxl") &&
               cursorCell(s) == std::make_pair(*s.rowShowing(boxPrompt + "lxl"), static_cast<int>(boxPrompt.size()) + 2);
    }));
}

// One call with several commands: each is carried out, in order, as its effect on the line shows. 'a' typed,
// the cursor moved back over it with fn held, fn let go, 'b' selected and typed before the 'a'. A command
// left out or out of order types "aa" or "ab" instead, or leaves 'a' selected.
TEST(DeviceJoystick, eachCommandOfOneCallIsCarriedOutInOrderAndTheFirstItCannotDoFailsTheCall) {
    DeviceBox box;
    ASSERT_TRUE(box.booted());
    ASSERT_TRUE(box.waitForKeyCells("the prompt with 'a' selected", [](const ScreenText& s) {
        return selectedLetter(s) == 'a' && promptReady(s);
    }, Milliseconds(30000)));
    const std::string button = "press " + std::to_string(press);
    ASSERT_TRUE(box.joystickCommands({button, "down " + std::to_string(fn), "press " + std::to_string(left),
                                      "up " + std::to_string(fn), "press " + std::to_string(right), button}));
    const int column = static_cast<int>(boxPrompt.size());
    auto line = [&](const ScreenText& s, const std::string& text, int cursorColumn) {
        std::optional<int> row = s.rowShowing(boxPrompt + text);
        return selectedLetter(s) == 'b' && row && cursorCell(s) == std::make_pair(*row, column + cursorColumn);
    };
    ASSERT_TRUE(box.waitForKeyCells("\"ba\" with 'b' selected and the cursor on the 'a'",
                                    [&](const ScreenText& s) { return line(s, "ba", 1); }));

    // The first command is done, the call fails at the second with its reason, and the third is never sent:
    // an 'x' typed on the keyboard afterwards follows the one 'b'.
    testing::AssertionResult failed = box.joystickCommands({button, "jump 3", button});
    ASSERT_FALSE(failed);
    EXPECT_NE(std::string(failed.message()).find("did not do \"jump 3\": cannot do jump 3: not a command"),
              std::string::npos) << failed.message();
    box.type("x");
    EXPECT_TRUE(box.waitForKeyCells("\"bbxa\": one more 'b', then the 'x'",
                                    [&](const ScreenText& s) { return line(s, "bbxa", 3); }));

    // What the old script took for three commands is one line the joystick cannot do.
    failed = box.joystickCommands({"down 8 press 6 up 8"});
    ASSERT_FALSE(failed);
    EXPECT_NE(std::string(failed.message()).find("cannot do down 8 press 6 up 8: not a command"), std::string::npos)
        << failed.message();
    failed = box.joystickCommands({"press 15"});
    ASSERT_FALSE(failed);
    EXPECT_NE(std::string(failed.message()).find("cannot do press 15: no button 15"), std::string::npos)
        << failed.message();
    box.type("y");
    EXPECT_TRUE(box.waitForKeyCells("\"bbxya\": the failed calls typed nothing",
                                    [&](const ScreenText& s) { return line(s, "bbxya", 4); }));
}

// With the shipped latchkeys the joystick alone reaches CTR: button 4 twice from the letters, down, 0; then
// 5 twice back to the letters, 'l' and 0 send Ctrl-L, and ash clears its screen.
TEST(DeviceJoystick, theDPadReachesCtrAndWithItLSendsCtrlLWhichClearsTheScreen) {
    DeviceBox box;
    ASSERT_TRUE(box.booted());
    ASSERT_TRUE(box.waitForKeyCells("the prompt with 'a' selected", [](const ScreenText& s) {
        return selectedLetter(s) == 'a' && promptReady(s);
    }, Milliseconds(30000)));
    box.enter("echo cleared-away");
    ASSERT_TRUE(box.waitForKeyCells("echo's output", [](const ScreenText& s) {
        const auto output = s.rowShowing("cleared-away");
        return output && *output > 0 && promptReady(s);
    }));
    ASSERT_TRUE(box.joystickCommands({pressOf(previous), pressOf(previous), pressOf(down), pressOf(press),
                                      pressOf(next), pressOf(next), pressOf(right), pressOf(right), pressOf(down)}));
    ASSERT_TRUE(box.waitForKeyCells("'l' selected again", [](const ScreenText& s) { return selectedLetter(s) == 'l'; }));
    box.joystick(pressOf(press));
    EXPECT_TRUE(box.waitForKeyCells("the screen cleared to the prompt", [](const ScreenText& s) {
        const auto cursor = cursorCell(s);
        return !s.rowShowing("cleared-away") && promptReady(s) && cursor && cursor->first == 0;
    }));
}

} // namespace
