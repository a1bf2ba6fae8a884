// The console's text: each printable byte through the active G set, or UTF-8 decoded, to the code points
// of cells (a wide character two, a combining mark none), written at the cursor with the console's pending
// wrap, auto margins and insert mode.
#include "console/text.h"

#include <algorithm>
#include <cstddef>

#include "console/actions.h"
#include "console/colours.h"
#include "console/cursor.h"
#include "console/glyphs.h"
#include "terminal/byte_runs.h"
#include "terminal/char_width.h"
#include "terminal/screen_ops.h"

namespace {

constexpr std::size_t batchSize = 256;  // code points mapped before they are drawn
constexpr std::size_t mostPerByte = 8;  // a byte may end up to four code points, each up to two cells

// In the mapped text, the two cells of a wide character.
constexpr char32_t wideLeft = 1u << 21;
constexpr char32_t wideRight = 1u << 22;

// Draws count cells along the cursor's row from its cell on; the cursor stops on the last column.
template <typename Code>
void drawAlongRow(ConsoleInterpreter& c, Terminal& t, const Code* codes, std::size_t count) {
    const int column = t.cursorColumn;
    const int drawn = static_cast<int>(count);
    putCells(t, t.cursorRow, column, codes, drawn, c.glyphPen);
    if constexpr (sizeof(Code) > 1) {
        Cell* cells = t.row(t.cursorRow) + column;
        for (int k = 0; k < drawn && column + k < t.columns(); ++k) {
            if (codes[k] & wideLeft) cells[k].half = static_cast<std::uint32_t>(CellHalf::wideLeft);
            if (codes[k] & wideRight) cells[k].half = static_cast<std::uint32_t>(CellHalf::wideRight);
        }
    }
    const int room = t.columns() - column;
    if (drawn < room) {
        t.cursorColumn += drawn;
    } else {
        t.cursorColumn += room - 1;
        c.state.pendingWrap = c.state.autoWrap;
    }
}

// The pending wrap taken: the row goes on in the next one.
void wrapToNextRow(ConsoleInterpreter& c, Terminal& t) {
    t.wrapped(t.cursorRow) = true;
    consoleCarriageReturn(c, t);
    consoleLineFeed(c, t);
}

// IRM: each cell first opens its place, shifting the rest of the row right.
template <typename Code>
void insertGlyphs(ConsoleInterpreter& c, Terminal& t, const Code* codes, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        if (c.state.pendingWrap) wrapToNextRow(c, t);
        insertCells(t, 1);
        drawAlongRow(c, t, codes + k, 1);
    }
}

// Cells drawn from the cursor on: a cell after the last column's first wraps to the next row (which may
// scroll the region); without auto margins each one lands on the last column instead. A wide character's
// two cells go as any two, as on the console: on the last column its left half shows there and its blank
// right half starts the next row (without auto margins the blank lands on the last column over it).
template <typename Code>
void putGlyphs(ConsoleInterpreter& c, Terminal& t, const Code* codes, std::size_t count) {
    if (c.state.insertMode) {
        insertGlyphs(c, t, codes, count);
        return;
    }
    while (count > 0) {
        if (c.state.pendingWrap) wrapToNextRow(c, t);
        const std::size_t room = static_cast<std::size_t>(t.columns() - t.cursorColumn);
        if (!c.state.autoWrap && count > room) {
            // The cells for the last column overwrite one another: only the final one shows.
            if (room > 1) drawAlongRow(c, t, codes, room - 1);
            drawAlongRow(c, t, codes + count - 1, 1);
            return;
        }
        const std::size_t drawn = std::min(count, room);
        drawAlongRow(c, t, codes, drawn);
        codes += drawn;
        count -= drawn;
    }
}

bool decodesUtf8(const ConsoleState& console) { return console.utf8 && console.fontMode == FontMode::charsets; }

// Printable ASCII shows itself: the fast path, straight from the bytes.
bool asciiIsItsOwnGlyph(const ConsoleState& console) {
    return !console.decoder.pending() &&
           (console.fontMode == FontMode::straight ||
            (console.fontMode == FontMode::charsets && console.sets[console.activeSet] == Charset::latin1));
}

// The code point of a byte that is not decoded as UTF-8, or of one below 0x80. G0 and G1 apply in UTF-8
// mode too (the console ignores them there), so line drawing through SO and SI always works.
char32_t codeOfByte(const ConsoleState& console, unsigned char byte) {
    switch (console.fontMode) {
        case FontMode::straight: return byte;
        case FontMode::straightHigh: return static_cast<unsigned char>(byte | 0x80);
        case FontMode::charsets: break;
    }
    if (byte < 0x80 && console.sets[console.activeSet] == Charset::decGraphics) return decGraphicsCode(byte);
    return byte;
}

// The cells of one decoded code point, written to codes; returns their number (0 to 2): none for a
// combining mark or another character of no width, two for a wide one.
std::size_t cellsOfCodePoint(const ConsoleState& console, char32_t codePoint, char32_t* codes) {
    if (codePoint < 0x80) {
        codes[0] = codeOfByte(console, static_cast<unsigned char>(codePoint));
        return 1;
    }
    switch (charCellWidth(codePoint)) {
        case 0: return 0;
        case 2:
            codes[0] = codePoint | wideLeft;
            codes[1] = ' ' | wideRight;
            return 2;
        default: codes[0] = codePoint; return 1;
    }
}

// Maps bytes from at on into cells and draws them, until a batch is full or a byte could take the
// fast path again; returns where it stopped.
std::size_t drawMappedText(ConsoleInterpreter& c, Terminal& t, const unsigned char* bytes, std::size_t at, std::size_t length) {
    ConsoleState& console = c.state;
    char32_t codes[batchSize + mostPerByte];
    std::size_t count = 0;
    while (at < length && count <= batchSize) {
        const unsigned char byte = bytes[at];
        if (byte < 0x80 && asciiIsItsOwnGlyph(console)) break;
        ++at;
        if (decodesUtf8(console) && (byte >= 0x80 || console.decoder.pending())) {
            char32_t points[4];
            const int decoded = console.decoder.feed(byte, points);
            for (int k = 0; k < decoded; ++k) count += cellsOfCodePoint(console, points[k], codes + count);
        } else {
            codes[count++] = codeOfByte(console, byte);
        }
    }
    putGlyphs(c, t, codes, count);
    return at;
}

}  // namespace

void drawOpenUtf8Sequence(ConsoleInterpreter& c, Terminal& t) {
    ConsoleState& console = c.state;
    char32_t points[4];
    char32_t codes[mostPerByte];
    std::size_t count = 0;
    const int flushed = console.decoder.flush(points);
    for (int k = 0; k < flushed; ++k) count += cellsOfCodePoint(console, points[k], codes + count);
    putGlyphs(c, t, codes, count);
}

void consoleText(ConsoleInterpreter& c, Terminal& t, const unsigned char* bytes, std::size_t length) {
    std::size_t at = 0;
    while (at < length) {
        if (asciiIsItsOwnGlyph(c.state)) {
            if (const std::size_t ascii = asciiRunLength(bytes + at, length - at)) {
                putGlyphs(c, t, bytes + at, ascii);
                at += ascii;
                continue;
            }
        }
        at = drawMappedText(c, t, bytes, at, length);
    }
}

void consoleAsciiText(ConsoleInterpreter& c, Terminal& t, const unsigned char* bytes, std::size_t length) {
    if (asciiIsItsOwnGlyph(c.state))
        putGlyphs(c, t, bytes, length);
    else
        consoleText(c, t, bytes, length);
}
