// The long press, its extension and the tap on the selection.
#include "input/touch_select.h"

#include <algorithm>

#include "display/geometry.h"
#include "display/renderer.h"
#include "input/clipboard.h"
#include "input/copy_mode.h"
#include "input/device_input.h"

namespace {

using Phase = TouchSelection::Phase;

bool inText(const Terminal& t, int x, int y) {
    return x >= 0 && y >= 0 && x < t.columns() * charWidth && y < t.rows() * charHeight;
}

// From the word to the cell under the finger, in reading order: the whole word while on it.
Selection extendedTo(const Selection& word, const TextPoint& point) {
    if (point < word.anchor) return Selection{word.extent, point};
    if (word.extent < point) return Selection{word.anchor, point};
    return word;
}

void extend(const TouchSelection& touch, Terminal& t, int x, int y) {
    if (y < 0) t.moveViewBack(1);
    if (y >= t.rows() * charHeight) t.moveViewForward(1);
    const int row = std::clamp(y / charHeight, 0, t.rows() - 1);
    const int column = std::clamp(x / charWidth, 0, t.columns() - 1);
    const Selection selection = extendedTo(touch.word, TextPoint{lineOfViewRow(t, row), column});
    const Selection* shownNow = shownSelection();
    if (!shownNow || !(shownNow->anchor == selection.anchor) || !(shownNow->extent == selection.extent))
        showSelection(t, selection, true);
}

// A press held still long enough: the word under it, if any.
void takeLongPress(TouchSelection& touch, Terminal& t) {
    touch.tapOnSelection = false;
    const auto found = wordAt(t, lineOfViewRow(t, touch.pressRow), touch.pressColumn);
    if (!found) {
        touch.phase = Phase::ignored;
        return;
    }
    touch.word = *found;
    touch.phase = Phase::selecting;
    showSelection(t, touch.word, true);
}

// The finger lifted: a selection made is copied.
void lifted(DeviceInput& input) {
    const Selection* made = shownSelection();
    Terminal* t = input.sessions->shownTerminal();
    if (input.touchSelection.phase == Phase::selecting && made && t) copySelection(input.clipboard, *t, *made);
    input.touchSelection.phase = Phase::idle;
}

}  // namespace

bool followTouchSelection(DeviceInput& input, bool pressed, int x, int y, long long nowMicros) {
    Terminal* t = input.sessions->shownTerminal();
    if (!pressed) {
        lifted(input);
        return false;
    }
    if (!t) return false;
    TouchSelection& touch = input.touchSelection;
    switch (touch.phase) {
        case Phase::idle:
            touch.phase = inText(*t, x, y) && !copyModeOn(input.copyMode) ? Phase::pressing : Phase::ignored;
            touch.pressRow = y / charHeight;
            touch.pressColumn = x / charWidth;
            touch.pressedAt = nowMicros;
            return false;
        case Phase::pressing:
            if (!inText(*t, x, y) || y / charHeight != touch.pressRow || x / charWidth != touch.pressColumn) {
                touch.phase = Phase::ignored;
                touch.tapOnSelection = false;
                return false;
            }
            if (nowMicros - touch.pressedAt >= longPressMicros) takeLongPress(touch, *t);
            return touch.phase == Phase::selecting;
        case Phase::selecting: extend(touch, *t, x, y); return true;
        case Phase::ignored: return false;
    }
    return false;
}

void touchPressed(DeviceInput& input, int x, int y) {
    TouchSelection& touch = input.touchSelection;
    // A held press comes again as the key repeat: once it made a selection or a drag it is no tap.
    if (touch.phase == Phase::selecting || touch.phase == Phase::ignored) return;
    touch.tapOnSelection = false;
    const Terminal* t = input.sessions->shownTerminal();
    const Selection* selection = shownSelection();
    if (!t || !selection || copyModeOn(input.copyMode) || !inText(*t, x, y)) return;
    touch.tapRow = y / charHeight;
    touch.tapColumn = x / charWidth;
    const TextPoint tapped{lineOfViewRow(*t, touch.tapRow), touch.tapColumn};
    touch.tapOnSelection = selectionContains(*t, *selection, tapped);
}

void touchReleased(DeviceInput& input, int x, int y) {
    TouchSelection& touch = input.touchSelection;
    // The release as an event comes before the next reading: what follows it finds the copy made.
    lifted(input);
    if (touch.tapOnSelection && y / charHeight == touch.tapRow && x / charWidth == touch.tapColumn)
        askToPaste(input.clipboard);
    touch.tapOnSelection = false;
}
