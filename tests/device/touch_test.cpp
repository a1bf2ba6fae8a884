// The touch screen as the owner uses it with the shipped configuration (touchtype and copypaste on): taps on
// the on-screen keys type a command, a long press on a word of its output selects the word, lifting copies it
// and a tap on it pastes it.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "device_box.h"

namespace {

// The middle of a 6x10 text cell of the display.
std::pair<int, int> pixelOf(int row, int column) { return {column * 6 + 3, row * 10 + 5}; }

// Where the shipped layout draws a key: the letters in columns 11-19 of rows 21-23, Spc and Ret in the
// control keys' section.
std::pair<int, int> letterKey(char letter) {
    const int index = letter - 'a';
    return pixelOf(21 + index / 9, 11 + index % 9);
}
const std::pair<int, int> spaceKey = pixelOf(22, 32);
const std::pair<int, int> returnKey = pixelOf(22, 38);

testing::AssertionResult tapAt(DeviceBox& box, std::pair<int, int> pixel) { return box.tap(pixel.first, pixel.second); }

testing::AssertionResult tapWord(DeviceBox& box, const std::string& word) {
    for (char letter : word)
        if (testing::AssertionResult tapped = tapAt(box, letterKey(letter)); !tapped) return tapped;
    return testing::AssertionSuccess();
}

// Every cell of text on the row drawn in the selection's colours, the terminal's swapped.
bool drawnSelected(const ScreenText& s, int row, const std::string& text) {
    if (s.row(row) != text) return false;
    for (int column = 0; column < static_cast<int>(text.size()); ++column) {
        const Cell& cell = s.cell(row, column);
        if (cell.fore != 0x0000 || cell.back != 0xFFFF) return false;
    }
    return true;
}

TEST(DeviceTouch, tapsOnTheKeysTypeACommandALongPressSelectsAWordOfItsOutputAndATapPastesIt) {
    DeviceBox box;
    ASSERT_TRUE(box.booted());
    ASSERT_TRUE(box.waitFor("the prompt", [](const ScreenText& s) { return promptReady(s); }, Milliseconds(30000)));

    ASSERT_TRUE(tapWord(box, "echo"));
    ASSERT_TRUE(tapAt(box, spaceKey));
    ASSERT_TRUE(tapWord(box, "jaw"));
    ASSERT_TRUE(box.waitFor("the command typed by touch", [](const ScreenText& s) {
        return promptReady(s, "echo jaw");
    }));
    ASSERT_TRUE(tapAt(box, returnKey));
    ASSERT_TRUE(box.waitFor("its output and the next prompt", [](const ScreenText& s) {
        const auto command = s.rowShowing(boxPrompt + "echo jaw");
        return command && s.row(*command + 1) == "jaw" && promptReady(s);
    }));
    const int outputRow = *box.lastScreen().rowShowing("jaw");

    box.type("echo ");
    ASSERT_TRUE(box.waitFor("echo typed", [](const ScreenText& s) { return promptReady(s, "echo "); }));
    const auto [x, y] = pixelOf(outputRow, 1);
    ASSERT_TRUE(box.touchCommands({"at " + std::to_string(x) + " " + std::to_string(y), "down"}));
    ASSERT_TRUE(box.waitFor("the word under the held finger selected", [&](const ScreenText& s) {
        return drawnSelected(s, outputRow, "jaw");
    }));
    ASSERT_TRUE(box.touchCommands({"up"}));
    // The prompt does not change on lifting: copying types nothing.
    ASSERT_TRUE(box.waitFor("the selection still shown", [&](const ScreenText& s) {
        return drawnSelected(s, outputRow, "jaw") && promptReady(s, "echo ");
    }));
    ASSERT_TRUE(box.tap(x, y));
    ASSERT_TRUE(box.waitFor("the word pasted after echo", [](const ScreenText& s) {
        return promptReady(s, "echo jaw");
    }));
}

}  // namespace
