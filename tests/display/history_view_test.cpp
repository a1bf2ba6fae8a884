// The history view: what the screen shows a screen or two back, while output goes on, at the limit and
// on return; moved by the keys, the joystick's buttons 6 and 7 and a drag, through SDL's events.
#include <gtest/gtest.h>

#include <string>

#include "config/config.h"
#include "sessions/shell_output.h"
#include "display/cursor_bar.h"
#include "display/damage.h"
#include "input/device_input.h"
#include "terminal/screen_ops.h"
#include "input/event_dispatch.h"
#include "sessions/sessions.h"
#include "input/modifiers.h"
#include "support/colours.h"
#include "support/record_invariant.h"
#include "support/test_env.h"
#include "vkeyboard/touch_drag.h"

namespace {
// The settings the tests of this file run with, stated by each one's set-up.
Config settings;
// The device's input the tests of this file run with, made afresh by each one's set-up.
DeviceInput input{sessions()};

// 53 x 20 cells of 6x10 over the keyboard's rows, white on black.
std::string config(int limit) {
    return "[GENERAL]\nvkeyboard=true\nscrollback=" + std::to_string(limit) + "\n";
}

void feed(const std::string& bytes) {
    interpretShellOutput(sessions().shown(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// "1" to "n", one a line, as seq writes them.
void seq(int first, int last) {
    std::string text;
    for (int i = first; i <= last; ++i) text += std::to_string(i) + "\r\n";
    feed(text);
}

std::string shownRow(int row) {
    const std::string text = textInRow(row, 0, 8, white, black);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Row r shows the number first + r, for every row.
void expectNumbersFrom(int first) {
    for (int r = 0; r < cellGeometry().rows; ++r) EXPECT_EQ(shownRow(r), std::to_string(first + r)) << "row " << r;
}

std::string marker(int length) { return textInRow(0, cellGeometry().columns - length, length, black, white); }

void pressKey(int sym, bool shift) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = static_cast<SDLKey>(sym);
    event.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    dispatchEvent(input, event, settings, testDisplay());
}

void pressButton(int button) {
    SDL_Event event{};
    event.type = SDL_JOYBUTTONDOWN;
    event.jbutton.button = static_cast<Uint8>(button);
    dispatchEvent(input, event, settings, testDisplay());
}

class HistoryView : public testing::Test {
protected:
    void start(int limit) {
        settings = setUpTerminal(config(limit));
        shownQueue().clear();
        input = DeviceInput{sessions()};
        seq(1, 300);  // 281 rows kept; the screen shows 282 to 300 and an empty row
        flushDisplay(testDisplay());
    }
    void TearDown() override {
        term().moveViewToLive();
        flushDisplay(testDisplay());
        shownQueue().clear();
        input.latches.fnHeld = false;
    }
};

TEST_F(HistoryView, shiftPageUpTwiceShowsTwoScreensLessTwoRowsBackWithTheMarker) {
    start(1000);
    pressKey(SDLK_PAGEUP, true);
    pressKey(SDLK_PAGEUP, true);
    flushDisplay(testDisplay());
    EXPECT_EQ(term().viewRowsBack(), 38);
    EXPECT_EQ(shownQueue().text(), "");
    // The row at the top showed 282 live; 38 rows back it is 244, then every row on.
    expectNumbersFrom(244);
    EXPECT_EQ(marker(3), "-38");
    EXPECT_EQ(testDisplay().cursorBar.shownAt, -1);
}

TEST_F(HistoryView, outputWhileBackLeavesTheViewOnTheSameRows) {
    start(1000);
    pressKey(SDLK_PAGEUP, true);
    flushDisplay(testDisplay());
    seq(301, 305);
    flushDisplay(testDisplay());
    EXPECT_EQ(term().viewRowsBack(), 24);
    expectNumbersFrom(263);
    EXPECT_EQ(marker(3), "-24");
}

TEST_F(HistoryView, rowsDroppedAtTheLimitMoveTheViewToTheOldestKept) {
    start(50);  // the history holds 232 to 281
    pressKey(SDLK_HOME, true);
    flushDisplay(testDisplay());
    EXPECT_EQ(term().viewRowsBack(), 50);
    expectNumbersFrom(232);
    seq(301, 310);
    flushDisplay(testDisplay());
    EXPECT_EQ(term().viewRowsBack(), 50);
    expectNumbersFrom(242);
}

TEST_F(HistoryView, shiftEndGivesTheLiveScreenBackPixelForPixelWithItsCursor) {
    start(1000);
    pressKey(SDLK_PAGEUP, true);
    flushDisplay(testDisplay());
    seq(301, 302);
    pressKey(SDLK_END, true);
    flushDisplay(testDisplay());
    EXPECT_EQ(term().viewRowsBack(), 0);
    EXPECT_EQ(firstCellUnlikeModel(testDisplay()), "");
    for (int r = 0; r < cellGeometry().rows - 1; ++r) EXPECT_EQ(shownRow(r), std::to_string(284 + r)) << "row " << r;
    EXPECT_EQ(testDisplay().cursorBar.shownAt, term().cursorPos());
}

TEST_F(HistoryView, keysWithoutShiftOrWithoutAHistorySendTheirSequences) {
    start(1000);
    pressKey(SDLK_PAGEUP, false);
    EXPECT_EQ(shownQueue().text(), "\033[5~");
    EXPECT_EQ(term().viewRowsBack(), 0);
    settings = setUpTerminal("[GENERAL]\nvkeyboard=true\n");
    shownQueue().clear();
    seq(1, 300);
    pressKey(SDLK_PAGEUP, true);
    pressKey(SDLK_HOME, true);
    EXPECT_EQ(shownQueue().text(), "\033[5~\033[1~");
    EXPECT_EQ(term().viewRowsBack(), 0);
}

TEST_F(HistoryView, aTypedKeyReturnsToTheLiveScreenThenTypes) {
    start(1000);
    pressKey(SDLK_PAGEUP, true);
    flushDisplay(testDisplay());
    SDL_Event typed{};
    typed.type = SDL_KEYDOWN;
    typed.key.keysym.sym = SDLK_a;
    typed.key.keysym.unicode = 'a';
    dispatchEvent(input, typed, settings, testDisplay());
    EXPECT_EQ(shownQueue().text(), "a");
    EXPECT_EQ(term().viewRowsBack(), 0);
    pressButton(6);
    pressButton(2);  // Return
    EXPECT_EQ(shownQueue().text(), "a\r");
    EXPECT_EQ(term().viewRowsBack(), 0);
}

TEST_F(HistoryView, joystickButtonsMoveAScreenRepeatingWhileHeldAndWithFnToTheEnds) {
    start(1000);
    SDL_Event press{};
    press.type = SDL_JOYBUTTONDOWN;
    press.jbutton.button = 6;
    ASSERT_EQ(SDL_PushEvent(&press), 0);
    processEvents(input, settings, testDisplay());
    EXPECT_EQ(term().viewRowsBack(), cellGeometry().rows);
    processEvents(input, settings, testDisplay());
    processEvents(input, settings, testDisplay());  // the repeat's delay: the third tick dispatches it again
    EXPECT_EQ(term().viewRowsBack(), 2 * cellGeometry().rows);
    pressButton(7);
    EXPECT_EQ(term().viewRowsBack(), cellGeometry().rows);
    input.latches.fnHeld = true;
    pressButton(6);
    EXPECT_EQ(term().viewRowsBack(), 281);
    pressButton(7);
    EXPECT_EQ(term().viewRowsBack(), 0);
    EXPECT_EQ(shownQueue().text(), "");
}

TEST_F(HistoryView, aDragOnTheTextMovesOneRowPerCellHeightAndElsewhereNothing) {
    start(1000);
    const auto drag = [](bool pressed, int x, int y) {
        followTouchDrag(input.touchDrag, pressed, x, y, settings, sessions().shownTerminal(), testDisplay());
    };
    drag(true, 100, 40);
    drag(true, 100, 40 + 3 * cellGeometry().charHeight + 4);
    EXPECT_EQ(term().viewRowsBack(), 3);
    drag(true, 100, 40 + cellGeometry().charHeight);
    EXPECT_EQ(term().viewRowsBack(), 1);
    drag(false, 0, 0);
    drag(true, 100, 215);  // on the keyboard's rows
    drag(true, 100, 20);
    EXPECT_EQ(term().viewRowsBack(), 1);
    drag(false, 0, 0);
    drag(true, 100, 100);  // a touch that does not move
    drag(true, 100, 103);
    drag(false, 0, 0);
    EXPECT_EQ(term().viewRowsBack(), 1);
}

}  // namespace
