// Copy mode on the joystick: a copy cursor moved over the screen and its history, a selection marked
// from it and copied; meanwhile nothing goes to the shell and the top right cells show COPY.
#pragma once

#include "terminal/selection.h"

struct DeviceInput;
struct Display;
class Terminal;

struct CopyMode {
    bool active = false;
    bool marking = false;  // button 0 marked where the selection starts
    TextPoint anchor;      // where it starts
    TextPoint cursor;      // the copy cursor
};

bool copyModeOn(const CopyMode& copyMode);
// The copy cursor on the cell the text cursor of shown, the shown terminal (none: no copy mode), shows in.
void enterCopyMode(CopyMode& copyMode, Terminal* shown, Display& display);
// Leaves without copying (button 1, a switch of session).
void leaveCopyMode(CopyMode& copyMode, Display& display);
// A joystick button while in copy mode, after switch_keys: the directions move the copy cursor (the
// view following it past the top or bottom row), 0 marks the start and then copies, 3 copies the word
// under the cursor, 1 leaves; 2 and the diagonals do nothing. False for the buttons it leaves alone.
bool copyModeButtonDown(DeviceInput& input, int button, Display& display);
