// A paste through the main loop ends the word being typed, and the strip goes with it.
#include <gtest/gtest.h>

#include <string>

#include "display/renderer.h"
#include "input/clipboard.h"
#include "sessions/shell_output.h"
#include "support/raw_pty_loop.h"

namespace {

// Runs the main loop on a raw pty with suggestions and pasting on. Shell output supplies a word,
// typing its first letters makes the next tick show it as a candidate, and a paste then empties
// the typed word and the strip while its text reaches the shell's side. Clean-up clears all three,
// as they outlive a test.
class SuggestionsOnPty : public RawPtyLoop {
protected:
    std::string configText() const override {
        return "[GENERAL]\ncopypaste=true\nvkeyboard=false\nemulation=linux\nsuggest=true\n[ENVIRONMENT]\nPATH=\n";
    }
    void TearDown() override {
        clearClipboard(deviceInput.clipboard);
        sessions().shown().typedWord.end();
        showSuggestions(testDisplay(), {}, 0);
        RawPtyLoop::TearDown();
    }
    void typedAndTicked(const std::string& word) {
        sessions().shown().typedWord.take(word.data(), word.size());
        // A zero time lies far enough back that the next pass finds its tick due.
        state.lastTick = timespec{};
        mainLoopPass(state);
    }
};

TEST_F(SuggestionsOnPty, aTickShowsTheCandidatesAndAPasteEndsTheWord) {
    const std::string words = "zebrafish-42\r\n";
    interpretShellOutput(sessions().shown(), reinterpret_cast<const unsigned char*>(words.data()), words.size());
    typedAndTicked("zeb");
    EXPECT_EQ(shownSuggestionCount(testDisplay()), 1);
    deviceInput.clipboard.text = "report-2026.txt";
    askToPaste(deviceInput.clipboard);
    state.lastTick = timespec{};
    mainLoopPass(state);
    EXPECT_EQ(sessions().shown().typedWord.text(), "");
    EXPECT_EQ(shownSuggestionCount(testDisplay()), 0);
    EXPECT_EQ(drainSlave(slave), "report-2026.txt");
}

}  // namespace
