// The shell's output: printable bytes become glyphs, controls and escape sequences screen operations.
#include "display/output_interpreter.h"

#include <algorithm>
#include <limits>

#include "app/settings.h"
#include "display/byte_runs.h"
#include "display/cursor_bar.h"
#include "display/glyph.h"
#include "display/screen_ops.h"
#include "display/surfaces.h"

bool inEscape = false;
EscState escState = EscStart;
int csiParam1 = 0;
int csiParam2 = 0;
int savedCursorPos = 0;
bool reverseVideo = false;
const int sgrColours[8] = {0x0000, 0xF800, 0x07E0, 0xFFE0, 0x001F, 0xF81F, 0x07FF, 0xFFFF};

static bool isDigit(unsigned char b) { return b >= '0' && b <= '9'; }

// A parameter saturates at the largest int, so every value a signed 32-bit accumulation holds is exact;
// the screen operations compute positions from it in 64 bits.
static int withDigit(int parameter, unsigned char b) {
    const long long grown = parameter * 10LL + (b - '0');
    return static_cast<int>(std::min<long long>(grown, std::numeric_limits<int>::max()));
}

static void drawAtCursor(unsigned char code) {
    drawGlyph(screenSurface, backgroundSurface, textLayer, cursorPos / columns, cursorPos % columns, code,
              bgColor, fgColor, reverseVideo);
    advanceCursor(1);
}

// Bytes that only draw their glyph and move the cursor one cell on.
static bool drawsItself(unsigned char b) {
    return b != 7 && b != 8 && b != 9 && b != 10 && b != 13 && b != 27 && b != 127;
}

// Draws the run of plain text at bytes that fits on the cursor's row, as drawAtCursor would each byte
// (after the last cell the cursor goes on to the next row, scrolling at the bottom, as after one byte);
// returns the number of bytes drawn.
static std::size_t drawTextRun(const unsigned char* bytes, std::size_t length) {
    const int column = cursorPos % columns;
    const std::size_t room = static_cast<std::size_t>(columns - column);
    const std::size_t most = std::min(length, room);
    // Printable ASCII, the bulk of it, a word at a time; then any other bytes that draw themselves.
    std::size_t count = printableAsciiRunLength(bytes, most);
    while (count < most && drawsItself(bytes[count])) ++count;
    if (count < 2) return 0;
    drawGlyphRow(cursorPos / columns, column, bytes, static_cast<int>(count), bgColor, fgColor, reverseVideo);
    advanceCursor(static_cast<int>(count));
    return count;
}

void interpretOutput(const unsigned char* bytes, std::size_t length) {
    hideCursorBar();
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char b = bytes[i];
        if (inEscape) {
            inEscape = parseEscapeByte(b);
            continue;
        }
        if (const std::size_t drawn = drawTextRun(bytes + i, length - i)) {
            i += drawn - 1;
            continue;
        }
        switch (b) {
            case 7:  // BEL
                break;
            case 8:  // BS
                backspace();
                break;
            case 9:  // HT
                tabForward();
                break;
            case 10:  // LF: down one row, same column
                lineFeed();
                break;
            case 13:  // CR
                carriageReturn();
                break;
            case 27:  // ESC opens a sequence
                inEscape = true;
                break;
            case 127:  // DEL: blank the cell before the cursor (there is none before cell 0), then as text
                if (cursorPos > 0)
                    eraseCell(screenSurface, backgroundSurface, textLayer, (cursorPos - 1) / columns,
                              (cursorPos - 1) % columns, bgColor);
                drawAtCursor(b);
                break;
            default:
                drawAtCursor(b);
        }
    }
}

// One SGR parameter given alone.
static void applySgrParameter(int p) {
    if (p == 7)
        reverseVideo = true;
    else if (p == 0 || (p >= 30 && p <= 49))
        applySgrColour(p);
}

static bool parseStart(unsigned char b) {
    switch (b) {
        case '[':
            escState = CsiStart;
            return true;
        case '7':  // DECSC: save cursor
            savedCursorPos = cursorPos;
            break;
        case '8':  // DECRC: restore cursor
            cursorPos = savedCursorPos;
            break;
    }
    return false;
}

static bool parseCsiStart(unsigned char b) {
    if (isDigit(b)) {
        csiParam1 = b - '0';
        escState = CsiFirst;
        return true;
    }
    switch (b) {
        case '?':
            escState = PrivateStart;
            return true;
        case 'A':  // CUU: cursor up
            cursorUp(1);
            break;
        case 'B':  // CUD: cursor down
            cursorDown(1);
            break;
        case 'C':  // CUF: cursor forward
            cursorForward(1);
            break;
        case 'D':  // CUB: cursor back
            cursorBackward(1);
            break;
        case 'H':  // CUP: home
            cursorPos = 0;
            break;
        case 'J':  // ED: erase to screen end
            eraseToScreenEnd();
            break;
        case 'K':  // EL: erase to line end
            eraseToLineEnd();
            break;
        case 'L':  // IL: insert line
            insertLine();
            break;
        case 'P':  // DCH: delete a cell
            deleteCells(1);
            break;
        case '@':  // ICH: insert a cell
            insertCells(1);
            break;
        case 'm':  // SGR without a parameter: colours stay
            break;
    }
    return false;
}

static bool parseCsiFirst(unsigned char b) {
    if (isDigit(b)) {
        csiParam1 = withDigit(csiParam1, b);
        return true;
    }
    switch (b) {
        case ';':
            csiParam2 = 0;
            escState = CsiSecond;
            return true;
        case 'A':  // CUU: cursor up
            cursorUp(csiParam1);
            break;
        case 'B':  // CUD: cursor down
            cursorDown(csiParam1);
            break;
        case 'C':  // CUF: cursor forward
            cursorForward(csiParam1);
            break;
        case 'D':  // CUB: cursor back
            cursorBackward(csiParam1);
            break;
        case 'G':  // CHA: cursor to column
            cursorToColumn(csiParam1);
            break;
        case 'd':  // VPA: cursor to row
            cursorToRow(csiParam1);
            break;
        case 'J':  // ED: only "to the end" and "all" erase, both from the cursor on
            if (csiParam1 == 0 || csiParam1 == 2) eraseToScreenEnd();
            break;
        case 'K':  // EL: only "to the end" erases
            if (csiParam1 == 0) eraseToLineEnd();
            break;
        case 'P':  // DCH: delete cells
            deleteCells(csiParam1);
            break;
        case '@':  // ICH: insert cells
            insertCells(csiParam1);
            break;
        case 'h':  // SM and RM: no mode has an effect
        case 'l':
            break;
        case 'm':  // SGR with one parameter
            applySgrParameter(csiParam1);
            break;
    }
    return false;
}

static bool parseCsiSecond(unsigned char b) {
    if (isDigit(b)) {
        csiParam2 = withDigit(csiParam2, b);
        return true;
    }
    switch (b) {
        case 'H':  // CUP: row ; column
            cursorTo(csiParam1, csiParam2);
            break;
        case 'm':  // SGR with two parameters: colours only
            applySgrColour(csiParam1);
            applySgrColour(csiParam2);
            break;
        case 'r':  // DECSTBM: there are no scrolling regions
            break;
    }
    return false;
}

static bool parsePrivate(unsigned char b) {
    // DEC private modes (h, l, c and all else) are consumed without effect.
    if (!isDigit(b)) return false;
    csiParam1 = escState == PrivateStart ? b - '0' : withDigit(csiParam1, b);
    escState = PrivateParam;
    return true;
}

bool parseEscapeByte(unsigned char b) {
    bool goesOn = false;
    switch (escState) {
        case EscStart:
            goesOn = parseStart(b);
            break;
        case CsiStart:
            goesOn = parseCsiStart(b);
            break;
        case CsiFirst:
            goesOn = parseCsiFirst(b);
            break;
        case CsiSecond:
            goesOn = parseCsiSecond(b);
            break;
        case PrivateStart:
        case PrivateParam:
            goesOn = parsePrivate(b);
            break;
    }
    if (!goesOn) escState = EscStart;
    return goesOn;
}

void endOpenSequence() {
    inEscape = false;
    escState = EscStart;
}

void applySgrColour(int code) {
    if (code == 0) {
        fgColor = defaultFgColor;
        bgColor = defaultBgColor;
        reverseVideo = false;
    } else if (code >= 30 && code <= 37) {
        fgColor = sgrColours[code - 30];
    } else if (code == 39) {
        fgColor = defaultFgColor;
    } else if (code >= 40 && code <= 47) {
        bgColor = sgrColours[code - 40];
    } else if (code == 49) {
        bgColor = defaultBgColor;
    }
}
