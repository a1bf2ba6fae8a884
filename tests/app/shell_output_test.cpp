// The choice of interpreter: without GENERAL emulation=linux the shell's output takes the basic one, byte
// for byte as before; with it the console emulation.
#include "app/session_switch.h"
#include "sessions/shell_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config.h"
#include "display/geometry.h"
#include "console/state.h"
#include "display/cursor_bar.h"
#include "display/damage.h"
#include "basic/output_interpreter.h"
#include "terminal/screen_ops.h"
#include "sessions/sessions.h"
#include "support/colours.h"
#include "support/console_cases.h"
#include "support/test_env.h"

namespace {
// The settings the tests of this file run with, stated by each one's set-up.
Config settings;

// Names no emulation, which selects the basic interpreter, and states the colours so that the
// pixel comparisons do not lean on the defaults.
const char* const basicConfig = "[GENERAL]\nvkeyboard=false\n[COLORS]\nbgcolor=0\nfgcolor=65535\n";

// Bytes the console emulation gives a meaning the basic interpreter does not.
const std::vector<std::string> consoleBytes = {
    "abc\033[1;2H\033[2K", "abc\033[1;2H\033[1K", "\016x\017y", "\033[6n\033[5n\033[c\033Z", "\033[?25l",
    "\033(0lqk", "\xe2\x94\x80\xc3\xa9", "\033[1;53Hxy", "\033[3;10r\033[10;1H\n", "\033[1;4;38;5;1mx",
    "\033[X\033[M\033M", "\033c", "\033#8", "\033]0;title\007z",
};

// Everything two runs are compared by: the terminal's state, the replies queued for the shell and
// each pixel of the text area.
struct Outcome {
    int cursor, fg, bg;
    bool reverse, escape, barEnabled;
    std::string queued;
    std::vector<uint16_t> layer;
    bool operator==(const Outcome& o) const {
        return cursor == o.cursor && fg == o.fg && bg == o.bg && reverse == o.reverse && escape == o.escape &&
               barEnabled == o.barEnabled && queued == o.queued && layer == o.layer;
    }
};

// Sets the terminal up afresh and empties the queue before each run, so two calls start alike and
// differ only by the function passed in. The display is flushed before the pixels are read, so
// that pending drawing is included.
Outcome outcomeOf(void (*interpret)(const unsigned char*, std::size_t), const std::string& bytes) {
    settings = setUpTerminal(basicConfig);
    shownQueue().clear();
    interpret(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    flushDisplay(testDisplay());
    // Filled by position, so the order must match the fields of Outcome. shownBasic() needs a
    // session that runs the basic interpreter, which basicConfig provides.
    Outcome o{term().cursorPos(), term().fgColour, term().bgColour, term().reverseVideo, shownBasic().inEscape, term().cursorVisible, shownQueue().text(), {}};
    for (int y = 0; y < cellGeometry().textAreaHeight; ++y)
        for (int x = 0; x < 320; ++x) o.layer.push_back(layerPixel(x, y));
    return o;
}

// The reference goes straight to the basic interpreter, while chosen below takes the path that
// makes the choice. Both have the signature outcomeOf expects.
void basic(const unsigned char* bytes, std::size_t length) { shownBasic().interpret(term(), bytes, length); }
void chosen(const unsigned char* bytes, std::size_t length) { interpretShellOutput(sessions().shown(), bytes, length); }

TEST(WithoutTheKey, EveryChunkTakesTheBasicInterpreter) {
    for (const std::string& bytes : consoleBytes)
        EXPECT_TRUE(outcomeOf(chosen, bytes) == outcomeOf(basic, bytes)) << bytes;
}

TEST(WithoutTheKey, EraseLineTwoStillDoesNothing) {
    settings = setUpTerminal(basicConfig);
    EXPECT_FALSE(settings.consoleEmulation);
    interpretShellOutput(sessions().shown(), "abc\033[1;2H\033[2K", 12);
    EXPECT_EQ(textInRow(0, 0, 3, white, black), "abc");
}

TEST(WithoutTheKey, ShiftOutIsDrawnAndNoReportIsQueued) {
    settings = setUpTerminal(basicConfig);
    shownQueue().clear();
    const std::string bytes = "\016\033[6n";
    interpretShellOutput(sessions().shown(), bytes.data(), bytes.size());
    // \016 is octal for 14: the basic interpreter draws the control byte as glyph 14.
    EXPECT_EQ(glyphInCell(0, 0, white, black), 14);
    EXPECT_EQ(shownQueue().text(), "");
}

TEST(WithTheKey, TheConsoleInterpretsTheChunk) {
    settings = setUpTerminal(consoleConfig);
    EXPECT_TRUE(settings.consoleEmulation);
    shownQueue().clear();
    const std::string bytes = "abc\033[1;2H\033[2K\033[6n";
    interpretShellOutput(sessions().shown(), bytes.data(), bytes.size());
    EXPECT_EQ(textInRow(0, 0, 3, white, black), "   ");
    // The cursor was moved to row 1, column 2, and erasing the line does not move it, so the
    // report names that place.
    EXPECT_EQ(shownQueue().text(), "\033[1;2R");
}

TEST(WithTheKey, TheBasicInterpretersStateStaysUntouched) {
    settings = setUpTerminal(consoleConfig);
    // An octal escape ends after three digits, so \0337 is ESC followed by 7. The last sequence
    // has no final letter, which leaves the parser in the middle of it when the chunk ends.
    const std::string bytes = "\033[7m\0337\033[5;5H\033[31";
    interpretShellOutput(sessions().shown(), bytes.data(), bytes.size());
    EXPECT_FALSE(term().reverseVideo);
    // Stronger than its state left as at start: the console's session has no basic interpreter at all.
    EXPECT_EQ(dynamic_cast<BasicInterpreter*>(sessions().shown().interpreter.get()), nullptr);
    // The reverse attribute did take effect, but in the console's own state, which shows that the
    // bytes were interpreted and not dropped.
    EXPECT_TRUE(shownConsole().state.rendition.reverse);
}

}  // namespace
