// Copy mode through real SDL events: the copy cursor's moves, the mark, the copies and the ways out, the
// view following the cursor, nothing sent to the shell meanwhile, and the reverse video on the layer.
#include "config/config.h"
#include <gtest/gtest.h>

#include <vector>

#include "copy_paste_fixture.h"
#include "support/record_invariant.h"

namespace {
// The settings the tests of this file run with, stated by each one's set-up.
Config settings;

enum Button { mark = 0, leave = 1, enter = 2, word = 3, up = 11, down = 12, left = 13, right = 14 };

class CopyMode : public CopyPaste {
protected:
    void SetUp() override {
        CopyPaste::SetUp();
        // The cursor ends on row 2, column 0.
        output("alpha beta\r\ngamma /usr/bin/x\r\n");
    }
};

struct CopyCase {
    const char* name;
    std::vector<int> buttons;  // after fn+0
    std::string copied;
};

TEST_F(CopyMode, movesMarksAndCopies) {
    const CopyCase cases[] = {
        {"a word marked from its start", {up, up, mark, right, right, right, right, mark}, "alpha"},
        {"marked backwards", {up, up, right, right, right, right, mark, left, left, left, left, mark}, "alpha"},
        {"across a row break", {up, up, mark, down, right, right, mark}, "alpha beta\ngam"},
        {"the word under the cursor", {up, right, right, right, right, right, right, right, right, word}, "/usr/bin/x"},
        {"past the left edge it stays", {up, left, left, mark, right, mark}, "ga"},
        {"a blank word copies nothing", {right, word}, ""},
        {"left without copying", {up, up, mark, right, leave}, ""},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        clearClipboard(input.clipboard);
        pressWithFn(mark);
        ASSERT_TRUE(copyModeOn(input.copyMode));
        EXPECT_EQ(copyCursor(), (TextPoint{liveLine(2), 0}));
        for (int button : c.buttons) press(button);
        EXPECT_FALSE(copyModeOn(input.copyMode));
        EXPECT_EQ(input.clipboard.text, c.copied);
        EXPECT_EQ(shownQueue().text(), "");
    }
}

TEST_F(CopyMode, nothingReachesTheShellUntilItIsLeftAndTheCornerSaysCopy) {
    pressWithFn(mark);
    EXPECT_EQ(textInRow(0, cellGeometry().columns - 4, 4, settings.defaultBgColour, settings.defaultFgColour), "COPY");
    push(keyDownEvent('a', 'a'));
    push(keyDownEvent(SDLK_RETURN));
    processEvents(input, settings, testDisplay());
    press(enter);
    pressWithFn(enter);
    push(mouseEvent(true, SDL_BUTTON_MIDDLE, 10, 10));
    processEvents(input, settings, testDisplay());
    EXPECT_EQ(pasted(), "");
    press(leave);
    EXPECT_EQ(textInRow(0, cellGeometry().columns - 4, 4, settings.defaultFgColour, settings.defaultBgColour), "    ");
    press(enter);
    EXPECT_EQ(shownQueue().text(), "\r");
}

TEST_F(CopyMode, aHeldDirectionRepeatsAndMarkActsOnceWhenHeld) {
    pressWithFn(mark);
    push(buttonEvent(up, true));
    // The press; the repeat follows on the third tick and then every tick.
    processEvents(input, settings, testDisplay());
    for (int tick = 0; tick < 3; ++tick) processEvents(input, settings, testDisplay());
    EXPECT_EQ(copyCursor(), (TextPoint{liveLine(0), 0}));  // clamped at the top of a screen with no history
    push(buttonEvent(up, false));
    push(buttonEvent(mark, true));
    for (int tick = 0; tick < 6; ++tick) processEvents(input, settings, testDisplay());
    EXPECT_TRUE(copyModeOn(input.copyMode)) << "a held button 0 marked and copied";
    push(buttonEvent(mark, false));
    processEvents(input, settings, testDisplay());
}

TEST_F(CopyMode, theViewFollowsTheCursorIntoTheHistoryAndBack) {
    std::string lines;
    for (int i = 1; i <= 40; ++i) lines += "n" + std::to_string(i) + "\r\n";
    output(lines);
    const int screenRows = term().rows();
    ASSERT_GT(term().history.rowCount(), 10);
    pressWithFn(mark);
    const int cursorRow = term().cursorRow;
    for (int step = 0; step < cursorRow + 5; ++step) press(up);
    EXPECT_EQ(term().viewRowsBack(), 5);
    EXPECT_EQ(copyCursor().line, lineOfViewRow(term(), 0));
    press(word);
    // 40 lines and the prompt row: n40 is on the row above the cursor's.
    EXPECT_EQ(input.clipboard.text, "n" + std::to_string(40 - cursorRow + 1 - 5));
    pressWithFn(mark);  // the cursor's cell on the screen as the view shows it
    EXPECT_EQ(copyCursor().line, lineOfViewRow(term(), cursorRow));
    for (int step = 0; step < screenRows; ++step) press(down);
    EXPECT_EQ(term().viewRowsBack(), 0);
    press(leave);
}

// The copy cursor and the marked cells in the default colours swapped, drawn so afresh as well.
TEST_F(CopyMode, theMarkedCellsShowInReverseVideoAndTheModelDrawsThemAgain) {
    const int fg = settings.defaultFgColour;
    const int bg = settings.defaultBgColour;
    pressWithFn(mark);
    press(up);
    press(up);
    EXPECT_EQ(glyphInCell(0, 0, bg, fg), 'a');
    EXPECT_EQ(glyphInCell(0, 1, fg, bg), 'l');
    press(mark);
    for (int step = 0; step < 3; ++step) press(right);
    press(down);
    EXPECT_EQ(textInRow(0, 0, 10, bg, fg), "alpha beta");
    EXPECT_EQ(textInRow(1, 0, 4, bg, fg), "gamm");
    EXPECT_EQ(textInRow(1, 4, 3, fg, bg), "a /");
    EXPECT_EQ(firstCellUnlikeModel(testDisplay()), "");
    press(leave);
    EXPECT_EQ(textInRow(0, 0, 10, fg, bg), "alpha beta");
    EXPECT_EQ(textInRow(1, 0, 4, fg, bg), "gamm");
    EXPECT_EQ(firstCellUnlikeModel(testDisplay()), "");
}

TEST_F(CopyMode, aCopiedSelectionStaysUntilATypedKeyOrOutputChangingIt) {
    pressWithFn(mark);
    press(up);
    press(up);
    press(word);
    ASSERT_EQ(input.clipboard.text, "alpha");
    const int fg = settings.defaultFgColour;
    const int bg = settings.defaultBgColour;
    output("more\r\n");  // elsewhere: it stays
    EXPECT_EQ(textInRow(0, 0, 5, bg, fg), "alpha");
    output("\033[1;1HALPHA\033[4;1H");
    EXPECT_EQ(textInRow(0, 0, 5, fg, bg), "ALPHA");
    EXPECT_EQ(shownSelection(testDisplay()), nullptr);

    pressWithFn(mark);  // on row 3, below "more"
    press(up);
    press(word);
    EXPECT_EQ(input.clipboard.text, "more");
    EXPECT_EQ(textInRow(2, 0, 4, bg, fg), "more");
    push(keyDownEvent('x', 'x'));
    processEvents(input, settings, testDisplay());
    EXPECT_EQ(textInRow(2, 0, 4, fg, bg), "more");
    EXPECT_EQ(firstCellUnlikeModel(testDisplay()), "");
}

TEST_F(CopyMode, showingAnotherTerminalEndsTheSelection) {
    pressWithFn(mark);
    press(up);
    press(word);
    ASSERT_NE(shownSelection(testDisplay()), nullptr);
    Terminal other(term().geometry(), settings.defaultFgColour, settings.defaultBgColour, 0);
    Terminal& first = term();
    drawTerminal(testDisplay(), &other);
    EXPECT_EQ(shownSelection(testDisplay()), nullptr);
    drawTerminal(testDisplay(), &first);
}

// Without the key fn+0 presses the selected key as button 0 does (none here: nothing), fn+2 is Return.
class WithoutCopyPaste : public CopyPaste {
protected:
    std::string general() const override { return "scrollback=100\n"; }
};

TEST_F(WithoutCopyPaste, fnWithButton0Or2DoesWhatTheButtonDoes) {
    pressWithFn(mark);
    EXPECT_FALSE(copyModeOn(input.copyMode));
    pressWithFn(enter);
    press(right);
    EXPECT_EQ(shownQueue().text(), "\r");
    EXPECT_EQ(textInRow(0, cellGeometry().columns - 4, 4, settings.defaultFgColour, settings.defaultBgColour), "    ");
}

}  // namespace
