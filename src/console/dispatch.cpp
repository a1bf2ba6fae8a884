// The console emulation's dispatch: what each control, escape and control sequence does, as the Linux
// console does it (console_codes(4)). Sequences it does not know do nothing.
#include <algorithm>
#include <array>
#include <string>

#include "console/actions.h"
#include "console/colours.h"
#include "console/cursor.h"
#include "console/parser.h"
#include "console/state.h"
#include "console/text.h"
#include "terminal/screen_ops.h"

namespace {

// Parameter index of the sequence; an omitted or absent one reads 0, as on the console.
long long parameter(const CsiAction& sequence, int index) {
    if (index >= sequence.parameterCount || sequence.parameters[index] == omittedParameter) return 0;
    return sequence.parameters[index];
}

// A count: 0 counts as 1.
long long countOf(const CsiAction& sequence) { return std::max(parameter(sequence, 0), 1LL); }

// A 1-based position as a 0-based one: 0 counts as 1.
long long positionOf(const CsiAction& sequence, int index) {
    return std::max(parameter(sequence, index), 1LL) - 1;
}

// Rows count from the region's top in origin mode.
int originRow(ConsoleInterpreter& c) { return c.state.originMode ? c.state.regionTop : 0; }

bool cursorInRegion(ConsoleInterpreter& c, Terminal& t) { return t.cursorRow >= c.state.regionTop && t.cursorRow <= c.state.regionBottom; }

// The rest of the cursor's row, as a count of cells no edit can exceed.
int cellsToRowEnd(Terminal& t) { return t.columns() - t.cursorColumn; }

int clampedCount(long long count, int most) { return static_cast<int>(std::min<long long>(count, most)); }

// Colours: 38 into the sixteen, 48 into the eight, as the console shoehorns them.

int component(long long value) { return static_cast<int>(std::clamp<long long>(value, 0, 255)); }

// SGR 38: each component above half the largest sets its colour's bit; a largest above 0xAA makes the
// colour bold (bright), any other normal, and a grey no lighter than 0x55 is bold black (dark grey).
void shoehornForeground(ConsoleInterpreter& c, int red, int green, int blue) {
    const int largest = std::max({red, green, blue});
    int hue = (red > largest / 2 ? 1 : 0) | (green > largest / 2 ? 2 : 0) | (blue > largest / 2 ? 4 : 0);
    Intensity intensity = largest > 0xAA ? Intensity::bold : Intensity::normal;
    if (hue == 7 && largest <= 0x55) {
        hue = 0;
        intensity = Intensity::bold;
    }
    c.state.rendition.foreground = hue;
    c.state.rendition.intensity = intensity;
}

// SGR 48: a component of 128 or more sets its bit; backgrounds err on the dark side.
void shoehornBackground(ConsoleInterpreter& c, int red, int green, int blue) {
    c.state.rendition.background = (red >= 128 ? 1 : 0) | (green >= 128 ? 2 : 0) | (blue >= 128 ? 4 : 0);
}

using Shoehorn = void (*)(ConsoleInterpreter&, int, int, int);

// Colour n of the 256 as the console defines them: the 16 of the VGA palette, a 6x6x6 cube, a grey ramp.
// Indices above 255 count as 255.
void colourOf256(ConsoleInterpreter& c, long long index, Shoehorn shoehorn) {
    const int n = static_cast<int>(std::clamp<long long>(index, 0, 255));
    if (n < 16) {
        const int high = n < 8 ? 0xAA : 0xFF;
        const int low = n < 8 ? 0x00 : 0x55;
        shoehorn(c, n & 1 ? high : low, n & 2 ? high : low, n & 4 ? high : low);
        return;
    }
    const int cube = n - 16;
    if (n < 232) {
        shoehorn(c, cube / 36 * 85 / 2, cube / 6 % 6 * 85 / 2, cube % 6 * 85 / 2);
        return;
    }
    const int grey = n * 10 - 2312;
    shoehorn(c, grey, grey, grey);
}

// SGR 38 and 48 at index: "5;n" or "2;r;g;b" through shoehorn; the parameter after 38/48 is always
// consumed, as on the console. Returns the index of the last parameter consumed.
int extendedColour(ConsoleInterpreter& c, const CsiAction& sequence, int index, Shoehorn shoehorn) {
    if (index + 1 >= sequence.parameterCount) return index;
    const long long kind = parameter(sequence, index + 1);
    if (kind == 5 && index + 2 < sequence.parameterCount) {
        colourOf256(c, parameter(sequence, index + 2), shoehorn);
        return index + 2;
    }
    if (kind == 2 && index + 4 < sequence.parameterCount) {
        shoehorn(c, component(parameter(sequence, index + 2)), component(parameter(sequence, index + 3)),
                 component(parameter(sequence, index + 4)));
        return index + 4;
    }
    return index + 1;
}

// Controls.

// BS: one column left, none at the row's start.
void stepBack(ConsoleInterpreter& c, Terminal& t) {
    if (t.cursorColumn == 0) return;
    --t.cursorColumn;
    c.state.pendingWrap = false;
}

// HT: the next tab stop, or the last column; the pending wrap stays.
void horizontalTab(ConsoleInterpreter& c, Terminal& t) {
    int column = t.cursorColumn + 1;
    while (column < t.columns() - 1 && !(column < maxTabColumns && c.state.tabStops[column])) ++column;
    t.cursorColumn = std::min(column, t.columns() - 1);
}

// Escapes.

// DECSC, CSI s: the position, the rendition, the colours and the character sets.
void saveCursor(ConsoleInterpreter& c, Terminal& t) {
    c.state.saved = SavedCursor{true, t.cursorRow, t.cursorColumn, c.state.rendition, {c.state.sets[0], c.state.sets[1]},
                                c.state.activeSet};
}

// DECRC, CSI u: what saveCursor kept; before any save, home in the start-up rendition and sets.
void restoreCursor(ConsoleInterpreter& c, Terminal& t) {
    const SavedCursor saved = c.state.saved.valid ? c.state.saved : SavedCursor{};
    c.state.rendition = saved.valid ? saved.rendition : startRendition(c);
    applyRenditionColours(c, t);
    c.state.sets[0] = saved.sets[0];
    c.state.sets[1] = saved.sets[1];
    c.state.activeSet = saved.activeSet;
    c.state.fontMode = FontMode::charsets;
    moveCursorTo(c, t, saved.row, saved.column);
}

// RIS: everything as at start, the screen cleared in the default colours, the cursor home.
void resetTerminal(ConsoleInterpreter& c, Terminal& t) {
    resetConsoleState(c, t);
    resetConsoleParser(c);
    applyRenditionColours(c, t);
    t.cursorRow = t.cursorColumn = 0;
    eraseRows(t, 0, t.rows() - 1, t.bgColour);
}

// DECALN: the screen filled with E in the erase character's colours; the cursor stays.
void fillWithE(ConsoleInterpreter& c, Terminal& t) {
    unsigned char letters[maxTabColumns];
    std::fill(letters, letters + std::min(t.columns(), maxTabColumns), 'E');
    const Pen look = eraseLook(c, t);
    for (int row = 0; row < t.rows(); ++row)
        putCells(t, row, 0, letters, std::min(t.columns(), maxTabColumns), look);
    c.state.pendingWrap = false;
}

// DECID and DA: "I am a VT102".
void reportIdentity(Terminal& t) { t.replies += ("\033[?6c"); }

// ESC ( and ESC ): B (Latin-1), 0 (DEC graphics), U and K (this font's own glyphs: Latin-1) into G0 or G1.
void designate(ConsoleInterpreter& c, int set, unsigned char final) {
    if (final == '0') c.state.sets[set] = Charset::decGraphics;
    if (final == 'B' || final == 'U' || final == 'K') c.state.sets[set] = Charset::latin1;
}

// Control sequences without a leader, by final byte.

// ICH: insert blank cells at the cursor
void insertBlanks(ConsoleInterpreter& c, Terminal& t, const CsiAction& sequence) {
    insertCells(t, clampedCount(countOf(sequence), cellsToRowEnd(t)));
    c.state.pendingWrap = false;
}

// CUU: cursor up
void moveUp(ConsoleInterpreter& c, Terminal& t, const CsiAction& sequence) { moveCursorTo(c, t, t.cursorRow - countOf(sequence), t.cursorColumn); }

// CUD, VPR: cursor down
void moveDown(ConsoleInterpreter& c, Terminal& t, const CsiAction& sequence) { moveCursorTo(c, t, t.cursorRow + countOf(sequence), t.cursorColumn); }

// CUF, HPR: cursor right
void moveRight(ConsoleInterpreter& c, Terminal& t, const CsiAction& sequence) { moveCursorTo(c, t, t.cursorRow, t.cursorColumn + countOf(sequence)); }

// CUB: cursor left
void moveLeft(ConsoleInterpreter& c, Terminal& t, const CsiAction& sequence) { moveCursorTo(c, t, t.cursorRow, t.cursorColumn - countOf(sequence)); }

// CNL: down, to the first column
void nextLine(ConsoleInterpreter& c, Terminal& t, const CsiAction& sequence) { moveCursorTo(c, t, t.cursorRow + countOf(sequence), 0); }

// CPL: up, to the first column
void previousLine(ConsoleInterpreter& c, Terminal& t, const CsiAction& sequence) { moveCursorTo(c, t, t.cursorRow - countOf(sequence), 0); }

// CHA, HPA: to a column of the row
void toColumn(ConsoleInterpreter& c, Terminal& t, const CsiAction& sequence) { moveCursorTo(c, t, t.cursorRow, positionOf(sequence, 0)); }

// CUP, HVP: to row ; column
void toPosition(ConsoleInterpreter& c, Terminal& t, const CsiAction& sequence) {
    moveCursorTo(c, t, originRow(c) + positionOf(sequence, 0), positionOf(sequence, 1));
}

// ED: erase in the display (3 empties the history too, as the console's scroll-back)
void eraseInDisplay(ConsoleInterpreter& c, Terminal& t, const CsiAction& sequence) {
    const int row = t.cursorRow;
    const int column = t.cursorColumn;
    switch (parameter(sequence, 0)) {
        case 0:
            eraseCellSpan(t, row, column, t.columns() - column, t.bgColour);
            eraseRows(t, row + 1, t.rows() - 1, t.bgColour);
            break;
        case 1:
            eraseRows(t, 0, row - 1, t.bgColour);
            eraseCellSpan(t, row, 0, column + 1, t.bgColour);
            break;
        case 3:
            t.clearHistory();
            [[fallthrough]];
        case 2:
            eraseRows(t, 0, t.rows() - 1, t.bgColour);
            break;
        default:
            return;
    }
    c.state.pendingWrap = false;
}

// EL: erase in the line
void eraseInLine(ConsoleInterpreter& c, Terminal& t, const CsiAction& sequence) {
    const int row = t.cursorRow;
    const int column = t.cursorColumn;
    switch (parameter(sequence, 0)) {
        case 0: eraseCellSpan(t, row, column, t.columns() - column, t.bgColour); break;
        case 1: eraseCellSpan(t, row, 0, column + 1, t.bgColour); break;
        case 2: eraseCellSpan(t, row, 0, t.columns(), t.bgColour); break;
        default: return;
    }
    c.state.pendingWrap = false;
}

// IL: insert lines at the cursor's row, in the region; outside it only the pending wrap ends
void insertLines(ConsoleInterpreter& c, Terminal& t, const CsiAction& sequence) {
    c.state.pendingWrap = false;
    if (!cursorInRegion(c, t)) return;
    scrollRowsDown(t, t.cursorRow, c.state.regionBottom, clampedCount(countOf(sequence), t.rows()), t.bgColour);
}

// DL: delete lines in the region; outside it only the pending wrap ends
void deleteLines(ConsoleInterpreter& c, Terminal& t, const CsiAction& sequence) {
    c.state.pendingWrap = false;
    if (!cursorInRegion(c, t)) return;
    deleteRows(t, t.cursorRow, c.state.regionBottom, clampedCount(countOf(sequence), t.rows()), t.bgColour);
}

// DCH: delete cells at the cursor
void deleteChars(ConsoleInterpreter& c, Terminal& t, const CsiAction& sequence) {
    deleteCells(t, clampedCount(countOf(sequence), cellsToRowEnd(t)));
    c.state.pendingWrap = false;
}

// ECH: erase cells from the cursor on
void eraseChars(ConsoleInterpreter& c, Terminal& t, const CsiAction& sequence) {
    eraseCellSpan(t, t.cursorRow, t.cursorColumn, clampedCount(countOf(sequence), cellsToRowEnd(t)), t.bgColour);
    c.state.pendingWrap = false;
}

// DA: device attributes, for CSI c and CSI 0 c
void deviceAttributes(ConsoleInterpreter&, Terminal& t, const CsiAction& sequence) {
    if (parameter(sequence, 0) == 0) reportIdentity(t);
}

// VPA: to a row, same column
void toRow(ConsoleInterpreter& c, Terminal& t, const CsiAction& sequence) {
    moveCursorTo(c, t, originRow(c) + positionOf(sequence, 0), t.cursorColumn);
}

// TBC: clear the tab stop at the cursor (0) or all of them (3)
void clearTabStops(ConsoleInterpreter& c, Terminal& t, const CsiAction& sequence) {
    const long long which = parameter(sequence, 0);
    if (which == 0 && t.cursorColumn < maxTabColumns) c.state.tabStops[t.cursorColumn] = false;
    if (which == 3) std::fill(std::begin(c.state.tabStops), std::end(c.state.tabStops), false);
}

// SM, RM: the ANSI modes; only IRM (4) has an effect
void setAnsiModes(ConsoleInterpreter& c, const CsiAction& sequence, bool on) {
    for (int index = 0; index < sequence.parameterCount; ++index)
        if (parameter(sequence, index) == 4) c.state.insertMode = on;
}
void setModes(ConsoleInterpreter& c, Terminal&, const CsiAction& sequence) { setAnsiModes(c, sequence, true); }
void resetModes(ConsoleInterpreter& c, Terminal&, const CsiAction& sequence) { setAnsiModes(c, sequence, false); }

// SGR: every parameter in turn
void selectRendition(ConsoleInterpreter& c, Terminal& t, const CsiAction& sequence) {
    Rendition& rendition = c.state.rendition;
    for (int index = 0; index < sequence.parameterCount; ++index) {
        const long long code = parameter(sequence, index);
        switch (code) {
            case 0: rendition = startRendition(c); break;
            case 1: rendition.intensity = Intensity::bold; break;
            case 2: rendition.intensity = Intensity::half; break;
            case 4:
            case 21: rendition.underline = true; break;  // a single underline, as today's kernels
            case 7: rendition.reverse = true; break;
            case 10: c.state.fontMode = FontMode::charsets; break;
            case 11: c.state.fontMode = FontMode::straight; break;
            case 12: c.state.fontMode = FontMode::straightHigh; break;
            case 22: rendition.intensity = Intensity::normal; break;
            case 24: rendition.underline = false; break;
            case 27: rendition.reverse = false; break;
            case 38: index = extendedColour(c, sequence, index, shoehornForeground); break;
            case 39: rendition.foreground = c.colours.defaultForeground; break;
            case 48: index = extendedColour(c, sequence, index, shoehornBackground); break;
            case 49: rendition.background = c.colours.defaultBackground; break;
            default:
                // 5 (blink), 8 (hidden), 3 (italic) and their ends show nothing.
                if (code >= 30 && code <= 37) rendition.foreground = static_cast<int>(code - 30);
                if (code >= 40 && code <= 47) rendition.background = static_cast<int>(code - 40);
                if (code >= 90 && code <= 97) {  // bold in the colour of 30-37, as on the console
                    rendition.foreground = static_cast<int>(code - 90);
                    rendition.intensity = Intensity::bold;
                }
                if (code >= 100 && code <= 107) rendition.background = static_cast<int>(code - 100);  // as 40-47
                break;
        }
    }
    applyRenditionColours(c, t);
}

// DSR: status (5) and cursor position (6), 1-based and origin-relative in origin mode
void deviceStatus(ConsoleInterpreter& c, Terminal& t, const CsiAction& sequence) {
    const long long which = parameter(sequence, 0);
    if (which == 5) t.replies += ("\033[0n");
    if (which == 6)
        t.replies += ("\033[" + std::to_string(t.cursorRow - originRow(c) + 1) + ";" +
                    std::to_string(t.cursorColumn + 1) + "R");
}

// DECSTBM: set the scrolling region; an invalid one is ignored, a valid one sends the cursor home
void setRegion(ConsoleInterpreter& c, Terminal& t, const CsiAction& sequence) {
    const long long top = std::max(parameter(sequence, 0), 1LL);
    const long long bottom = parameter(sequence, 1) ? parameter(sequence, 1) : t.rows();
    if (top >= bottom || bottom > t.rows()) return;
    c.state.regionTop = static_cast<int>(top - 1);
    c.state.regionBottom = static_cast<int>(bottom - 1);
    moveCursorTo(c, t, originRow(c), 0);
}

// CSI ]: the console's own settings. Of them only the half-bright colour (2) and the default pair (8)
// bear on what is drawn: the underline colour (1) does not, as underlines are drawn as a line.
void consoleSetting(ConsoleInterpreter& c, Terminal& t, const CsiAction& sequence) {
    switch (parameter(sequence, 0)) {
        case 2:
            if (parameter(sequence, 1) < paletteSize)
                c.colours.halfBright = static_cast<int>(parameter(sequence, 1));
            break;
        case 8:  // the pair as now drawn becomes the default, and the rendition that default
            currentGlyphPair(c, t, c.colours.defaultForeground, c.colours.defaultBackground);
            c.state.rendition = startRendition(c);
            break;
        default: break;
    }
    applyRenditionColours(c, t);
}

// CSI s: save the cursor
void saveCursorSequence(ConsoleInterpreter& c, Terminal& t, const CsiAction&) { saveCursor(c, t); }

// CSI u: restore the cursor
void restoreCursorSequence(ConsoleInterpreter& c, Terminal& t, const CsiAction&) { restoreCursor(c, t); }

using CsiFunction = void (*)(ConsoleInterpreter&, Terminal&, const CsiAction&);

struct CsiEntry {
    unsigned char final;
    CsiFunction function;
};

constexpr CsiEntry csiEntries[] = {
    {'@', insertBlanks},   {'A', moveUp},          {'B', moveDown},          {'C', moveRight},
    {'D', moveLeft},     {'E', nextLine},          {'F', previousLine},        {'G', toColumn},
    {']', consoleSetting},
    {'H', toPosition},     {'J', eraseInDisplay},    {'K', eraseInLine},         {'L', insertLines},
    {'M', deleteLines},    {'P', deleteChars},       {'X', eraseChars},          {'`', toColumn},
    {'a', moveRight},    {'c', deviceAttributes},  {'d', toRow},               {'e', moveDown},
    {'f', toPosition},     {'g', clearTabStops},     {'h', setModes},            {'l', resetModes},
    {'m', selectRendition}, {'n', deviceStatus},     {'r', setRegion},           {'s', saveCursorSequence},
    {'u', restoreCursorSequence},
};

constexpr int firstFinal = 0x40;
constexpr int finalCount = 0x7F - firstFinal;

// The functions by final byte; a final without one does nothing.
const std::array<CsiFunction, finalCount> csiFunctions = [] {
    std::array<CsiFunction, finalCount> table{};
    for (const CsiEntry& entry : csiEntries) table[entry.final - firstFinal] = entry.function;
    return table;
}();

// CSI ? ... h and l: the DEC private modes.
void setPrivateModes(ConsoleInterpreter& c, Terminal& t, const CsiAction& sequence, bool on) {
    for (int index = 0; index < sequence.parameterCount; ++index) {
        switch (parameter(sequence, index)) {
            case 1: t.applicationCursorKeys = on; break;  // DECCKM
            case 6:                                       // DECOM: the cursor goes to the (new) origin
                c.state.originMode = on;
                moveCursorTo(c, t, originRow(c), 0);
                break;
            case 5:                                       // DECSCNM: the whole screen reversed
                t.screenReverse = on;
                t.changeAll();
                break;
            case 7: c.state.autoWrap = on; break;       // DECAWM
            case 25: t.cursorVisible = on; break;    // DECTCEM
            default: break;
        }
    }
}

}  // namespace

void consoleControl(ConsoleInterpreter& c, Terminal& t, unsigned char byte) {
    endOpenUtf8Sequence(c, t);
    switch (byte) {
        case 8: stepBack(c, t); break;
        case 9: horizontalTab(c, t); break;
        case 10:  // LF, VT and FF alike
        case 11:
        case 12: consoleLineFeed(c, t); break;
        case 13: consoleCarriageReturn(c, t); break;
        case 14: c.state.activeSet = 1; break;  // SO
        case 15: c.state.activeSet = 0; break;  // SI
        default: break;                         // NUL, BEL, DEL and the rest do nothing
    }
}

void consoleEscape(ConsoleInterpreter& c, Terminal& t, const unsigned char* intermediates, int intermediateCount, unsigned char final) {
    endOpenUtf8Sequence(c, t);
    if (intermediateCount == 0) {
        switch (final) {
            case 'c': resetTerminal(c, t); break;                                // RIS
            case 'D': consoleLineFeed(c, t); break;                              // IND
            case 'E':                                                        // NEL
                consoleCarriageReturn(c, t);
                consoleLineFeed(c, t);
                break;
            case 'H':                                                        // HTS
                if (t.cursorColumn < maxTabColumns) c.state.tabStops[t.cursorColumn] = true;
                break;
            case 'M': consoleReverseLineFeed(c, t); break;                       // RI
            case 'Z': reportIdentity(t); break;                               // DECID
            case '7': saveCursor(c, t); break;                                   // DECSC
            case '8': restoreCursor(c, t); break;                                // DECRC
            default: break;
        }
        return;
    }
    if (intermediateCount != 1) return;
    switch (intermediates[0]) {
        case '(': designate(c, 0, final); break;
        case ')': designate(c, 1, final); break;
        case '%':  // UTF-8 off (@) and on (G, 8)
            if (final == '@') c.state.utf8 = false;
            if (final == 'G' || final == '8') c.state.utf8 = true;
            break;
        case '#':
            if (final == '8') fillWithE(c, t);  // DECALN
            break;
        default: break;
    }
}

// Cells already drawn keep their pixels: the new colour shows in what is drawn from now on.
void consolePaletteEntry(ConsoleInterpreter& c, Terminal& t, int entry, int red, int green, int blue) {
    endOpenUtf8Sequence(c, t);
    c.colours.palette[entry & (paletteSize - 1)] = rgb565(red, green, blue);
    applyRenditionColours(c, t);
}

void consolePaletteReset(ConsoleInterpreter& c, Terminal& t) {
    endOpenUtf8Sequence(c, t);
    resetConsolePalette(c);
    applyRenditionColours(c, t);
}

void consoleCsi(ConsoleInterpreter& c, Terminal& t, const CsiAction& sequence) {
    endOpenUtf8Sequence(c, t);
    if (sequence.intermediateCount != 0) return;
    if (sequence.leader == '?') {
        if (sequence.final == 'h' || sequence.final == 'l') setPrivateModes(c, t, sequence, sequence.final == 'h');
        return;
    }
    if (sequence.leader != 0 || sequence.final < firstFinal || sequence.final > 0x7E) return;
    if (const CsiFunction function = csiFunctions[sequence.final - firstFinal]) function(c, t, sequence);
}
