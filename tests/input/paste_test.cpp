// Selecting by touch with the readings a tick takes, pasting by each of its ways, and the mouse wheel.
#include "config/config.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "copy_paste_fixture.h"
#include "input/history_keys.h"
#include "support/record_invariant.h"

namespace {

class Touch : public CopyPaste {
protected:
    void SetUp() override {
        CopyPaste::SetUp();
        output("ls\r\nnotes report-2026.txt (old)\r\nsecond row here\r\n");
    }
    // A reading at a cell of the text, at a time in milliseconds.
    bool readingAt(int row, int column, long long millis) {
        return followTouchSelection(input, true, xOf(column), yOf(row), millis * 1000, testDisplay());
    }
    void lift() { followTouchSelection(input, false, 0, 0, 0, testDisplay()); }
};

struct Reading {
    int row;
    int column;
    long long millis;
};

struct TouchCase {
    const char* name;
    std::vector<Reading> readings;  // then the finger lifts
    std::string copied;
};

TEST_F(Touch, aLongPressSelectsTheWordMovingExtendsItAndLiftingCopies) {
    const TouchCase cases[] = {
        {"a word held half a second", {{1, 10, 0}, {1, 10, 300}, {1, 10, 500}}, "report-2026.txt"},
        {"too short", {{1, 10, 0}, {1, 10, 400}}, ""},
        {"moved before half a second", {{1, 10, 0}, {1, 11, 200}, {1, 11, 900}}, ""},
        {"on a blank", {{1, 5, 0}, {1, 5, 600}, {1, 9, 700}}, ""},
        {"on a bracket", {{1, 22, 0}, {1, 22, 600}}, ""},
        {"extended across two rows", {{1, 1, 0}, {1, 1, 600}, {1, 20, 700}, {2, 5, 800}}, "notes report-2026.txt (old)\nsecond"},
        {"extended backwards from the word's end", {{2, 8, 0}, {2, 8, 600}, {1, 23, 700}}, "old)\nsecond row"},
        {"back onto the word", {{2, 1, 0}, {2, 1, 600}, {2, 12, 700}, {2, 3, 800}}, "second"},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        clearClipboard(input.clipboard);
        hideSelection(testDisplay());
        for (const Reading& reading : c.readings) readingAt(reading.row, reading.column, reading.millis);
        lift();
        EXPECT_EQ(input.clipboard.text, c.copied);
        EXPECT_EQ(shownQueue().text(), "");
    }
}

TEST_F(Touch, whileSelectingTheReadingSaysSoAndTheWordShowsReversed) {
    EXPECT_FALSE(readingAt(1, 10, 0));
    EXPECT_FALSE(readingAt(1, 10, 499));
    EXPECT_TRUE(readingAt(1, 10, 500));
    EXPECT_EQ(textInRow(1, 6, 15, settings.defaultBgColour, settings.defaultFgColour), "report-2026.txt");
    EXPECT_EQ(textInRow(1, 0, 6, settings.defaultFgColour, settings.defaultBgColour), "notes ");
    EXPECT_EQ(firstCellUnlikeModel(testDisplay()), "");
    EXPECT_TRUE(readingAt(2, 2, 600));
    EXPECT_EQ(textInRow(2, 0, 3, settings.defaultBgColour, settings.defaultFgColour), "sec");
    EXPECT_EQ(firstCellUnlikeModel(testDisplay()), "");
    lift();
    EXPECT_EQ(textInRow(2, 0, 3, settings.defaultBgColour, settings.defaultFgColour), "sec") << "it shows after the lift";
}

TEST_F(Touch, belowTheTextTheViewMovesForwardARowAReadingAndTheSelectionFollows) {
    std::string lines;
    for (int i = 1; i <= 30; ++i) lines += "w" + std::to_string(i) + "\r\n";
    output(lines);
    term().moveViewBack(4);
    const int bottom = term().rows() - 1;
    const std::string top = textInRow(0, 0, 3, settings.defaultFgColour, settings.defaultBgColour);
    readingAt(0, 0, 0);
    ASSERT_TRUE(readingAt(0, 0, 600));
    for (int reading = 0; reading < 2; ++reading)
        followTouchSelection(input, true, xOf(1), term().rows() * cellGeometry().charHeight + 5, 700 + reading,
                             testDisplay());
    EXPECT_EQ(term().viewRowsBack(), 2);
    const std::string last = textInRow(bottom, 0, 2, settings.defaultBgColour, settings.defaultFgColour);  // selected: reversed
    lift();
    // From the word on the top row then to column 1 of the row now at the bottom, two rows further on.
    const std::string copied = input.clipboard.text;
    EXPECT_EQ(copied.substr(0, copied.find('\n')), top.substr(0, top.find(' ')));
    EXPECT_EQ(copied.substr(copied.rfind('\n') + 1), last);
    EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'), bottom + 2);
}

TEST_F(Touch, aTapOnTheSelectionPastesItAndOneElsewhereDoesNothing) {
    readingAt(1, 10, 0);
    readingAt(1, 10, 600);
    lift();
    ASSERT_EQ(input.clipboard.text, "report-2026.txt");
    click(SDL_BUTTON_LEFT, xOf(2), yOf(2));
    EXPECT_EQ(pasted(), "");
    click(SDL_BUTTON_LEFT, xOf(15), yOf(1));
    EXPECT_EQ(pasted(), "report-2026.txt");
    EXPECT_NE(shownSelection(testDisplay()), nullptr) << "a paste is no typed key";
    // Pressed on it and let go on another cell: a drag, no tap.
    push(mouseEvent(true, SDL_BUTTON_LEFT, xOf(15), yOf(1)));
    push(mouseEvent(false, SDL_BUTTON_LEFT, xOf(15), yOf(4)));
    processEvents(input, settings, testDisplay());
    EXPECT_EQ(pasted(), "");
    // Held on it until a long press took the word again: no paste at the release.
    push(mouseEvent(true, SDL_BUTTON_LEFT, xOf(15), yOf(1)));
    processEvents(input, settings, testDisplay());
    readingAt(1, 15, 1000);
    readingAt(1, 15, 1600);
    push(mouseEvent(false, SDL_BUTTON_LEFT, xOf(15), yOf(1)));
    processEvents(input, settings, testDisplay());
    lift();
    EXPECT_EQ(pasted(), "");
}

// The press and release as events around a long press, as a desktop gives them: the release copies at
// once, before the next reading sees the lift, and the press held does not repeat into a tap.
TEST_F(Touch, theReleaseEventCopiesAtOnceAndAHeldPressTapsNothing) {
    push(mouseEvent(true, SDL_BUTTON_LEFT, xOf(10), yOf(1)));
    processEvents(input, settings, testDisplay());
    readingAt(1, 10, 0);
    readingAt(1, 10, 600);
    for (int tick = 0; tick < 5; ++tick) processEvents(input, settings, testDisplay());
    push(mouseEvent(false, SDL_BUTTON_LEFT, xOf(10), yOf(1)));
    processEvents(input, settings, testDisplay());
    EXPECT_EQ(input.clipboard.text, "report-2026.txt");
    EXPECT_EQ(pasted(), "");
    lift();
    EXPECT_EQ(input.clipboard.text, "report-2026.txt");
}

// Each way to paste, after a copy of two rows: the bytes with each line feed as a carriage return, the
// view back on the live screen; a typed key ends the selection.
TEST_F(Touch, eachWayToPasteQueuesTheClipboardWithCarriageReturns) {
    // Rows in the history, so that a view moved back has somewhere to return from; then the same rows
    // on a cleared screen.
    output(std::string(30, '\n') + "\033[H\033[2J" + "ls\r\nnotes report-2026.txt (old)\r\nsecond row here\r\n");
    ASSERT_GT(term().history.rowsEver(), 0);
    readingAt(1, 6, 0);
    readingAt(1, 6, 600);
    readingAt(2, 5, 700);
    lift();
    ASSERT_EQ(input.clipboard.text, "report-2026.txt (old)\nsecond");
    struct Way {
        const char* name;
        std::function<void()> paste;
    };
    const Way ways[] = {
        {"fn+2", [this] { pressWithFn(2); }},
        {"Shift+Ctrl+V", [this] {
             SDL_Event v = keyDownEvent('v', 0x16);
             v.key.keysym.mod = static_cast<SDLMod>(KMOD_LSHIFT | KMOD_LCTRL);
             push(v);
             processEvents(input, settings, testDisplay());
         }},
        {"the middle button", [this] { click(SDL_BUTTON_MIDDLE, 5, 5); }},
        // The view is a row back, so the selection's row shows a row lower.
        {"a tap on the selection", [this] { click(SDL_BUTTON_LEFT, xOf(8), yOf(2)); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        output("x\r\n");  // elsewhere: the selection stays
        term().moveViewBack(1);
        ASSERT_EQ(term().viewRowsBack(), 1);
        way.paste();
        EXPECT_EQ(shownQueue().text(), "") << "the paste waits for the main loop";
        EXPECT_EQ(pasted(), "report-2026.txt (old)\rsecond");
        EXPECT_EQ(term().viewRowsBack(), 0);
        EXPECT_EQ(pasted(), "") << "asked once, pasted once";
    }
    push(keyDownEvent('q', 'q'));
    processEvents(input, settings, testDisplay());
    EXPECT_EQ(shownSelection(testDisplay()), nullptr);
}

SDL_Event shiftCtrlC() {
    SDL_Event c = keyDownEvent('c', 0x03);
    c.key.keysym.mod = static_cast<SDLMod>(KMOD_LSHIFT | KMOD_LCTRL);
    return c;
}

// Shift+Ctrl+C copies what is selected, as other terminals' copy key does; it never sends ^C.
TEST_F(Touch, shiftCtrlCCopiesTheSelectionShownAndWithoutOneNothing) {
    push(shiftCtrlC());
    processEvents(input, settings, testDisplay());
    EXPECT_EQ(input.clipboard.text, "");
    EXPECT_EQ(shownQueue().text(), "") << "no selection: nothing, not even ^C";
    readingAt(2, 1, 0);
    readingAt(2, 1, 600);
    lift();
    ASSERT_EQ(input.clipboard.text, "second");
    clearClipboard(input.clipboard);
    push(shiftCtrlC());
    processEvents(input, settings, testDisplay());
    EXPECT_EQ(input.clipboard.text, "second");
    EXPECT_EQ(shownQueue().text(), "");
    ASSERT_NE(shownSelection(testDisplay()), nullptr) << "the copy keeps the selection shown";
    EXPECT_EQ(shownSelection(testDisplay())->extent.column, 5);
}

TEST_F(Touch, anEmptyClipboardPastesNothing) {
    pressWithFn(2);
    click(SDL_BUTTON_MIDDLE, 5, 5);
    EXPECT_EQ(pasted(), "");
}

// Without the key: Shift+Ctrl+V types Ctrl-V, a long press and the middle button do nothing.
class TouchWithoutCopyPaste : public CopyPaste {
protected:
    std::string general() const override { return "scrollback=100\n"; }
};

TEST_F(TouchWithoutCopyPaste, thePasteWaysDoWhatTheyDidBefore) {
    settings.usbKeyboardAuto = true;
    SDL_Event v = keyDownEvent('v', 0x16);
    v.key.keysym.mod = static_cast<SDLMod>(KMOD_LSHIFT | KMOD_LCTRL);
    push(v);
    click(SDL_BUTTON_MIDDLE, 5, 5);
    processEvents(input, settings, testDisplay());
    EXPECT_EQ(pasted(), "\x16");
}

TEST_F(TouchWithoutCopyPaste, shiftCtrlCStillSendsCtrlC) {
    settings.usbKeyboardAuto = true;
    push(shiftCtrlC());
    processEvents(input, settings, testDisplay());
    EXPECT_EQ(shownQueue().text(), "\x03");
}

// The wheel: three rows a notch with a history, with or without copypaste; nothing without a history.
struct WheelCase {
    const char* general;
    std::vector<int> notches;
    int rowsBack;
};

class Wheel : public CopyPaste, public testing::WithParamInterface<WheelCase> {
protected:
    std::string general() const override { return GetParam().general; }
};

TEST_P(Wheel, movesTheHistoryViewThreeRowsANotch) {
    std::string lines;
    for (int i = 1; i <= 60; ++i) lines += std::to_string(i) + "\r\n";
    output(lines);
    for (int notch : GetParam().notches) click(notch, 10, 10);
    EXPECT_EQ(term().viewRowsBack(), GetParam().rowsBack);
    EXPECT_EQ(shownQueue().text(), "");
}

INSTANTIATE_TEST_SUITE_P(Notches, Wheel,
                         testing::Values(WheelCase{"copypaste=true\nscrollback=100\n", {4, 4, 4, 5}, 6},
                                         WheelCase{"scrollback=100\n", {4}, 3},
                                         WheelCase{"scrollback=100\n", {4, 5, 5}, 0},
                                         WheelCase{"copypaste=true\n", {4, 4}, 0}));

}  // namespace
