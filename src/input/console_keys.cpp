// The Linux console's sequences for cursor, editing and function keys, and the keypad's stand-in keys.
#include "input/console_keys.h"

#include <SDL.h>

#include "terminal/terminal.h"

// The one place of the cursor-key bytes: the arrow keys, the keypad's arrows and the joystick's directions.
const char* cursorKeySequence(int direction, const Terminal* shown) {
    const bool applicationCursorKeys = shown && shown->applicationCursorKeys;
    // DECCKM changes only the byte after ESC, '[' or 'O'. The final letters do not follow the
    // direction numbers: 13 (left) ends in D and 14 (right) in C.
    switch (direction) {
        case 11: return applicationCursorKeys ? "\033OA" : "\033[A";
        case 12: return applicationCursorKeys ? "\033OB" : "\033[B";
        case 13: return applicationCursorKeys ? "\033OD" : "\033[D";
        case 14: return applicationCursorKeys ? "\033OC" : "\033[C";
        default: return nullptr;
    }
}

// typeKey asks here first and goes on to the key's character only on nullptr. Insert has no entry
// because keyDown uses it to press the selected on-screen key.
const char* editingKeySequence(int sym) {
    switch (sym) {
        case SDLK_HOME: return "\033[1~";      // khome
        case SDLK_END: return "\033[4~";       // kend
        case SDLK_PAGEUP: return "\033[5~";    // kpp
        case SDLK_PAGEDOWN: return "\033[6~";  // knp
        case SDLK_DELETE: return "\033[3~";    // kdch1
        case SDLK_F1: return "\033[[A";
        case SDLK_F2: return "\033[[B";
        case SDLK_F3: return "\033[[C";
        case SDLK_F4: return "\033[[D";
        case SDLK_F5: return "\033[[E";
        // From here the numbers have gaps, F10 being 21 but F11 23, and F14 26 but F15 28, so they
        // cannot be computed from the symbol.
        case SDLK_F6: return "\033[17~";
        case SDLK_F7: return "\033[18~";
        case SDLK_F8: return "\033[19~";
        case SDLK_F9: return "\033[20~";
        case SDLK_F10: return "\033[21~";
        case SDLK_F11: return "\033[23~";
        case SDLK_F12: return "\033[24~";
        case SDLK_F13: return "\033[25~";
        case SDLK_F14: return "\033[26~";
        case SDLK_F15: return "\033[28~";
        default: return nullptr;
    }
}

const char* const keypadCentreSequence = "\033[G";

int keypadStandIn(int sym) {
    switch (sym) {
        case SDLK_KP0: return SDLK_INSERT;
        case SDLK_KP1: return SDLK_END;
        case SDLK_KP2: return SDLK_DOWN;
        case SDLK_KP3: return SDLK_PAGEDOWN;
        case SDLK_KP4: return SDLK_LEFT;
        case SDLK_KP6: return SDLK_RIGHT;
        case SDLK_KP7: return SDLK_HOME;
        case SDLK_KP8: return SDLK_UP;
        case SDLK_KP9: return SDLK_PAGEUP;
        case SDLK_KP_PERIOD: return SDLK_DELETE;
        case SDLK_KP_DIVIDE: return SDLK_SLASH;
        case SDLK_KP_MULTIPLY: return SDLK_ASTERISK;
        case SDLK_KP_MINUS: return SDLK_MINUS;
        case SDLK_KP_PLUS: return SDLK_PLUS;
        case SDLK_KP_EQUALS: return SDLK_EQUALS;
        case SDLK_KP_ENTER: return SDLK_RETURN;
        default: return SDLK_UNKNOWN;
    }
}
