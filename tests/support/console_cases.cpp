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
#include "support/test_env.h"

const char* const consoleConfig =
    "[GENERAL]\nvkeyboard=false\nemulation=linux\n[COLORS]\nbgcolor=0\nfgcolor=65535\n";

namespace {

void startConsole(const char* config) {
    setUpTerminal(config);
    shownQueue().clear();
}

// Everything a chunk of output can leave behind.
struct Outcome {
    int cursor, fg, bg;
    bool pendingWrap;
    std::string reply;
    std::vector<uint16_t> layer;
    bool operator==(const Outcome& o) const {
        return cursor == o.cursor && fg == o.fg && bg == o.bg && pendingWrap == o.pendingWrap &&
               reply == o.reply && layer == o.layer;
    }
};

Outcome outcome() {
    flushDisplay(term());
    Outcome o{term().cursorPos(), term().fgColor, term().bgColor, term().console.pendingWrap, shownQueue().text(), {}};
    for (int y = 0; y < textAreaHeight; ++y)
        for (int x = 0; x < 320; ++x) o.layer.push_back(layerPixel(x, y));
    return o;
}

}  // namespace

void feedConsole(const std::string& bytes) {
    interpretShellOutput(sessions().shown(), bytes.data(), bytes.size());
}

void expectConsoleCase(const ConsoleCase& c, const char* config) {
    startConsole(config);
    feedConsole(c.bytes);
    EXPECT_EQ(term().cursorPos() / columns, c.row) << "cursor row";
    EXPECT_EQ(term().cursorPos() % columns, c.column) << "cursor column";
    for (const ConsoleCell& cell : c.cells) {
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

void expectSameWhenSplit(const std::string& bytes, const char* config) {
    startConsole(config);
    feedConsole(bytes);
    const Outcome whole = outcome();
    for (std::size_t split = 1; split < bytes.size(); ++split) {
        startConsole(config);
        feedConsole(bytes.substr(0, split));
        feedConsole(bytes.substr(split));
        EXPECT_TRUE(outcome() == whole) << "split after byte " << split;
    }
    startConsole(config);
    for (char b : bytes) feedConsole(std::string(1, b));
    EXPECT_TRUE(outcome() == whole) << "one byte at a time";
}

std::string markRows(int count) {
    std::string bytes;
    for (int r = 0; r < count; ++r)
        bytes += "\033[" + std::to_string(r + 1) + ";1H" + static_cast<char>('A' + r);
    return bytes + "\033[H";
}
