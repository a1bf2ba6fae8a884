// Selecting by touch (on a desktop the left mouse button) on the text area: a press held still on a
// cell for half a second takes the word under it, moving extends the selection to the cell under the
// finger, lifting copies it; a tap on the selection while it shows pastes it.
#pragma once

#include "terminal/selection.h"

struct DeviceInput;
struct Display;

constexpr long long longPressMicros = 500000;

struct TouchSelection {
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
};

// One reading of the touch screen per tick, taken at nowMicros: true while a selection is being made,
// when the finger drags no view (past the top or bottom of the text the view moves a row a reading).
bool followTouchSelection(DeviceInput& input, bool pressed, int x, int y, long long nowMicros, Display& display);
// The press and release as events: a tap can come and go between two readings. The release copies a
// selection made at once; the next reading may come later than what follows it.
void touchPressed(DeviceInput& input, int x, int y, const Display& display);
void touchReleased(DeviceInput& input, int x, int y, Display& display);
