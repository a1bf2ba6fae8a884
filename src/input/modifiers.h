// The modifier latches and the actions that set, release and show them.
#pragma once

struct Config;
struct DeviceInput;

struct Latches {
    bool shiftActive = false;
    bool ctrlActive = false;
    bool altActive = false;
    bool capsLock = false;  // while set, shiftActive is never released
    bool fnHeld = false;    // joystick button 8 or Right Ctrl held
    // Switched on by a tap rather than by a held key: the next key typed ends them.
    bool shiftTapped = false;
    bool ctrlTapped = false;
    bool altTapped = false;
};

// The indicator keys show the latches when the on-screen keyboard is on.
void latchShift(DeviceInput& input, const Config& config);  // a Shift key down
void latchCtrl(DeviceInput& input, const Config& config);   // the Left Ctrl key down
void releaseAlt(DeviceInput& input, const Config& config);  // the Left Alt key up
void releaseShift(DeviceInput& input, const Config& config);
void releaseCtrl(DeviceInput& input, const Config& config);
void toggleCapsLock(DeviceInput& input, const Config& config);
void toggleAlt(DeviceInput& input, const Config& config);
// With the console emulation both Alt keys are its Meta, on while held; a repeat of the press keeps it on.
void holdAlt(DeviceInput& input, const Config& config);
// With the console emulation Alt sends ESC before the key's bytes, as the Linux console's meta mode does;
// the basic interpreter's keyboard sets the byte's top bit instead.
bool altSendsEscape(const Config& config);
// The selected key's strings through the latches; with latchkeys a selected SHF, CTR or ALT label
// switches its latch as a tap on it does.
void pressSelectedKey(DeviceInput& input, const Config& config);

enum class Latch { shift, ctrl, alt };
// The latch of the modifier block's row 0, 1 or 2: SHF, CTR, ALT.
Latch latchOfRow(int row);
// A tap on the latch's label with touchtype: the latch on, as if its key were held for the next key typed,
// or off again when it is on.
void tapLatch(DeviceInput& input, Latch latch, const Config& config);
// A key typed (the selected on-screen key, a USB key's character) ends the latches that a tap switched on.
void endTappedLatches(DeviceInput& input, const Config& config);
