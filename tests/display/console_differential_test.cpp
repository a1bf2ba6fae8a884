// The console emulation against an independent emulator: byte streams recorded from real full-screen
// programs (scripts/record-console-streams) replayed through both, in the 512-byte chunks the main loop
// reads, and after every chunk every cell compared pixel for pixel with what libvterm shows there.
//
// The oracle is libvterm 0.1.4 (oracle/vterm_oracle.h). Where it and the Linux console part on a sequence
// the streams hold, oracle/console_adapter.h feeds it what makes it show the console's result, one named
// case each; a stream holding any other known difference fails before it is compared. Known differences
// that need nothing here, as no cell shows them: the replies (libvterm answers DA with "ESC [ ? 1 ; 2 c",
// the console "ESC [ ? 6 c"), the cursor shapes "CSI ? n c" (both ignore them), DECSCUSR, the mouse modes.
// Known differences on which the emulation follows libvterm rather than the console, by its own rules:
// - in UTF-8 mode the console ignores ESC ( 0, ESC ) 0 and SO; the emulation draws DEC graphics as libvterm;
// - bold is drawn one pixel bolder (the console brightens the colour) and underline as a line on the cell's
//   last pixel row (a colour console shows a colour), which is what the comparison draws for libvterm's
//   bold and underline attributes;
// - SGR 21 is double underline in both libvterm and the console since Linux 4.17, drawn as one line.
// libvterm does not report dim (SGR 2) or hidden (SGR 8) in its cells; blink it reports, and it is not
// drawn, as the emulation draws no blink.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/settings.h"
#include "display/damage.h"
#include "display/output_interpreter.h"
#include "display/screen_ops.h"
#include "oracle/console_adapter.h"
#include "oracle/expected_cell.h"
#include "oracle/vterm_oracle.h"
#include "support/test_env.h"

namespace {

constexpr std::size_t chunkSize = 512;  // what the main loop reads at most in one go
constexpr int shownDifferences = 12;

// One file per program in tests/display/console_streams/, recorded at 20 x 53 with TERM=linux.
const char* const streams[] = {"vim",          "nano", "htop", "busybox-top", "busybox-vi",
                               "busybox-less", "less", "man",  "dialog",      "ls-color"};

struct Colours {
    const char* name;
    int foreground;
    int background;
};

// The configured defaults, which resets and default-colour cells return to.
const Colours colourSchemes[] = {{"WhiteOnBlack", 0xFFFF, 0x0000}, {"YellowOnBlue", 0xFFE0, 0x001F}};

std::string readStream(const std::string& name) {
    std::ifstream file(std::string(ZARNAK_SOURCE_DIR) + "/tests/display/console_streams/" + name + ".bin",
                       std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

void feedEmulation(const unsigned char* bytes, std::size_t length) { interpretOutput(bytes, length); }

std::string escaped(const std::string& bytes) {
    std::string text;
    for (unsigned char byte : bytes) {
        char piece[8];
        if (byte == 0x1B) text += "\\e";
        else if (byte == '\r') text += "\\r";
        else if (byte == '\n') text += "\\n";
        else if (byte < 0x20 || byte >= 0x7F) std::snprintf(piece, sizeof piece, "\\x%02X", byte), text += piece;
        else text += static_cast<char>(byte);
    }
    return text;
}

struct Difference {
    int row, column;
    CellLook ours, wanted;
    OracleCell oracleCell;
};

// Both screens side by side as text, then the first differing cells with their colours.
std::string report(const VtermOracle& oracle, const std::vector<Difference>& differences, const Colours& scheme) {
    std::ostringstream out;
    out << "ours (read back from the text layer)";
    out << std::string(columns + 4 - 36, ' ') << "libvterm\n";
    for (int row = 0; row < rows; ++row) {
        std::string mine, theirs;
        for (int column = 0; column < columns; ++column) {
            mine += dumpCharacter(readLayerCell(row, column).glyph);
            theirs += dumpCharacter(expectedLook(oracle, row, column, scheme.foreground, scheme.background).glyph);
        }
        char marker = ' ';
        for (const Difference& difference : differences) marker = difference.row == row ? '*' : marker;
        out << '|' << mine << "| |" << theirs << "| " << marker << '\n';
    }
    out << differences.size() << " cells differ; the first:\n";
    for (std::size_t k = 0; k < differences.size() && k < shownDifferences; ++k) {
        const Difference& d = differences[k];
        char codePoint[16];
        std::snprintf(codePoint, sizeof codePoint, "U+%04X", d.oracleCell.codePoint);
        out << "  row " << d.row << ", column " << d.column << ": ours " << describe(d.ours) << "; libvterm "
            << codePoint << (d.oracleCell.reverse ? " reverse" : "") << (d.oracleCell.blink ? " blink" : "")
            << ", wants " << describe(d.wanted) << '\n';
    }
    return out.str();
}

std::string compareScreens(const VtermOracle& oracle, const Colours& scheme) {
    std::vector<Difference> differences;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const CellLook wanted = expectedLook(oracle, row, column, scheme.foreground, scheme.background);
            if (!layerCellShows(row, column, wanted))
                differences.push_back({row, column, readLayerCell(row, column), wanted, oracle.cell(row, column)});
        }
    std::string failure;
    if (!differences.empty()) failure = report(oracle, differences, scheme);
    // The cursor bar shows where the next glyph goes, so its place is compared whenever it is shown.
    const int ourRow = cursorPos / columns, ourColumn = cursorPos % columns;
    if (oracle.cursorVisible() && (ourRow != oracle.cursorRow() || ourColumn != oracle.cursorColumn()))
        failure += "cursor: ours at row " + std::to_string(ourRow) + ", column " + std::to_string(ourColumn) +
                   "; libvterm at row " + std::to_string(oracle.cursorRow()) + ", column " +
                   std::to_string(oracle.cursorColumn()) + "\n";
    return failure;
}

using Param = std::tuple<const char*, Colours>;

class ConsoleDifferential : public testing::TestWithParam<Param> {};

TEST_P(ConsoleDifferential, EveryCellMatchesLibvtermAfterEveryChunk) {
    const std::string name = std::get<0>(GetParam());
    const Colours scheme = std::get<1>(GetParam());
    const std::string stream = readStream(name);
    ASSERT_FALSE(stream.empty()) << name << ".bin is missing; scripts/record-console-streams records it";
    const auto* bytes = reinterpret_cast<const unsigned char*>(stream.data());

    ConsoleAdapter scan;
    scan.adapt(bytes, stream.size());
    std::string unadapted;
    for (const std::string& line : scan.unadapted()) unadapted += "  " + line + "\n";
    ASSERT_TRUE(unadapted.empty()) << name << " holds sequences libvterm shows unlike the console:\n" << unadapted;

    setUpTerminal("[GENERAL]\nemulation=linux\n[COLORS]\nfgcolor=" + std::to_string(scheme.foreground) +
                  "\nbgcolor=" + std::to_string(scheme.background) + "\n");
    ASSERT_EQ(rows, 20);
    ASSERT_EQ(columns, 53);
    VtermOracle oracle(rows, columns);
    ConsoleAdapter adapter;
    for (std::size_t offset = 0; offset < stream.size(); offset += chunkSize) {
        const std::size_t length = std::min(chunkSize, stream.size() - offset);
        feedEmulation(bytes + offset, length);
        oracle.feed(adapter.adapt(bytes + offset, length));
        flushDisplay();
        const std::string failure = compareScreens(oracle, scheme);
        ASSERT_TRUE(failure.empty()) << name << " after byte " << offset + length << " of " << stream.size()
                                     << ":\n"
                                     << failure << "the chunk: " << escaped(stream.substr(offset, length));
    }
}

std::string paramName(const testing::TestParamInfo<Param>& info) {
    std::string name = std::get<0>(info.param);
    std::replace(name.begin(), name.end(), '-', '_');
    return name + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(RecordedPrograms, ConsoleDifferential,
                         testing::Combine(testing::ValuesIn(streams), testing::ValuesIn(colourSchemes)), paramName);

}  // namespace
