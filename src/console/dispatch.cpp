// The console emulation's dispatch: what each control, escape and control sequence does, as the Linux
// console does it (console_codes(4)). Sequences it does not know do nothing.
#include <algorithm>
#include <array>
#include <string>

#include "app/settings.h"
#include "console/actions.h"
#include "console/colours.h"
#include "console/cursor.h"
#include "console/parser.h"
#include "console/state.h"
#include "console/text.h"
#include "display/cursor_bar.h"
#include "display/glyph.h"
#include "display/history.h"
#include "display/screen_ops.h"
#include "input/console_keys.h"
#include "input/input_queue.h"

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
int originRow() { return console.originMode ? console.regionTop : 0; }

bool cursorInRegion() { return consoleRow() >= console.regionTop && consoleRow() <= console.regionBottom; }

// The rest of the cursor's row, as a count of cells no edit can exceed.
int cellsToRowEnd() { return columns - consoleColumn(); }

int clampedCount(long long count, int most) { return static_cast<int>(std::min<long long>(count, most)); }

// Colours: 38 into the sixteen, 48 into the eight, as the console shoehorns them.

int component(long long value) { return static_cast<int>(std::clamp<long long>(value, 0, 255)); }

// SGR 38: each component above half the largest sets its colour's bit; a largest above 0xAA makes the
// colour bold (bright), any other normal, and a grey no lighter than 0x55 is bold black (dark grey).
void shoehornForeground(int red, int green, int blue) {
    const int largest = std::max({red, green, blue});
    int hue = (red > largest / 2 ? 1 : 0) | (green > largest / 2 ? 2 : 0) | (blue > largest / 2 ? 4 : 0);
    Intensity intensity = largest > 0xAA ? Intensity::bold : Intensity::normal;
    if (hue == 7 && largest <= 0x55) {
        hue = 0;
        intensity = Intensity::bold;
    }
    console.rendition.foreground = hue;
    console.rendition.intensity = intensity;
}

// SGR 48: a component of 128 or more sets its bit; backgrounds err on the dark side.
void shoehornBackground(int red, int green, int blue) {
    console.rendition.background = (red >= 128 ? 1 : 0) | (green >= 128 ? 2 : 0) | (blue >= 128 ? 4 : 0);
}

using Shoehorn = void (*)(int, int, int);

// Colour n of the 256 as the console defines them: the 16 of the VGA palette, a 6x6x6 cube, a grey ramp.
// Indices above 255 count as 255.
void colourOf256(long long index, Shoehorn shoehorn) {
    const int n = static_cast<int>(std::clamp<long long>(index, 0, 255));
    if (n < 16) {
        const int high = n < 8 ? 0xAA : 0xFF;
        const int low = n < 8 ? 0x00 : 0x55;
        shoehorn(n & 1 ? high : low, n & 2 ? high : low, n & 4 ? high : low);
        return;
    }
    const int cube = n - 16;
    if (n < 232) {
        shoehorn(cube / 36 * 85 / 2, cube / 6 % 6 * 85 / 2, cube % 6 * 85 / 2);
        return;
    }
    const int grey = n * 10 - 2312;
    shoehorn(grey, grey, grey);
}

// SGR 38 and 48 at index: "5;n" or "2;r;g;b" through shoehorn; the parameter after 38/48 is always
// consumed, as on the console. Returns the index of the last parameter consumed.
int extendedColour(const CsiAction& sequence, int index, Shoehorn shoehorn) {
    if (index + 1 >= sequence.parameterCount) return index;
    const long long kind = parameter(sequence, index + 1);
    if (kind == 5 && index + 2 < sequence.parameterCount) {
        colourOf256(parameter(sequence, index + 2), shoehorn);
        return index + 2;
    }
    if (kind == 2 && index + 4 < sequence.parameterCount) {
        shoehorn(component(parameter(sequence, index + 2)), component(parameter(sequence, index + 3)),
                 component(parameter(sequence, index + 4)));
        return index + 4;
    }
    return index + 1;
}

// Controls.

// BS: one column left, none at the row's start.
void stepBack() {
    if (consoleColumn() == 0) return;
    --cursorPos;
    console.pendingWrap = false;
}

// HT: the next tab stop, or the last column; the pending wrap stays.
void horizontalTab() {
    int column = consoleColumn() + 1;
    while (column < columns - 1 && !(column < maxTabColumns && console.tabStops[column])) ++column;
    cursorPos += std::min(column, columns - 1) - consoleColumn();
}

// Escapes.

// DECSC, CSI s: the position, the rendition, the colours and the character sets.
void saveCursor() {
    console.saved = SavedCursor{true, cursorPos, console.rendition, {console.sets[0], console.sets[1]},
                                console.activeSet};
}

// DECRC, CSI u: what saveCursor kept; before any save, home in the start-up rendition and sets.
void restoreCursor() {
    const SavedCursor saved = console.saved.valid ? console.saved : SavedCursor{};
    console.rendition = saved.valid ? saved.rendition : startRendition();
    applyRenditionColours();
    console.sets[0] = saved.sets[0];
    console.sets[1] = saved.sets[1];
    console.activeSet = saved.activeSet;
    console.fontMode = FontMode::charsets;
    moveCursorTo(saved.position / columns, saved.position % columns);
}

// RIS: everything as at start, the screen cleared in the default colours, the cursor home.
void resetTerminal() {
    resetConsoleState();
    resetConsoleParser();
    applyRenditionColours();
    cursorPos = 0;
    eraseRows(0, rows - 1, bgColor);
}

// DECALN: the screen filled with E in the erase character's colours; the cursor stays.
void fillWithE() {
    unsigned char letters[maxTabColumns];
    std::fill(letters, letters + std::min(columns, maxTabColumns), 'E');
    const GlyphLook look = eraseLook();
    for (int row = 0; row < rows; ++row)
        drawStyledGlyphRow(row, 0, letters, std::min(columns, maxTabColumns), look.background, look.foreground,
                           look.style);
    console.pendingWrap = false;
}

// DECID and DA: "I am a VT102".
void reportIdentity() { queueString("\033[?6c"); }

// ESC ( and ESC ): B (Latin-1), 0 (DEC graphics), U and K (this font's own glyphs: Latin-1) into G0 or G1.
void designate(int set, unsigned char final) {
    if (final == '0') console.sets[set] = Charset::decGraphics;
    if (final == 'B' || final == 'U' || final == 'K') console.sets[set] = Charset::latin1;
}

// Control sequences without a leader, by final byte.

// ICH: insert blank cells at the cursor
void insertBlanks(const CsiAction& sequence) {
    insertCells(clampedCount(countOf(sequence), cellsToRowEnd()));
    console.pendingWrap = false;
}

// CUU: cursor up
void moveUp(const CsiAction& sequence) { moveCursorTo(consoleRow() - countOf(sequence), consoleColumn()); }

// CUD, VPR: cursor down
void moveDown(const CsiAction& sequence) { moveCursorTo(consoleRow() + countOf(sequence), consoleColumn()); }

// CUF, HPR: cursor right
void moveRight(const CsiAction& sequence) { moveCursorTo(consoleRow(), consoleColumn() + countOf(sequence)); }

// CUB: cursor left
void moveLeft(const CsiAction& sequence) { moveCursorTo(consoleRow(), consoleColumn() - countOf(sequence)); }

// CNL: down, to the first column
void nextLine(const CsiAction& sequence) { moveCursorTo(consoleRow() + countOf(sequence), 0); }

// CPL: up, to the first column
void previousLine(const CsiAction& sequence) { moveCursorTo(consoleRow() - countOf(sequence), 0); }

// CHA, HPA: to a column of the row
void toColumn(const CsiAction& sequence) { moveCursorTo(consoleRow(), positionOf(sequence, 0)); }

// CUP, HVP: to row ; column
void toPosition(const CsiAction& sequence) {
    moveCursorTo(originRow() + positionOf(sequence, 0), positionOf(sequence, 1));
}

// ED: erase in the display (3 empties the history too, as the console's scroll-back)
void eraseInDisplay(const CsiAction& sequence) {
    const int row = consoleRow();
    const int column = consoleColumn();
    switch (parameter(sequence, 0)) {
        case 0:
            eraseCellSpan(row, column, columns - column, bgColor);
            eraseRows(row + 1, rows - 1, bgColor);
            break;
        case 1:
            eraseRows(0, row - 1, bgColor);
            eraseCellSpan(row, 0, column + 1, bgColor);
            break;
        case 3:
            clearHistory();
            [[fallthrough]];
        case 2:
            eraseRows(0, rows - 1, bgColor);
            break;
        default:
            return;
    }
    console.pendingWrap = false;
}

// EL: erase in the line
void eraseInLine(const CsiAction& sequence) {
    const int row = consoleRow();
    const int column = consoleColumn();
    switch (parameter(sequence, 0)) {
        case 0: eraseCellSpan(row, column, columns - column, bgColor); break;
        case 1: eraseCellSpan(row, 0, column + 1, bgColor); break;
        case 2: eraseCellSpan(row, 0, columns, bgColor); break;
        default: return;
    }
    console.pendingWrap = false;
}

// IL: insert lines at the cursor's row, in the region; outside it only the pending wrap ends
void insertLines(const CsiAction& sequence) {
    console.pendingWrap = false;
    if (!cursorInRegion()) return;
    scrollRowsDown(consoleRow(), console.regionBottom, clampedCount(countOf(sequence), rows), bgColor);
}

// DL: delete lines in the region; outside it only the pending wrap ends
void deleteLines(const CsiAction& sequence) {
    console.pendingWrap = false;
    if (!cursorInRegion()) return;
    deleteRows(consoleRow(), console.regionBottom, clampedCount(countOf(sequence), rows), bgColor);
}

// DCH: delete cells at the cursor
void deleteChars(const CsiAction& sequence) {
    deleteCells(clampedCount(countOf(sequence), cellsToRowEnd()));
    console.pendingWrap = false;
}

// ECH: erase cells from the cursor on
void eraseChars(const CsiAction& sequence) {
    eraseCellSpan(consoleRow(), consoleColumn(), clampedCount(countOf(sequence), cellsToRowEnd()), bgColor);
    console.pendingWrap = false;
}

// DA: device attributes, for CSI c and CSI 0 c
void deviceAttributes(const CsiAction& sequence) {
    if (parameter(sequence, 0) == 0) reportIdentity();
}

// VPA: to a row, same column
void toRow(const CsiAction& sequence) {
    moveCursorTo(originRow() + positionOf(sequence, 0), consoleColumn());
}

// TBC: clear the tab stop at the cursor (0) or all of them (3)
void clearTabStops(const CsiAction& sequence) {
    const long long which = parameter(sequence, 0);
    if (which == 0 && consoleColumn() < maxTabColumns) console.tabStops[consoleColumn()] = false;
    if (which == 3) std::fill(std::begin(console.tabStops), std::end(console.tabStops), false);
}

// SM, RM: the ANSI modes; only IRM (4) has an effect
void setAnsiModes(const CsiAction& sequence, bool on) {
    for (int index = 0; index < sequence.parameterCount; ++index)
        if (parameter(sequence, index) == 4) console.insertMode = on;
}
void setModes(const CsiAction& sequence) { setAnsiModes(sequence, true); }
void resetModes(const CsiAction& sequence) { setAnsiModes(sequence, false); }

// SGR: every parameter in turn
void selectRendition(const CsiAction& sequence) {
    Rendition& rendition = console.rendition;
    for (int index = 0; index < sequence.parameterCount; ++index) {
        const long long code = parameter(sequence, index);
        switch (code) {
            case 0: rendition = startRendition(); break;
            case 1: rendition.intensity = Intensity::bold; break;
            case 2: rendition.intensity = Intensity::half; break;
            case 4:
            case 21: rendition.underline = true; break;  // a single underline, as today's kernels
            case 7: rendition.reverse = true; break;
            case 10: console.fontMode = FontMode::charsets; break;
            case 11: console.fontMode = FontMode::straight; break;
            case 12: console.fontMode = FontMode::straightHigh; break;
            case 22: rendition.intensity = Intensity::normal; break;
            case 24: rendition.underline = false; break;
            case 27: rendition.reverse = false; break;
            case 38: index = extendedColour(sequence, index, shoehornForeground); break;
            case 39: rendition.foreground = consoleColours.defaultForeground; break;
            case 48: index = extendedColour(sequence, index, shoehornBackground); break;
            case 49: rendition.background = consoleColours.defaultBackground; break;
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
    applyRenditionColours();
}

// DSR: status (5) and cursor position (6), 1-based and origin-relative in origin mode
void deviceStatus(const CsiAction& sequence) {
    const long long which = parameter(sequence, 0);
    if (which == 5) queueString("\033[0n");
    if (which == 6)
        queueString("\033[" + std::to_string(consoleRow() - originRow() + 1) + ";" +
                    std::to_string(consoleColumn() + 1) + "R");
}

// DECSTBM: set the scrolling region; an invalid one is ignored, a valid one sends the cursor home
void setRegion(const CsiAction& sequence) {
    const long long top = std::max(parameter(sequence, 0), 1LL);
    const long long bottom = parameter(sequence, 1) ? parameter(sequence, 1) : rows;
    if (top >= bottom || bottom > rows) return;
    console.regionTop = static_cast<int>(top - 1);
    console.regionBottom = static_cast<int>(bottom - 1);
    moveCursorTo(originRow(), 0);
}

// CSI ]: the console's own settings. Of them only the half-bright colour (2) and the default pair (8)
// bear on what is drawn: the underline colour (1) does not, as underlines are drawn as a line.
void consoleSetting(const CsiAction& sequence) {
    switch (parameter(sequence, 0)) {
        case 2:
            if (parameter(sequence, 1) < paletteSize)
                consoleColours.halfBright = static_cast<int>(parameter(sequence, 1));
            break;
        case 8:  // the pair as now drawn becomes the default, and the rendition that default
            currentGlyphPair(consoleColours.defaultForeground, consoleColours.defaultBackground);
            console.rendition = startRendition();
            break;
        default: break;
    }
    applyRenditionColours();
}

// CSI s: save the cursor
void saveCursorSequence(const CsiAction&) { saveCursor(); }

// CSI u: restore the cursor
void restoreCursorSequence(const CsiAction&) { restoreCursor(); }

using CsiFunction = void (*)(const CsiAction&);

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
void setPrivateModes(const CsiAction& sequence, bool on) {
    for (int index = 0; index < sequence.parameterCount; ++index) {
        switch (parameter(sequence, index)) {
            case 1: setApplicationCursorKeys(on); break;  // DECCKM
            case 6:                                       // DECOM: the cursor goes to the (new) origin
                console.originMode = on;
                moveCursorTo(originRow(), 0);
                break;
            case 7: console.autoWrap = on; break;       // DECAWM
            case 25: setCursorBarEnabled(on); break;    // DECTCEM
            default: break;
        }
    }
}

}  // namespace

void consoleControl(unsigned char byte) {
    endOpenUtf8Sequence();
    switch (byte) {
        case 8: stepBack(); break;
        case 9: horizontalTab(); break;
        case 10:  // LF, VT and FF alike
        case 11:
        case 12: consoleLineFeed(); break;
        case 13: consoleCarriageReturn(); break;
        case 14: console.activeSet = 1; break;  // SO
        case 15: console.activeSet = 0; break;  // SI
        default: break;                         // NUL, BEL, DEL and the rest do nothing
    }
}

void consoleEscape(const unsigned char* intermediates, int intermediateCount, unsigned char final) {
    endOpenUtf8Sequence();
    if (intermediateCount == 0) {
        switch (final) {
            case 'c': resetTerminal(); break;                                // RIS
            case 'D': consoleLineFeed(); break;                              // IND
            case 'E':                                                        // NEL
                consoleCarriageReturn();
                consoleLineFeed();
                break;
            case 'H':                                                        // HTS
                if (consoleColumn() < maxTabColumns) console.tabStops[consoleColumn()] = true;
                break;
            case 'M': consoleReverseLineFeed(); break;                       // RI
            case 'Z': reportIdentity(); break;                               // DECID
            case '7': saveCursor(); break;                                   // DECSC
            case '8': restoreCursor(); break;                                // DECRC
            default: break;
        }
        return;
    }
    if (intermediateCount != 1) return;
    switch (intermediates[0]) {
        case '(': designate(0, final); break;
        case ')': designate(1, final); break;
        case '%':  // UTF-8 off (@) and on (G, 8)
            if (final == '@') console.utf8 = false;
            if (final == 'G' || final == '8') console.utf8 = true;
            break;
        case '#':
            if (final == '8') fillWithE();  // DECALN
            break;
        default: break;
    }
}

// Cells already drawn keep their pixels: the new colour shows in what is drawn from now on.
void consolePaletteEntry(int entry, int red, int green, int blue) {
    endOpenUtf8Sequence();
    consoleColours.palette[entry & (paletteSize - 1)] = rgb565(red, green, blue);
    applyRenditionColours();
}

void consolePaletteReset() {
    endOpenUtf8Sequence();
    resetConsolePalette();
    applyRenditionColours();
}

void consoleCsi(const CsiAction& sequence) {
    endOpenUtf8Sequence();
    if (sequence.intermediateCount != 0) return;
    if (sequence.leader == '?') {
        if (sequence.final == 'h' || sequence.final == 'l') setPrivateModes(sequence, sequence.final == 'h');
        return;
    }
    if (sequence.leader != 0 || sequence.final < firstFinal || sequence.final > 0x7E) return;
    if (const CsiFunction function = csiFunctions[sequence.final - firstFinal]) function(sequence);
}
