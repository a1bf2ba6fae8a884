// The shell's output: printable bytes become glyphs, controls and escape sequences screen operations.
#include "basic/output_interpreter.h"

#include <algorithm>
#include <limits>

#include "terminal/byte_runs.h"
#include "terminal/screen_ops.h"

namespace {

const int sgrColours[8] = {0x0000, 0xF800, 0x07E0, 0xFFE0, 0x001F, 0xF81F, 0x07FF, 0xFFFF};

bool isDigit(unsigned char b) { return b >= '0' && b <= '9'; }

// A parameter saturates at the largest int, so every value a signed 32-bit accumulation holds is exact;
// the screen operations compute positions from it in 64 bits.
int withDigit(int parameter, unsigned char b) {
    const long long grown = parameter * 10LL + (b - '0');
    return static_cast<int>(std::min<long long>(grown, std::numeric_limits<int>::max()));
}

void drawAtCursor(Terminal& t, unsigned char code) {
    putCells(t, t.cursorRow, t.cursorColumn, &code, 1, basicPen(t));
    advanceCursor(t, 1);
}

// Bytes that only draw their glyph and move the cursor one cell on.
bool drawsItself(unsigned char b) {
    return b != 7 && b != 8 && b != 9 && b != 10 && b != 13 && b != 27 && b != 127;
}

// Draws the run of plain text at bytes row by row, as drawAtCursor would each byte (after a row's last
// cell the cursor goes on to the next row, scrolling at the bottom, as after one byte), the run found
// once; returns the number of bytes drawn.
std::size_t drawTextRun(Terminal& t, const unsigned char* bytes, std::size_t length) {
    // Printable ASCII, the bulk of it, sixteen or eight bytes at a time; then any other bytes that draw
    // themselves.
    std::size_t count = printableAsciiRunLength(bytes, length);
    while (count < length && drawsItself(bytes[count])) ++count;
    const Pen pen = basicPen(t);
    std::size_t drawn = 0;
    while (drawn < count && t.cursorColumn < t.columns()) {
        const int column = t.cursorColumn;
        const int onRow = static_cast<int>(std::min(count - drawn, static_cast<std::size_t>(t.columns() - column)));
        putCells(t, t.cursorRow, column, bytes + drawn, onRow, pen);
        advanceCursor(t, onRow);
        drawn += static_cast<std::size_t>(onRow);
    }
    return drawn;
}

void applySgrColour(Terminal& t, int code) {
    if (code == 0) {
        t.fgColour = t.defaultFgColour;
        t.bgColour = t.defaultBgColour;
        t.reverseVideo = false;
    } else if (code >= 30 && code <= 37) {
        t.fgColour = sgrColours[code - 30];
    } else if (code == 39) {
        t.fgColour = t.defaultFgColour;
    } else if (code >= 40 && code <= 47) {
        t.bgColour = sgrColours[code - 40];
    } else if (code == 49) {
        t.bgColour = t.defaultBgColour;
    }
}

// One SGR parameter given alone.
void applySgrParameter(Terminal& t, int p) {
    if (p == 7)
        t.reverseVideo = true;
    else if (p == 0 || (p >= 30 && p <= 49))
        applySgrColour(t, p);
}

bool parseStart(BasicInterpreter& basic, Terminal& t, unsigned char b) {
    switch (b) {
        case '[':
            basic.escState = CsiStart;
            return true;
        case '7':  // DECSC: save cursor
            basic.savedCursorPos = t.cursorPos();
            break;
        case '8':  // DECRC: restore cursor
            t.setCursorPos(basic.savedCursorPos);
            break;
    }
    return false;
}

bool parseCsiStart(BasicInterpreter& basic, Terminal& t, unsigned char b) {
    if (isDigit(b)) {
        basic.csiParam1 = b - '0';
        basic.escState = CsiFirst;
        return true;
    }
    switch (b) {
        case '?':
            basic.escState = PrivateStart;
            return true;
        case 'A':  // CUU: cursor up
            cursorUp(t, 1);
            break;
        case 'B':  // CUD: cursor down
            cursorDown(t, 1);
            break;
        case 'C':  // CUF: cursor forward
            cursorForward(t, 1);
            break;
        case 'D':  // CUB: cursor back
            cursorBackward(t, 1);
            break;
        case 'H':  // CUP: home
            t.setCursorPos(0);
            break;
        case 'J':  // ED: erase to screen end
            eraseToScreenEnd(t);
            break;
        case 'K':  // EL: erase to line end
            eraseToLineEnd(t);
            break;
        case 'L':  // IL: insert line
            insertLine(t);
            break;
        case 'P':  // DCH: delete a cell
            deleteCells(t, 1);
            break;
        case '@':  // ICH: insert a cell
            insertCells(t, 1);
            break;
        case 'm':  // SGR without a parameter: colours stay
            break;
    }
    return false;
}

bool parseCsiFirst(BasicInterpreter& basic, Terminal& t, unsigned char b) {
    if (isDigit(b)) {
        basic.csiParam1 = withDigit(basic.csiParam1, b);
        return true;
    }
    switch (b) {
        case ';':
            basic.csiParam2 = 0;
            basic.escState = CsiSecond;
            return true;
        case 'A':  // CUU: cursor up
            cursorUp(t, basic.csiParam1);
            break;
        case 'B':  // CUD: cursor down
            cursorDown(t, basic.csiParam1);
            break;
        case 'C':  // CUF: cursor forward
            cursorForward(t, basic.csiParam1);
            break;
        case 'D':  // CUB: cursor back
            cursorBackward(t, basic.csiParam1);
            break;
        case 'G':  // CHA: cursor to column
            cursorToColumn(t, basic.csiParam1);
            break;
        case 'd':  // VPA: cursor to row
            cursorToRow(t, basic.csiParam1);
            break;
        case 'J':  // ED: only "to the end" and "all" erase, both from the cursor on
            if (basic.csiParam1 == 0 || basic.csiParam1 == 2) eraseToScreenEnd(t);
            break;
        case 'K':  // EL: only "to the end" erases
            if (basic.csiParam1 == 0) eraseToLineEnd(t);
            break;
        case 'P':  // DCH: delete cells
            deleteCells(t, basic.csiParam1);
            break;
        case '@':  // ICH: insert cells
            insertCells(t, basic.csiParam1);
            break;
        case 'h':  // SM and RM: no mode has an effect
        case 'l':
            break;
        case 'm':  // SGR with one parameter
            applySgrParameter(t, basic.csiParam1);
            break;
    }
    return false;
}

bool parseCsiSecond(BasicInterpreter& basic, Terminal& t, unsigned char b) {
    if (isDigit(b)) {
        basic.csiParam2 = withDigit(basic.csiParam2, b);
        return true;
    }
    switch (b) {
        case 'H':  // CUP: row ; column
            cursorTo(t, basic.csiParam1, basic.csiParam2);
            break;
        case 'm':  // SGR with two parameters: colours only
            applySgrColour(t, basic.csiParam1);
            applySgrColour(t, basic.csiParam2);
            break;
        case 'r':  // DECSTBM: there are no scrolling regions
            break;
    }
    return false;
}

bool parsePrivate(BasicInterpreter& basic, unsigned char b) {
    // DEC private modes (h, l, c and all else) are consumed without effect.
    if (!isDigit(b)) return false;
    basic.csiParam1 = basic.escState == PrivateStart ? b - '0' : withDigit(basic.csiParam1, b);
    basic.escState = PrivateParam;
    return true;
}

bool parseEscapeByte(BasicInterpreter& basic, Terminal& t, unsigned char b) {
    bool goesOn = false;
    switch (basic.escState) {
        case EscStart:
            goesOn = parseStart(basic, t, b);
            break;
        case CsiStart:
            goesOn = parseCsiStart(basic, t, b);
            break;
        case CsiFirst:
            goesOn = parseCsiFirst(basic, t, b);
            break;
        case CsiSecond:
            goesOn = parseCsiSecond(basic, t, b);
            break;
        case PrivateStart:
        case PrivateParam:
            goesOn = parsePrivate(basic, b);
            break;
    }
    if (!goesOn) basic.escState = EscStart;
    return goesOn;
}

}  // namespace

void BasicInterpreter::interpret(Terminal& t, const unsigned char* bytes, std::size_t length) {
    BasicInterpreter& basic = *this;
    t.cursorMark.pending = true;
    t.cursorMark.cell = -1;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char b = bytes[i];
        if (basic.inEscape) {
            basic.inEscape = parseEscapeByte(basic, t, b);
            continue;
        }
        // A control goes straight to its case, without looking for a run of text at it.
        if (drawsItself(b)) {
            if (const std::size_t drawn = drawTextRun(t, bytes + i, length - i)) {
                i += drawn - 1;
                continue;
            }
        }
        switch (b) {
            case 7:  // BEL
                break;
            case 8:  // BS
                backspace(t);
                break;
            case 9:  // HT
                tabForward(t);
                break;
            case 10:  // LF: down one row, same column
                lineFeed(t);
                break;
            case 13:  // CR
                carriageReturn(t);
                break;
            case 27:  // ESC opens a sequence
                basic.inEscape = true;
                break;
            case 127:  // DEL: blank the cell before the cursor (there is none before cell 0), then as text
                if (t.cursorPos() > 0) {
                    const int before = t.cursorPos() - 1;
                    const unsigned char space = ' ';
                    putCells(t, before / t.columns(), before % t.columns(), &space, 1,
                             Pen{0, static_cast<std::uint16_t>(t.bgColour), 0});
                }
                drawAtCursor(t, b);
                break;
            default:
                drawAtCursor(t, b);
        }
    }
}

void BasicInterpreter::endOpenSequence() {
    inEscape = false;
    escState = EscStart;
}

void BasicInterpreter::resize(Terminal& t, Geometry geometry) {
    if (geometry.columns == t.columns() && geometry.rows == t.rows()) return;
    const int savedRow = std::min(savedCursorPos / t.columns(), geometry.rows - 1);
    const int savedColumn = std::min(savedCursorPos % t.columns(), geometry.columns - 1);
    t.resize(geometry);
    savedCursorPos = savedRow * geometry.columns + savedColumn;
}
