// Copy mode: the copy cursor, the mark and the copy.
#include "input/copy_mode.h"

#include <algorithm>

#include "display/display.h"
#include "input/clipboard.h"
#include "input/device_input.h"

namespace {

// The copy cursor in reverse video, or the selection from the mark to it.
void showCursor(const CopyMode& mode, Display& display) {
    // Without a mark both ends are the cursor, so the selection shown starts and ends on its cell.
    showSelection(display, Selection{mode.marking ? mode.anchor : mode.cursor, mode.cursor}, true);
}

// The view moves just as far as it must to show the copy cursor.
void followCursor(const CopyMode& mode, Terminal& t) {
    const long long top = lineOfViewRow(t, 0);
    const long long bottom = top + t.rows() - 1;
    if (mode.cursor.line < top) t.moveViewBack(static_cast<int>(top - mode.cursor.line));
    if (mode.cursor.line > bottom) t.moveViewForward(static_cast<int>(mode.cursor.line - bottom));
}

void moveCursor(CopyMode& mode, Terminal& t, int lines, int columns, Display& display) {
    const long long oldest = t.history.rowsEver() - t.history.rowCount();
    const long long newest = t.history.rowsEver() + t.rows() - 1;
    mode.cursor.line = std::clamp(mode.cursor.line + lines, oldest, newest);
    // The column stops at either edge; it does not wrap to the next line.
    mode.cursor.column = std::clamp(mode.cursor.column + columns, 0, t.columns() - 1);
    followCursor(mode, t);
    showCursor(mode, display);
}

}  // namespace

bool copyModeOn(const CopyMode& copyMode) { return copyMode.active; }

void enterCopyMode(CopyMode& copyMode, Terminal* shown, Display& display) {
    if (!shown) return;
    copyMode.active = true;
    // The anchor keeps its old value, which is not read until button 0 sets it and marking
    // together.
    copyMode.marking = false;
    copyMode.cursor = TextPoint{lineOfViewRow(*shown, shown->cursorRow), shown->cursorColumn};
    setModeMark(display, "COPY");
    showCursor(copyMode, display);
}

void leaveCopyMode(CopyMode& copyMode, Display& display) {
    // Outside copy mode this must change nothing, or it would clear the mode mark and hide a
    // selection shown for another reason.
    if (!copyMode.active) return;
    copyMode.active = false;
    setModeMark(display, "");
    hideSelection(display);
}

bool copyModeButtonDown(DeviceInput& input, int button, Display& display) {
    Terminal* t = input.sessions->shownTerminal();
    if (!t) return false;
    CopyMode& mode = input.copyMode;
    switch (button) {
        // The directions leave the repeat running, so a held one keeps moving the cursor.
        case 11: moveCursor(mode, *t, -1, 0, display); return true;
        case 12: moveCursor(mode, *t, 1, 0, display); return true;
        case 13: moveCursor(mode, *t, 0, -1, display); return true;
        case 14: moveCursor(mode, *t, 0, 1, display); return true;
        case 15:
        case 16:
        case 17:
        case 18:
        // Returning true swallows the button; otherwise buttonDown would go on to send Return for
        // 2.
        case 2: return true;
        default: break;
    }
    if (button != 0 && button != 1 && button != 3) return false;
    // Held, these act once: a repeat would copy what was only just marked.
    input.repeat.event.type = 0;
    if (button == 1) {
        leaveCopyMode(mode, display);
    } else if (button == 3) {
        const auto word = wordAt(*t, mode.cursor.line, mode.cursor.column);
        leaveCopyMode(mode, display);
        // The copy follows leaveCopyMode, which hides the selection, so that the copied word stays
        // shown. With no word under the cursor the clipboard keeps its text.
        if (word) copySelection(input.clipboard, t, *word, display);
    } else if (!mode.marking) {
        mode.marking = true;
        mode.anchor = mode.cursor;
        showCursor(mode, display);
    } else {
        leaveCopyMode(mode, display);
        // leaveCopyMode leaves anchor and cursor as they were, so both can still be read here.
        copySelection(input.clipboard, t, Selection{mode.anchor, mode.cursor}, display);
    }
    return true;
}
