// Copy mode: the copy cursor, the mark and the copy.
#include "input/copy_mode.h"

#include <algorithm>

#include "display/renderer.h"
#include "input/clipboard.h"
#include "input/event_dispatch.h"
#include "sessions/sessions.h"

namespace {

bool active = false;
bool marking = false;  // button 0 marked where the selection starts
TextPoint anchor;
TextPoint cursor;

// The copy cursor in reverse video, or the selection from the mark to it.
void showCursor(Terminal& t) { showSelection(t, Selection{marking ? anchor : cursor, cursor}, true); }

// The view moves just as far as it must to show the copy cursor.
void followCursor(Terminal& t) {
    const long long top = lineOfViewRow(t, 0);
    const long long bottom = top + t.rows() - 1;
    if (cursor.line < top) t.moveViewBack(static_cast<int>(top - cursor.line));
    if (cursor.line > bottom) t.moveViewForward(static_cast<int>(cursor.line - bottom));
}

void moveCursor(Terminal& t, int lines, int columns) {
    const long long oldest = t.history.rowsEver() - t.history.rowCount();
    const long long newest = t.history.rowsEver() + t.rows() - 1;
    cursor.line = std::clamp(cursor.line + lines, oldest, newest);
    cursor.column = std::clamp(cursor.column + columns, 0, t.columns() - 1);
    followCursor(t);
    showCursor(t);
}

}  // namespace

bool copyModeOn() { return active; }

void enterCopyMode(Sessions& sessions) {
    Terminal* t = sessions.shownTerminal();
    if (!t) return;
    active = true;
    marking = false;
    cursor = TextPoint{lineOfViewRow(*t, t->cursorRow), t->cursorColumn};
    setModeMark("COPY");
    showCursor(*t);
}

void leaveCopyMode(Sessions& sessions) {
    if (!active) return;
    active = false;
    setModeMark("");
    if (Terminal* t = sessions.shownTerminal()) hideSelection(*t);
}

bool copyModeButtonDown(int button, Sessions& sessions) {
    Terminal* t = sessions.shownTerminal();
    if (!t) return false;
    switch (button) {
        case 11: moveCursor(*t, -1, 0); return true;
        case 12: moveCursor(*t, 1, 0); return true;
        case 13: moveCursor(*t, 0, -1); return true;
        case 14: moveCursor(*t, 0, 1); return true;
        case 15:
        case 16:
        case 17:
        case 18:
        case 2: return true;
        default: break;
    }
    if (button != 0 && button != 1 && button != 3) return false;
    // Held, these act once: a repeat would copy what was only just marked.
    repeatEvent.type = 0;
    if (button == 1) {
        leaveCopyMode(sessions);
    } else if (button == 3) {
        const auto word = wordAt(*t, cursor.line, cursor.column);
        leaveCopyMode(sessions);
        if (word) copySelection(sessions, *word);
    } else if (!marking) {
        marking = true;
        anchor = cursor;
        showCursor(*t);
    } else {
        leaveCopyMode(sessions);
        copySelection(sessions, Selection{anchor, cursor});
    }
    return true;
}
