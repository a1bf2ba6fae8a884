// The modifier latches, their indicator keys, and the press of the selected on-screen key.
#include "input/modifiers.h"

#include "config/config.h"
#include "input/device_input.h"
#include "vkeyboard/key_button.h"
#include "vkeyboard/key_section.h"
#include "vkeyboard/virtual_keyboard.h"

namespace {

// The indicator keys exist only when the on-screen keyboard was built.
void showIndicator(KeyButton* key, bool highlighted, const Config& config) {
    // Callers set the latch flags before coming here, so a latch works the same when it has no key
    // to draw.
    if (!config.vkeyboard || !key) return;
    if (highlighted)
        key->drawHighlighted();
    else
        key->drawPlain();
}

// A tap switches a latch that is on off, and one that is off on until the next key typed.
using LatchAction = void (*)(DeviceInput&, const Config&);
// The active flag comes in by value and decides the direction; tapped is a reference into the
// latches, because it is written after the switch.
void tapSwitch(DeviceInput& input, bool active, bool& tapped, LatchAction switchOn, LatchAction switchOff,
               const Config& config) {
    // This also turns off a latch that a held key switched on. Under caps lock the Shift case
    // changes nothing, since releaseShift returns at once.
    if (active) {
        switchOff(input, config);
        return;
    }
    switchOn(input, config);
    // Must follow switchOn: latchShift, latchCtrl and toggleAlt all clear the tapped flag, and
    // with the order reversed endTappedLatches would leave the latch on.
    tapped = true;
}

bool keyboardShown(const DeviceInput& input, const Config& config) {
    return config.vkeyboard && input.onScreen.keyboard;
}

}  // namespace

void latchShift(DeviceInput& input, const Config& config) {
    input.latches.shiftActive = true;
    input.latches.shiftTapped = false;  // the held key takes over
    showIndicator(input.onScreen.shiftKey, true, config);
}

void latchCtrl(DeviceInput& input, const Config& config) {
    input.latches.ctrlActive = true;
    input.latches.ctrlTapped = false;
    showIndicator(input.onScreen.ctrlKey, true, config);
}

void releaseAlt(DeviceInput& input, const Config& config) {
    input.latches.altActive = false;
    input.latches.altTapped = false;
    showIndicator(input.onScreen.altKey, false, config);
}

void releaseShift(DeviceInput& input, const Config& config) {
    // Caps lock holds shiftActive on, so a Shift key coming up or a key typed on screen leaves it
    // alone; toggleCapsLock is what ends it.
    if (input.latches.capsLock) return;
    input.latches.shiftActive = false;
    input.latches.shiftTapped = false;
    showIndicator(input.onScreen.shiftKey, false, config);
}

void releaseCtrl(DeviceInput& input, const Config& config) {
    input.latches.ctrlActive = false;
    input.latches.ctrlTapped = false;
    showIndicator(input.onScreen.ctrlKey, false, config);
}

void toggleCapsLock(DeviceInput& input, const Config& config) {
    Latches& latches = input.latches;
    latches.capsLock = !latches.capsLock;
    // Shift follows caps lock both ways: switching caps lock off also drops a Shift latch that was
    // on before it.
    latches.shiftActive = latches.capsLock;
    latches.shiftTapped = false;
    showIndicator(input.onScreen.shiftKey, latches.capsLock, config);
}

void toggleAlt(DeviceInput& input, const Config& config) {
    // As the switch-on action of tapSwitch this runs only while Alt is off, so there the toggle
    // always turns it on.
    input.latches.altActive = !input.latches.altActive;
    input.latches.altTapped = false;
    showIndicator(input.onScreen.altKey, input.latches.altActive, config);
}

void holdAlt(DeviceInput& input, const Config& config) {
    input.latches.altActive = true;
    input.latches.altTapped = false;  // the held key takes over
    showIndicator(input.onScreen.altKey, true, config);
}

bool altSendsEscape(const Config& config) { return config.consoleEmulation; }

void tapLatch(DeviceInput& input, Latch latch, const Config& config) {
    Latches& latches = input.latches;
    switch (latch) {
        case Latch::shift:
            tapSwitch(input, latches.shiftActive, latches.shiftTapped, latchShift, releaseShift, config);
            break;
        case Latch::ctrl:
            tapSwitch(input, latches.ctrlActive, latches.ctrlTapped, latchCtrl, releaseCtrl, config);
            break;
        case Latch::alt: tapSwitch(input, latches.altActive, latches.altTapped, toggleAlt, releaseAlt, config); break;
    }
}

void endTappedLatches(DeviceInput& input, const Config& config) {
    // Latches held by a key have their tapped flag clear and stay on. Each release clears its own
    // flag, so a second call finds nothing to do.
    if (input.latches.shiftTapped) releaseShift(input, config);
    if (input.latches.ctrlTapped) releaseCtrl(input, config);
    if (input.latches.altTapped) releaseAlt(input, config);
}

Latch latchOfRow(int row) {
    static constexpr Latch latches[] = {Latch::shift, Latch::ctrl, Latch::alt};
    // A row outside 0 to 2 falls back to Shift, which keeps the index inside the array: row 2
    // gives Alt, row 5 or -1 gives Shift.
    return latches[row < 0 || row > 2 ? 0 : row];
}

namespace {

// The modifier section, slot 0, is current only when latchkeys made it selectable.
bool pressLatchLabel(DeviceInput& input, const Config& config) {
    const VirtualKeyboard* keyboard = input.onScreen.keyboard.get();
    // keyboardShown has to come before the read of current, as the pointer is null when no
    // keyboard was built.
    if (!config.latchKeys || !keyboardShown(input, config) || keyboard->current != 0) return false;
    const KeySection* section = keyboard->currentSection();
    // With no key selected the press is not taken here, and pressSelectedKey goes on as for any
    // other key.
    if (!section || !section->selectedKey()) return false;
    tapLatch(input, latchOfRow(section->selectedRow), config);
    return true;
}

}  // namespace

void pressSelectedKey(DeviceInput& input, const Config& config) {
    // Returning here skips endTappedLatches, which would otherwise switch off the latch that this
    // very press has just tapped on.
    if (pressLatchLabel(input, config)) return;
    // The key's own strings go out unchanged; the latch is released even when nothing is sent.
    const VirtualKeyboard* keyboard = input.onScreen.keyboard.get();
    // Shift wins when both latches are on, and caps lock keeps shiftActive set, so the Ctrl branch
    // is not reached while caps lock is on.
    if (input.latches.shiftActive) {
        if (keyboardShown(input, config)) input.sessions->shown().queue.type(keyboard->selectedShiftValue());
        releaseShift(input, config);
    } else if (input.latches.ctrlActive) {
        if (keyboardShown(input, config)) input.sessions->shown().queue.type(keyboard->selectedCtrlValue());
        releaseCtrl(input, config);
    } else if (keyboardShown(input, config)) {
        input.sessions->shown().queue.type(keyboard->selectedValue());
    }
    // Ends a tapped Alt, which has no branch above, and a tapped Ctrl passed over because Shift
    // was on too; an Alt held by its key stays.
    endTappedLatches(input, config);
}
