// The long press, its extension and the tap on the selection.
#include "input/touch_select.h"

#include <algorithm>

#include "display/geometry.h"
#include "display/renderer.h"
#include "input/clipboard.h"
#include "input/copy_mode.h"
#include "sessions/sessions.h"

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

bool inText(const Terminal& t, int x, int y) {
    return x >= 0 && y >= 0 && x < t.columns() * charWidth && y < t.rows() * charHeight;
}

// From the word to the cell under the finger, in reading order: the whole word while on it.
Selection extendedTo(const TextPoint& point) {
    if (point < word.anchor) return Selection{word.extent, point};
    if (word.extent < point) return Selection{word.anchor, point};
    return word;
}

void extend(Terminal& t, int x, int y) {
    if (y < 0) t.moveViewBack(1);
    if (y >= t.rows() * charHeight) t.moveViewForward(1);
    const int row = std::clamp(y / charHeight, 0, t.rows() - 1);
    const int column = std::clamp(x / charWidth, 0, t.columns() - 1);
    const Selection selection = extendedTo(TextPoint{lineOfViewRow(t, row), column});
    const Selection* shownNow = shownSelection();
    if (!shownNow || !(shownNow->anchor == selection.anchor) || !(shownNow->extent == selection.extent))
        showSelection(t, selection, true);
}

// A press held still long enough: the word under it, if any.
void takeLongPress(Terminal& t) {
    tapOnSelection = false;
    const auto found = wordAt(t, lineOfViewRow(t, pressRow), pressColumn);
    if (!found) {
        phase = Phase::ignored;
        return;
    }
    word = *found;
    phase = Phase::selecting;
    showSelection(t, word, true);
}

// The finger lifted: a selection made is copied.
void lifted(Sessions& sessions) {
    const Selection* made = shownSelection();
    if (phase == Phase::selecting && made) copySelection(sessions, *made);
    phase = Phase::idle;
}

}  // namespace

bool followTouchSelection(Sessions& sessions, bool pressed, int x, int y, long long nowMicros) {
    Terminal* t = sessions.shownTerminal();
    if (!pressed) {
        lifted(sessions);
        return false;
    }
    if (!t) return false;
    switch (phase) {
        case Phase::idle:
            phase = inText(*t, x, y) && !copyModeOn() ? Phase::pressing : Phase::ignored;
            pressRow = y / charHeight;
            pressColumn = x / charWidth;
            pressedAt = nowMicros;
            return false;
        case Phase::pressing:
            if (!inText(*t, x, y) || y / charHeight != pressRow || x / charWidth != pressColumn) {
                phase = Phase::ignored;
                tapOnSelection = false;
                return false;
            }
            if (nowMicros - pressedAt >= longPressMicros) takeLongPress(*t);
            return phase == Phase::selecting;
        case Phase::selecting: extend(*t, x, y); return true;
        case Phase::ignored: return false;
    }
    return false;
}

void touchPressed(Sessions& sessions, int x, int y) {
    // A held press comes again as the key repeat: once it made a selection or a drag it is no tap.
    if (phase == Phase::selecting || phase == Phase::ignored) return;
    tapOnSelection = false;
    const Terminal* t = sessions.shownTerminal();
    const Selection* selection = shownSelection();
    if (!t || !selection || copyModeOn() || !inText(*t, x, y)) return;
    tapRow = y / charHeight;
    tapColumn = x / charWidth;
    tapOnSelection = selectionContains(*t, *selection, TextPoint{lineOfViewRow(*t, tapRow), tapColumn});
}

void touchReleased(Sessions& sessions, int x, int y) {
    // The release as an event comes before the next reading: what follows it finds the copy made.
    lifted(sessions);
    if (tapOnSelection && y / charHeight == tapRow && x / charWidth == tapColumn) askToPaste();
    tapOnSelection = false;
}
