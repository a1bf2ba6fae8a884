// Keyboard test helpers: key cells read back from the screen surface, and a clean keyboard state.
#include "keyboard_checks.h"

#include <SDL.h>

#include "config/config.h"
#include "display/surfaces.h"
#include "support/test_env.h"
#include "vkeyboard/key_button.h"
#include "vkeyboard/key_font.h"
#include "vkeyboard/virtual_keyboard.h"

// These helpers compare the screen's pixels with the key font itself, so a test needs no stored
// pictures. The plain and highlighted checks both go through drawnWith, which tests a label cell
// by cell with screenCellShows and differs only in the order of the colours.
bool screenCellShows(int textRow, int textColumn, unsigned char code, uint16_t fg, uint16_t bg) {
    // A glyph takes 10 bytes, one per pixel row, so code 65 starts at byte 650.
    const unsigned char* glyph = keyFont + code * 10;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 6; ++j) {
            // The leftmost pixel is the top bit; six columns use bits 7 to 2.
            const uint16_t expected = (glyph[i] & (0x80 >> j)) ? fg : bg;
            if (screenPixel(textColumn * 6 + j, textRow * 10 + i) != expected) return false;
        }
    return true;
}

// Only the plain label is compared, and an empty one gives true without reading a pixel.
static bool drawnWith(const KeyButton& key, uint16_t fg, uint16_t bg) {
    for (size_t i = 0; i < key.labels.label.size(); ++i)
        if (!screenCellShows(key.textRow, key.textColumn + static_cast<int>(i),
                             static_cast<unsigned char>(key.labels.label[i]), fg, bg))
            return false;
    return true;
}

bool drawnPlain(const KeyButton& key) {
    // The cast keeps the low 16 bits, the part that reaches the screen.
    return drawnWith(key, static_cast<uint16_t>(key.foreColour), static_cast<uint16_t>(key.backColour));
}

bool drawnHighlighted(const KeyButton& key) {
    return drawnWith(key, static_cast<uint16_t>(key.backColour), static_cast<uint16_t>(key.foreColour));
}

void paintKeyCells(const KeyButton& key, uint16_t colour) {
    SDL_Rect cells = {static_cast<Sint16>(key.textColumn * 6), static_cast<Sint16>(key.textRow * 10),
                      static_cast<Uint16>(key.labels.label.size() * 6), 10};
    SDL_FillRect(surfaces().screenSurface, &cells, colour);
}

bool keyCellsAre(const KeyButton& key, uint16_t colour) {
    return screenAreaIs(key.textColumn * 6, key.textRow * 10, static_cast<int>(key.labels.label.size()) * 6, 10,
                        colour);
}

void setUpKeyboardTest(const std::string& configText) {
    setUpTerminal(configText);
}
