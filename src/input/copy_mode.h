// Copy mode on the joystick: a copy cursor moved over the screen and its history, a selection marked
// from it and copied; meanwhile nothing goes to the shell and the top right cells show COPY.
#pragma once

class Sessions;

bool copyModeOn();
// The copy cursor on the cell the text cursor shows in.
void enterCopyMode(Sessions& sessions);
// Leaves without copying (button 1, a switch of session).
void leaveCopyMode(Sessions& sessions);
// A joystick button while in copy mode, after switch_keys: the directions move the copy cursor (the
// view following it past the top or bottom row), 0 marks the start and then copies, 3 copies the word
// under the cursor, 1 leaves; 2 and the diagonals do nothing. False for the buttons it leaves alone.
bool copyModeButtonDown(int button, Sessions& sessions);
