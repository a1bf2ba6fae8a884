// The console emulation's byte-feeding tables: a fresh console, bytes in, checks out.
#include "support/console_cases.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "display/geometry.h"
#include "sessions/shell_output.h"
#include "console/state.h"
#include "display/cursor_bar.h"
#include "display/damage.h"
#include "terminal/screen_ops.h"
#include "sessions/sessions.h"
#include "support/screen_feed.h"
#include "support/test_env.h"

// Checks the console emulation at two levels. expectConsoleCase sets up the program's shown
// terminal anew, feeds it and compares the cursor, the drawn pixels and the queued reply.
// expectSameWhenSplit uses ScreenFeed objects instead, one per way of cutting the bytes, and
// compares the whole model, so it leaves the shown terminal alone.
const char* const consoleConfig =
    "[GENERAL]\nvkeyboard=false\nemulation=linux\n[COLORS]\nbgcolor=0\nfgcolor=65535\n";

namespace {

void startConsole(const char* config) {
    setUpTerminal(config);
    // Without this, the reply compared later could include bytes queued before the case's own.
    shownQueue().clear();
}

// Everything a chunk of output can leave behind, at the model's level.
struct Outcome {
    std::vector<unsigned long long> model;
    bool pendingWrap;
    std::string reply;
    bool operator==(const Outcome& o) const {
        return model == o.model && pendingWrap == o.pendingWrap && reply == o.reply;
    }
};

Outcome outcomeOf(const std::vector<std::string>& pieces) {
    ScreenFeed screen(ScreenFeed::Reader::console);
    std::string reply;
    for (const std::string& piece : pieces) {
        screen.feed(piece);
        // Replies are joined across pieces, so one that is complete after an early piece still
        // compares equal to the whole run.
        reply += screen.takeReplies();
    }
    // The pending wrap is added separately because snapshot reads only the Terminal, while this
    // flag lives in the interpreter's state.
    return Outcome{screen.snapshot(), screen.console().state.pendingWrap, reply};
}

}  // namespace

void feedConsole(const std::string& bytes) {
    interpretShellOutput(sessions().shown(), bytes.data(), bytes.size());
}

void expectConsoleCase(const ConsoleCase& c, const char* config) {
    startConsole(config);
    feedConsole(c.bytes);
    // The position counts cells row by row: with 53 columns, 111 is row 2, column 5.
    EXPECT_EQ(term().cursorPos() / cellGeometry().columns, c.row) << "cursor row";
    EXPECT_EQ(term().cursorPos() % cellGeometry().columns, c.column) << "cursor column";
    for (const ConsoleCell& cell : c.cells) {
        // styledGlyphInCell searches codes 0 to 255 only, so a higher code point is checked
        // directly against its own glyph.
        if (cell.code > 0xFF)
            EXPECT_TRUE(cellShowsCodePoint(cell.row, cell.column, static_cast<char32_t>(cell.code), cell.fg, cell.bg,
                                           cell.bold, cell.underline))
                << "cell " << cell.row << "," << cell.column << " shows U+" << std::hex << cell.code;
        else
            EXPECT_EQ(styledGlyphInCell(cell.row, cell.column, cell.fg, cell.bg, cell.bold, cell.underline),
                      cell.code)
                << "cell " << cell.row << "," << cell.column;
    }
    EXPECT_EQ(shownQueue().text(), c.reply);
}

void expectSameWhenSplit(const std::string& bytes) {
    const Outcome whole = outcomeOf({bytes});
    // Both pieces are non-empty: four bytes give the splits 1+3, 2+2 and 3+1, each on a new
    // screen.
    for (std::size_t split = 1; split < bytes.size(); ++split)
        EXPECT_TRUE(outcomeOf({bytes.substr(0, split), bytes.substr(split)}) == whole) << "split after byte " << split;
    std::vector<std::string> bytewise;
    for (char b : bytes) bytewise.push_back(std::string(1, b));
    EXPECT_TRUE(outcomeOf(bytewise) == whole) << "one byte at a time";
}

std::string markRows(int count) {
    std::string bytes;
    // Escape positions count from 1, so r = 0 sends row 1 and the letter A.
    for (int r = 0; r < count; ++r)
        bytes += "\033[" + std::to_string(r + 1) + ";1H" + static_cast<char>('A' + r);
    return bytes + "\033[H";
}
