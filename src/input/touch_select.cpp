// The long press, its extension and the tap on the selection.
#include "input/touch_select.h"

#include <algorithm>

#include "display/display.h"
#include "input/clipboard.h"
#include "input/copy_mode.h"
#include "input/device_input.h"

namespace {

using Phase = TouchSelection::Phase;

bool inText(const CellGeometry& cells, const Terminal& t, int x, int y) {
    return x >= 0 && y >= 0 && x < t.columns() * cells.charWidth && y < t.rows() * cells.charHeight;
}

// From the word to the cell under the finger, in reading order: the whole word while on it.
Selection extendedTo(const Selection& word, const TextPoint& point) {
    if (point < word.anchor) return Selection{word.extent, point};
    if (word.extent < point) return Selection{word.anchor, point};
    return word;
}

void extend(const TouchSelection& touch, Terminal& t, int x, int y, Display& display) {
    const int charWidth = display.geometry.charWidth;
    const int charHeight = display.geometry.charHeight;
    if (y < 0) t.moveViewBack(1);
    if (y >= t.rows() * charHeight) t.moveViewForward(1);
    const int row = std::clamp(y / charHeight, 0, t.rows() - 1);
    const int column = std::clamp(x / charWidth, 0, t.columns() - 1);
    const Selection selection = extendedTo(touch.word, TextPoint{lineOfViewRow(t, row), column});
    const Selection* shownNow = shownSelection(display);
    if (!shownNow || !(shownNow->anchor == selection.anchor) || !(shownNow->extent == selection.extent))
        showSelection(display, selection, true);
}

// A press held still long enough: the word under it, if any.
void takeLongPress(TouchSelection& touch, Terminal& t, Display& display) {
    touch.tapOnSelection = false;
    const auto found = wordAt(t, lineOfViewRow(t, touch.pressRow), touch.pressColumn);
    if (!found) {
        touch.phase = Phase::ignored;
        return;
    }
    touch.word = *found;
    touch.phase = Phase::selecting;
    showSelection(display, touch.word, true);
}

// The finger lifted: a selection made is copied.
void lifted(DeviceInput& input, Display& display) {
    const Selection* made = shownSelection(display);
    if (input.touchSelection.phase == Phase::selecting && made)
        copySelection(input.clipboard, input.sessions->shownTerminal(), *made, display);
    input.touchSelection.phase = Phase::idle;
}

}  // namespace

bool followTouchSelection(DeviceInput& input, bool pressed, int x, int y, long long nowMicros, Display& display) {
    const CellGeometry& cells = display.geometry;
    const int charWidth = cells.charWidth;
    const int charHeight = cells.charHeight;
    Terminal* t = input.sessions->shownTerminal();
    if (!pressed) {
        lifted(input, display);
        return false;
    }
    if (!t) return false;
    TouchSelection& touch = input.touchSelection;
    switch (touch.phase) {
        case Phase::idle:
            touch.phase = inText(cells, *t, x, y) && !copyModeOn(input.copyMode) ? Phase::pressing : Phase::ignored;
            touch.pressRow = y / charHeight;
            touch.pressColumn = x / charWidth;
            touch.pressedAt = nowMicros;
            return false;
        case Phase::pressing:
            if (!inText(cells, *t, x, y) || y / charHeight != touch.pressRow || x / charWidth != touch.pressColumn) {
                touch.phase = Phase::ignored;
                touch.tapOnSelection = false;
                return false;
            }
            if (nowMicros - touch.pressedAt >= longPressMicros) takeLongPress(touch, *t, display);
            return touch.phase == Phase::selecting;
        case Phase::selecting: extend(touch, *t, x, y, display); return true;
        case Phase::ignored: return false;
    }
    return false;
}

void touchPressed(DeviceInput& input, int x, int y, const Display& display) {
    TouchSelection& touch = input.touchSelection;
    // A held press comes again as the key repeat: once it made a selection or a drag it is no tap.
    if (touch.phase == Phase::selecting || touch.phase == Phase::ignored) return;
    touch.tapOnSelection = false;
    const Terminal* t = input.sessions->shownTerminal();
    const Selection* selection = shownSelection(display);
    if (!t || !selection || copyModeOn(input.copyMode) || !inText(display.geometry, *t, x, y)) return;
    touch.tapRow = y / display.geometry.charHeight;
    touch.tapColumn = x / display.geometry.charWidth;
    const TextPoint tapped{lineOfViewRow(*t, touch.tapRow), touch.tapColumn};
    touch.tapOnSelection = selectionContains(*t, *selection, tapped);
}

void touchReleased(DeviceInput& input, int x, int y, Display& display) {
    TouchSelection& touch = input.touchSelection;
    // The release as an event comes before the next reading: what follows it finds the copy made.
    lifted(input, display);
    const CellGeometry& cells = display.geometry;
    if (touch.tapOnSelection && y / cells.charHeight == touch.tapRow && x / cells.charWidth == touch.tapColumn)
        askToPaste(input.clipboard);
    touch.tapOnSelection = false;
}
