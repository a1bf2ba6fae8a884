// Suggestions through SDL's queue: keys typed make the word, fn+3 (Right Ctrl+Space) types the rest of
// the marked candidate, fn+7 marks the next, a touch on one types that one; without GENERAL suggest
// the same presses do what they always did.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "copy_paste_fixture.h"
#include "input/suggestions.h"

namespace {

// A PATH of one folder of the test's own, with one program.
std::string testPath() {
    static const std::string path = [] {
        const std::string program = writeTempFile("#!/bin/sh\n", "zeroes");
        chmod(program.c_str(), 0755);
        return program.substr(0, program.rfind('/'));
    }();
    return path;
}

class SuggestionsThroughEvents : public CopyPaste {
protected:
    std::string general() const override {
        return "scrollback=100\nsuggest=true\n[ENVIRONMENT]\nPATH=" + testPath() + "\n";
    }
    void SetUp() override {
        CopyPaste::SetUp();
        input.suggestions = Suggestions{};
        shownQueue().clear();
        sessions().shown().typedWord.end();
        output("zebrafish-42 zebra zeta\r\n");
    }
    void TearDown() override {
        showSuggestions(testDisplay(), {}, 0);
        CopyPaste::TearDown();
    }
    // Each character's key down and up, taken at one tick, then the suggestions brought up to date as
    // the main loop does after the events.
    void typeKeys(const std::string& text) {
        for (const char ch : text) {
            push(keyDownEvent(ch, static_cast<uint16_t>(ch)));
            push(keyUpEvent(ch));
        }
        processEvents(input, settings, testDisplay());
        refresh();
    }
    void refresh() {
        refreshSuggestions(input, settings, testDisplay());
        drawTerminalChanges(testDisplay());
    }
    void rightCtrlWith(int sym, uint16_t unicode) {
        push(keyDownEvent(SDLK_RCTRL));
        push(keyDownEvent(sym, unicode));
        push(keyUpEvent(sym));
        push(keyUpEvent(SDLK_RCTRL));
        processEvents(input, settings, testDisplay());
        refresh();
    }
    const std::string& word() { return sessions().shown().typedWord.text(); }
};

TEST_F(SuggestionsThroughEvents, fnThreeTypesTheRestOfTheMarkedCandidateAndEndsTheWord) {
    typeKeys("echo ze");
    EXPECT_EQ(word(), "ze");
    EXPECT_EQ(input.suggestions.candidates, (std::vector<std::string>{"zebrafish-42", "zebra", "zeta", "zeroes"}));
    EXPECT_EQ(shownSuggestionCount(testDisplay()), 4);
    pressWithFn(3);
    refresh();
    EXPECT_EQ(shownQueue().text(), "echo zebrafish-42");
    EXPECT_EQ(word(), "");
    EXPECT_EQ(shownSuggestionCount(testDisplay()), 0);
    // With no candidate shown fn+3 is Space again.
    pressWithFn(3);
    EXPECT_EQ(shownQueue().text(), "echo zebrafish-42 ");
}

TEST_F(SuggestionsThroughEvents, fnSevenMarksTheNextRoundToTheFirst) {
    typeKeys("ze");
    pressWithFn(7);
    EXPECT_EQ(input.suggestions.marked, 1);
    EXPECT_EQ(testDisplay().renderer.suggestions.marked, 1);
    pressWithFn(7);
    pressWithFn(7);
    EXPECT_EQ(input.suggestions.marked, 3);
    pressWithFn(7);
    EXPECT_EQ(input.suggestions.marked, 0);
    pressWithFn(7);
    rightCtrlWith(SDLK_SPACE, ' ');
    EXPECT_EQ(shownQueue().text(), "zebra");
    EXPECT_EQ(word(), "");
}

TEST_F(SuggestionsThroughEvents, backspaceAndABlankChangeTheCandidates) {
    typeKeys("zeb");
    EXPECT_EQ(input.suggestions.candidates, (std::vector<std::string>{"zebrafish-42", "zebra"}));
    push(keyDownEvent(SDLK_BACKSPACE));
    push(keyUpEvent(SDLK_BACKSPACE));
    processEvents(input, settings, testDisplay());
    refresh();
    EXPECT_EQ(word(), "ze");
    EXPECT_EQ(input.suggestions.candidates.size(), 4u);
    typeKeys(" ");
    EXPECT_EQ(word(), "");
    EXPECT_EQ(shownSuggestionCount(testDisplay()), 0);
    pressWithFn(3);
    EXPECT_EQ(shownQueue().text(), "zeb\177  ");
}

TEST_F(SuggestionsThroughEvents, aTouchOnACandidateTypesTheRestOfThatOne) {
    typeKeys("ze");
    const int stripRow = term().rows() - 1;
    click(SDL_BUTTON_LEFT, xOf(14), yOf(stripRow));  // on "zebra"
    EXPECT_EQ(shownQueue().text(), "zebra");
    refresh();
    // Off the candidates a touch is what it was.
    typeKeys(" ze");
    click(SDL_BUTTON_LEFT, xOf(12), yOf(stripRow));
    click(SDL_BUTTON_LEFT, xOf(14), yOf(stripRow - 1));
    EXPECT_EQ(shownQueue().text(), "zebra ze");
}

TEST_F(SuggestionsThroughEvents, anEndedWordTakesTheStripAway) {
    typeKeys("zet");
    EXPECT_EQ(input.suggestions.candidates, std::vector<std::string>{"zeta"});
    sessions().shown().typedWord.end();  // as a paste ends it
    refresh();
    EXPECT_EQ(shownSuggestionCount(testDisplay()), 0);
    EXPECT_TRUE(input.suggestions.candidates.empty());
}

class WithoutSuggest : public SuggestionsThroughEvents {
protected:
    std::string general() const override { return "scrollback=100\n[ENVIRONMENT]\nPATH=" + testPath() + "\n"; }
};

TEST_F(WithoutSuggest, fnThreeIsSpaceFnSevenTheLiveScreenAndNoWordIsKept) {
    typeKeys("ze");
    EXPECT_EQ(word(), "");
    EXPECT_EQ(shownSuggestionCount(testDisplay()), 0);
    pressWithFn(3);
    rightCtrlWith(SDLK_SPACE, ' ');
    term().moveViewBack(1);
    pressWithFn(7);
    EXPECT_EQ(term().viewRowsBack(), 0);
    EXPECT_EQ(shownQueue().text(), "ze  ");
}

}  // namespace
