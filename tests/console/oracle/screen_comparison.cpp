// Cell by cell and the cursor: the emulation's screen against the oracle's, and a report of the difference.
#include "screen_comparison.h"
#include "support/test_env.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

#include "config/config.h"
#include "display/geometry.h"
#include "display/cursor_bar.h"
#include "terminal/screen_ops.h"
#include "expected_cell.h"

namespace {

constexpr int shownDifferences = 12;

struct Difference {
    int row, column;
    CellLook ours, wanted;
    OracleCell oracleCell;
};

// Both screens side by side as text, then the first differing cells with their colours.
std::string report(const VtermOracle& oracle, const std::vector<Difference>& differences, const Colours& scheme) {
    std::ostringstream out;
    const std::string heading = "ours (read back from the text layer)";
    out << heading << std::string(std::max<int>(cellGeometry().columns + 4 - static_cast<int>(heading.size()), 1), ' ')
        << "libvterm\n";
    for (int row = 0; row < cellGeometry().rows; ++row) {
        std::string mine, theirs;
        for (int column = 0; column < cellGeometry().columns; ++column) {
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

}  // namespace

std::string compareScreens(const VtermOracle& oracle, const Colours& scheme, CursorPlace place) {
    std::vector<Difference> differences;
    for (int row = 0; row < cellGeometry().rows; ++row)
        for (int column = 0; column < cellGeometry().columns; ++column) {
            const CellLook wanted = expectedLook(oracle, row, column, scheme.foreground, scheme.background);
            if (!layerCellShows(row, column, wanted))
                differences.push_back({row, column, readLayerCell(row, column), wanted, oracle.cell(row, column)});
        }
    std::string failure;
    if (!differences.empty()) failure = report(oracle, differences, scheme);
    // The cursor bar shows where the next glyph goes: whether it is shown, and then its place, count too.
    // (The console also hides it with the cursor shape "CSI ? 1 c", which libvterm ignores; the streams send
    // that only next to "CSI ? 25 l", as the linux terminfo entry's civis does.)
    if (term().cursorVisible != oracle.cursorVisible())
        failure += std::string("cursor: ours ") + (term().cursorVisible ? "shown" : "hidden") + ", libvterm's " +
                   (oracle.cursorVisible() ? "shown" : "hidden") + "\n";
    const int columns = cellGeometry().columns;
    const int ourRow = term().cursorPos() / columns, ourColumn = term().cursorPos() % columns;
    const bool placeCounts = place == CursorPlace::always || oracle.cursorVisible();
    if (placeCounts && (ourRow != oracle.cursorRow() || ourColumn != oracle.cursorColumn()))
        failure += "cursor: ours at row " + std::to_string(ourRow) + ", column " + std::to_string(ourColumn) +
                   "; libvterm at row " + std::to_string(oracle.cursorRow()) + ", column " +
                   std::to_string(oracle.cursorColumn()) + "\n";
    return failure;
}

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
