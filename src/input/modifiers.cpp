// The modifier latches, their indicator keys, and the press of the selected on-screen key.
#include "input/modifiers.h"

#include "config/settings.h"
#include "input/input_queue.h"
#include "vkeyboard/key_button.h"
#include "vkeyboard/virtual_keyboard.h"

bool shiftActive = false;
bool ctrlActive = false;
bool altActive = false;
bool capsLock = false;
bool fnHeld = false;
bool shiftTapped = false;
bool ctrlTapped = false;
bool altTapped = false;

// The indicator keys exist only when the on-screen keyboard was built.
static void showIndicator(KeyButton* key, bool highlighted) {
    if (!vkeyboardEnabled || !key) return;
    if (highlighted)
        key->drawHighlighted();
    else
        key->drawPlain();
}

void latchShift() {
    shiftActive = true;
    shiftTapped = false;  // the held key takes over
    showIndicator(shiftKey, true);
}

void latchCtrl() {
    ctrlActive = true;
    ctrlTapped = false;
    showIndicator(ctrlKey, true);
}

void releaseAlt() {
    altActive = false;
    altTapped = false;
    showIndicator(altKey, false);
}

void releaseShift() {
    if (capsLock) return;
    shiftActive = false;
    shiftTapped = false;
    showIndicator(shiftKey, false);
}

void releaseCtrl() {
    ctrlActive = false;
    ctrlTapped = false;
    showIndicator(ctrlKey, false);
}

void toggleCapsLock() {
    capsLock = !capsLock;
    shiftActive = capsLock;
    shiftTapped = false;
    showIndicator(shiftKey, capsLock);
}

void toggleAlt() {
    altActive = !altActive;
    altTapped = false;
    showIndicator(altKey, altActive);
}

void holdAlt() {
    altActive = true;
    altTapped = false;  // the held key takes over
    showIndicator(altKey, true);
}

bool altSendsEscape() { return consoleEmulation; }

// A tap switches a latch that is on off, and one that is off on until the next key typed.
static void tapSwitch(bool active, bool& tapped, void (*switchOn)(), void (*switchOff)()) {
    if (active) {
        switchOff();
        return;
    }
    switchOn();
    tapped = true;
}

void tapLatch(Latch latch) {
    switch (latch) {
        case Latch::shift: tapSwitch(shiftActive, shiftTapped, latchShift, releaseShift); break;
        case Latch::ctrl: tapSwitch(ctrlActive, ctrlTapped, latchCtrl, releaseCtrl); break;
        case Latch::alt: tapSwitch(altActive, altTapped, toggleAlt, releaseAlt); break;
    }
}

void endTappedLatches() {
    if (shiftTapped) releaseShift();
    if (ctrlTapped) releaseCtrl();
    if (altTapped) releaseAlt();
}

static bool keyboardShown() { return vkeyboardEnabled && keyboard; }

void pressSelectedKey() {
    // The key's own strings go out unchanged; the latch is released even when nothing is sent.
    if (shiftActive) {
        if (keyboardShown()) queueString(keyboard->selectedShiftValue());
        releaseShift();
    } else if (ctrlActive) {
        if (keyboardShown()) queueString(keyboard->selectedCtrlValue());
        releaseCtrl();
    } else if (keyboardShown()) {
        queueString(keyboard->selectedValue());
    }
    endTappedLatches();
}
