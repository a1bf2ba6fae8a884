// The modifier latches and the actions that set, release and show them.
#pragma once

class Sessions;

struct Config;

extern bool shiftActive;
extern bool ctrlActive;
extern bool altActive;
extern bool capsLock;   // while set, shiftActive is never released
extern bool fnHeld;     // joystick button 8 or Right Ctrl held
// Switched on by a tap rather than by a held key: the next key typed ends them.
extern bool shiftTapped;
extern bool ctrlTapped;
extern bool altTapped;

// The indicator keys show the latches when the on-screen keyboard is on.
void latchShift(const Config& config);  // a Shift key down
void latchCtrl(const Config& config);   // the Left Ctrl key down
void releaseAlt(const Config& config);  // the Left Alt key up
void releaseShift(const Config& config);
void releaseCtrl(const Config& config);
void toggleCapsLock(const Config& config);
void toggleAlt(const Config& config);
// With the console emulation both Alt keys are its Meta, on while held; a repeat of the press keeps it on.
void holdAlt(const Config& config);
// With the console emulation Alt sends ESC before the key's bytes, as the Linux console's meta mode does;
// the basic interpreter's keyboard sets the byte's top bit instead.
bool altSendsEscape(const Config& config);
void pressSelectedKey(Sessions& sessions, const Config& config);

enum class Latch { shift, ctrl, alt };
// A tap on the latch's label with touchtype: the latch on, as if its key were held for the next key typed,
// or off again when it is on.
void tapLatch(Latch latch, const Config& config);
// A key typed (the selected on-screen key, a USB key's character) ends the latches that a tap switched on.
void endTappedLatches(const Config& config);
