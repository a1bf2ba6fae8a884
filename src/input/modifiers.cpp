// The modifier latches, their indicator keys, and the press of the selected on-screen key.
#include "input/modifiers.h"

#include "config/config.h"
#include "sessions/sessions.h"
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

namespace {

// The indicator keys exist only when the on-screen keyboard was built.
void showIndicator(KeyButton* key, bool highlighted, const Config& config) {
    if (!config.vkeyboard || !key) return;
    if (highlighted)
        key->drawHighlighted();
    else
        key->drawPlain();
}

}  // namespace

void latchShift(const Config& config) {
    shiftActive = true;
    shiftTapped = false;  // the held key takes over
    showIndicator(shiftKey, true, config);
}

void latchCtrl(const Config& config) {
    ctrlActive = true;
    ctrlTapped = false;
    showIndicator(ctrlKey, true, config);
}

void releaseAlt(const Config& config) {
    altActive = false;
    altTapped = false;
    showIndicator(altKey, false, config);
}

void releaseShift(const Config& config) {
    if (capsLock) return;
    shiftActive = false;
    shiftTapped = false;
    showIndicator(shiftKey, false, config);
}

void releaseCtrl(const Config& config) {
    ctrlActive = false;
    ctrlTapped = false;
    showIndicator(ctrlKey, false, config);
}

void toggleCapsLock(const Config& config) {
    capsLock = !capsLock;
    shiftActive = capsLock;
    shiftTapped = false;
    showIndicator(shiftKey, capsLock, config);
}

void toggleAlt(const Config& config) {
    altActive = !altActive;
    altTapped = false;
    showIndicator(altKey, altActive, config);
}

void holdAlt(const Config& config) {
    altActive = true;
    altTapped = false;  // the held key takes over
    showIndicator(altKey, true, config);
}

bool altSendsEscape(const Config& config) { return config.consoleEmulation; }

// A tap switches a latch that is on off, and one that is off on until the next key typed.
using LatchAction = void (*)(const Config&);
namespace {

void tapSwitch(bool active, bool& tapped, LatchAction switchOn, LatchAction switchOff, const Config& config) {
    if (active) {
        switchOff(config);
        return;
    }
    switchOn(config);
    tapped = true;
}

}  // namespace

void tapLatch(Latch latch, const Config& config) {
    switch (latch) {
        case Latch::shift: tapSwitch(shiftActive, shiftTapped, latchShift, releaseShift, config); break;
        case Latch::ctrl: tapSwitch(ctrlActive, ctrlTapped, latchCtrl, releaseCtrl, config); break;
        case Latch::alt: tapSwitch(altActive, altTapped, toggleAlt, releaseAlt, config); break;
    }
}

void endTappedLatches(const Config& config) {
    if (shiftTapped) releaseShift(config);
    if (ctrlTapped) releaseCtrl(config);
    if (altTapped) releaseAlt(config);
}

namespace {

bool keyboardShown(const Config& config) { return config.vkeyboard && keyboard; }

}  // namespace

void pressSelectedKey(Sessions& sessions, const Config& config) {
    // The key's own strings go out unchanged; the latch is released even when nothing is sent.
    if (shiftActive) {
        if (keyboardShown(config)) sessions.shown().queue.type(keyboard->selectedShiftValue());
        releaseShift(config);
    } else if (ctrlActive) {
        if (keyboardShown(config)) sessions.shown().queue.type(keyboard->selectedCtrlValue());
        releaseCtrl(config);
    } else if (keyboardShown(config)) {
        sessions.shown().queue.type(keyboard->selectedValue());
    }
    endTappedLatches(config);
}
