// The long press, its extension and the tap on the selection.
#include "input/touch_select.h"

#include <algorithm>

#include "display/display.h"
#include "input/clipboard.h"
#include "input/copy_mode.h"

namespace {

enum class Phase {
    idle,       // no finger down
    pressing,   // down on a cell of the text, not yet long
    selecting,  // the long press took a word; moving extends it
    ignored,    // down elsewhere, moved, or long on a blank: a drag or nothing
};

Phase phase = Phase::idle;
int pressRow = 0;
int pressColumn = 0;
long long pressedAt = 0;
Selection word;  // what the long press took

bool tapOnSelection = false;  // the press event came on the selection shown
int tapRow = 0;
int tapColumn = 0;

bool inText(const CellGeometry& cells, const Terminal& t, int x, int y) {
    return x >= 0 && y >= 0 && x < t.columns() * cells.charWidth && y < t.rows() * cells.charHeight;
}

// From the word to the cell under the finger, in reading order: the whole word while on it.
Selection extendedTo(const TextPoint& point) {
    if (point < word.anchor) return Selection{word.extent, point};
    if (word.extent < point) return Selection{word.anchor, point};
    return word;
}

void extend(Display& display, Terminal& t, int x, int y) {
    const int charWidth = display.geometry.charWidth;
    const int charHeight = display.geometry.charHeight;
    if (y < 0) t.moveViewBack(1);
    if (y >= t.rows() * charHeight) t.moveViewForward(1);
    const int row = std::clamp(y / charHeight, 0, t.rows() - 1);
    const int column = std::clamp(x / charWidth, 0, t.columns() - 1);
    const Selection selection = extendedTo(TextPoint{lineOfViewRow(t, row), column});
    const Selection* shownNow = shownSelection(display);
    if (!shownNow || !(shownNow->anchor == selection.anchor) || !(shownNow->extent == selection.extent))
        showSelection(display, selection, true);
}

// A press held still long enough: the word under it, if any.
void takeLongPress(Display& display, Terminal& t) {
    tapOnSelection = false;
    const auto found = wordAt(t, lineOfViewRow(t, pressRow), pressColumn);
    if (!found) {
        phase = Phase::ignored;
        return;
    }
    word = *found;
    phase = Phase::selecting;
    showSelection(display, word, true);
}

// The finger lifted: a selection made is copied.
void lifted(Display& display) {
    const Selection* made = shownSelection(display);
    if (phase == Phase::selecting && made) copySelection(*made, display);
    phase = Phase::idle;
}

}  // namespace

bool followTouchSelection(bool pressed, int x, int y, long long nowMicros, Display& display) {
    const CellGeometry& cells = display.geometry;
    const int charWidth = cells.charWidth;
    const int charHeight = cells.charHeight;
    Terminal* t = shownTerminal(display);
    if (!pressed) {
        lifted(display);
        return false;
    }
    if (!t) return false;
    switch (phase) {
        case Phase::idle:
            phase = inText(cells, *t, x, y) && !copyModeOn() ? Phase::pressing : Phase::ignored;
            pressRow = y / charHeight;
            pressColumn = x / charWidth;
            pressedAt = nowMicros;
            return false;
        case Phase::pressing:
            if (!inText(cells, *t, x, y) || y / charHeight != pressRow || x / charWidth != pressColumn) {
                phase = Phase::ignored;
                tapOnSelection = false;
                return false;
            }
            if (nowMicros - pressedAt >= longPressMicros) takeLongPress(display, *t);
            return phase == Phase::selecting;
        case Phase::selecting: extend(display, *t, x, y); return true;
        case Phase::ignored: return false;
    }
    return false;
}

void touchPressed(int x, int y, const Display& display) {
    // A held press comes again as the key repeat: once it made a selection or a drag it is no tap.
    if (phase == Phase::selecting || phase == Phase::ignored) return;
    tapOnSelection = false;
    const Terminal* t = shownTerminal(display);
    const Selection* selection = shownSelection(display);
    if (!t || !selection || copyModeOn() || !inText(display.geometry, *t, x, y)) return;
    tapRow = y / display.geometry.charHeight;
    tapColumn = x / display.geometry.charWidth;
    tapOnSelection = selectionContains(*t, *selection, TextPoint{lineOfViewRow(*t, tapRow), tapColumn});
}

void touchReleased(int x, int y, Display& display) {
    // The release as an event comes before the next reading: what follows it finds the copy made.
    lifted(display);
    if (tapOnSelection && y / display.geometry.charHeight == tapRow && x / display.geometry.charWidth == tapColumn)
        askToPaste();
    tapOnSelection = false;
}
