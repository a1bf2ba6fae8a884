// USB keyboard characters through the modifier latches, and the four direction inputs.
#include "input/char_translation.h"

#include "config/config.h"
#include "input/console_keys.h"
#include "sessions/sessions.h"
#include "input/modifiers.h"
#include "input/shift_map.h"
#include "vkeyboard/key_section.h"
#include "vkeyboard/virtual_keyboard.h"

namespace {

bool isLower(unsigned char ch) { return ch >= 'a' && ch <= 'z'; }
bool isUpper(unsigned char ch) { return ch >= 'A' && ch <= 'Z'; }

unsigned char shiftedNonLetter(unsigned char ch) {
    auto entry = shiftMap.find(ch);
    return entry != shiftMap.end() && entry->second != 0 ? entry->second : ch;
}

unsigned char throughLatches(unsigned char ch, const Config& config) {
    const bool metaBit = altActive && !altSendsEscape(config);
    if (ctrlActive && isLower(ch)) {
        ch -= 96;
    } else if (shiftActive) {
        // A shifted non-letter is sent as the map says; Alt does not touch it.
        if (!isLower(ch)) return shiftedNonLetter(ch);
        ch -= 32;
    } else if (metaBit && isUpper(ch)) {
        ch += 32;
    }
    if (metaBit) ch = (ch & 127) | 128;
    return ch;
}

}  // namespace

void typeChar(unsigned char ch, Sessions& sessions, const Config& config) {
    sessions.shown().queue.type(static_cast<char>(config.usbKeyboardAuto ? ch : throughLatches(ch, config)));
    endTappedLatches(config);
}

namespace {

void moveSelection(int direction, const Config& config) {
    if (!config.vkeyboard || !keyboard) return;
    KeySection* section = keyboard->currentSection();
    if (!section) return;
    switch (direction) {
        case 11: section->moveUp(); break;
        case 12: section->moveDown(); break;
        case 13: section->moveLeft(); break;
        case 14: section->moveRight(); break;
    }
}

}  // namespace

void handleDirection(int direction, bool sendSequence, Sessions& sessions, const Config& config) {
    if (!sendSequence) {
        moveSelection(direction, config);
        return;
    }
    const Terminal* shown = sessions.shownTerminal();
    if (const char* sequence = cursorKeySequence(direction, shown && shown->applicationCursorKeys))
        sessions.shown().queue.type(sequence);
}
