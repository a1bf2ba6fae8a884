// USB keyboard characters through the modifier latches, and the four direction inputs.
#include "input/char_translation.h"

#include "config/config.h"
#include "input/console_keys.h"
#include "input/device_input.h"
#include "input/modifiers.h"
#include "vkeyboard/key_section.h"
#include "vkeyboard/virtual_keyboard.h"

namespace {

bool isLower(unsigned char ch) { return ch >= 'a' && ch <= 'z'; }
bool isUpper(unsigned char ch) { return ch >= 'A' && ch <= 'Z'; }

// A map value of 0 counts as no entry, so the character goes out unshifted rather than as a NUL.
unsigned char shiftedNonLetter(const ShiftMap& shiftMap, unsigned char ch) {
    auto entry = shiftMap.find(ch);
    return entry != shiftMap.end() && entry->second != 0 ? entry->second : ch;
}

unsigned char throughLatches(const DeviceInput& input, unsigned char ch, const Config& config) {
    const Latches& latches = input.latches;
    // An Alt that sends ESC must not set bit 7 as well: dispatchEvent puts the ESC before the
    // queued bytes.
    const bool metaBit = latches.altActive && !altSendsEscape(config);
    // Ctrl goes before Shift for a lower-case letter: 'c' (99) becomes 3, or 131 with metaBit.
    // Ctrl leaves other characters to the branches below.
    if (latches.ctrlActive && isLower(ch)) {
        ch -= 96;
    } else if (latches.shiftActive) {
        // A shifted non-letter is sent as the map says; Alt does not touch it.
        if (!isLower(ch)) return shiftedNonLetter(input.shiftMap, ch);
        ch -= 32;
    } else if (metaBit && isUpper(ch)) {
        // Without Shift, Alt lowers a capital before bit 7 is set: 'A' (65) becomes 97, then 225.
        ch += 32;
    }
    if (metaBit) ch = (ch & 127) | 128;
    return ch;
}

void moveSelection(const DeviceInput& input, int direction, const Config& config) {
    if (!config.vkeyboard || !input.onScreen.keyboard) return;
    KeySection* section = input.onScreen.keyboard->currentSection();
    if (!section) return;
    switch (direction) {
        case 11: section->moveUp(); break;
        case 12: section->moveDown(); break;
        case 13: section->moveLeft(); break;
        case 14: section->moveRight(); break;
    }
}

}  // namespace

// The latches are ended after the translation, which still reads them; this also happens under
// usbKeyboardAuto, where the character passes unchanged.
void typeChar(DeviceInput& input, unsigned char ch, const Config& config) {
    input.sessions->shown().queue.type(static_cast<char>(config.usbKeyboardAuto ? ch : throughLatches(input, ch, config)));
    endTappedLatches(input, config);
}

void handleDirection(DeviceInput& input, int direction, bool sendSequence, const Config& config) {
    if (!sendSequence) {
        moveSelection(input, direction, config);
        return;
    }
    // A direction outside 11 to 14 gives nullptr and queues nothing.
    if (const char* sequence = cursorKeySequence(direction, input.sessions->shownTerminal()))
        input.sessions->shown().queue.type(sequence);
}
