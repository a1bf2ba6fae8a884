// The modifier latches and the actions that set, release and show them.
#pragma once

extern bool shiftActive;
extern bool ctrlActive;
extern bool altActive;
extern bool capsLock;   // while set, shiftActive is never released
extern bool fnHeld;     // joystick button 8 or Right Ctrl held

void latchShift();  // a Shift key down
void latchCtrl();   // the Left Ctrl key down
void releaseAlt();  // the Left Alt key up
void releaseShift();
void releaseCtrl();
void toggleCapsLock();
void toggleAlt();
void pressSelectedKey();
