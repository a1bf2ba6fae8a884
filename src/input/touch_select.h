// Selecting by touch (on a desktop the left mouse button) on the text area: a press held still on a
// cell for half a second takes the word under it, moving extends the selection to the cell under the
// finger, lifting copies it; a tap on the selection while it shows pastes it.
#pragma once

class Sessions;

constexpr long long longPressMicros = 500000;

// One reading of the touch screen per tick, taken at nowMicros: true while a selection is being made,
// when the finger drags no view (past the top or bottom of the text the view moves a row a reading).
bool followTouchSelection(Sessions& sessions, bool pressed, int x, int y, long long nowMicros);
// The press and release as events: a tap can come and go between two readings. The release copies a
// selection made at once; the next reading may come later than what follows it.
void touchPressed(Sessions& sessions, int x, int y);
void touchReleased(Sessions& sessions, int x, int y);
