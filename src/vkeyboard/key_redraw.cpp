// The on-screen keys drawn again over a part of the display.
#include "vkeyboard/key_redraw.h"

#include "vkeyboard/key_button.h"
#include "vkeyboard/key_section.h"
#include "vkeyboard/virtual_keyboard.h"

namespace {

// Finds the keys whose label overlaps a pixel rectangle and repaints them through KeyButton::draw,
// skipping empty slots and hidden sections.
constexpr int keyCellWidth = 6;
constexpr int keyCellHeight = 10;

// Edges are half-open: a three-character label at column 0 spans x 0 to 17, so a rect starting at
// x = 18 misses it. The products are taken in long long because a key's position is not bounded.
bool labelMeets(const KeyButton& key, const SDL_Rect& rect) {
    const long long left = static_cast<long long>(key.textColumn) * keyCellWidth;
    const long long right = left + static_cast<long long>(key.labels.label.size()) * keyCellWidth;
    const long long top = static_cast<long long>(key.textRow) * keyCellHeight;
    return left < rect.x + rect.w && rect.x < right && top < rect.y + rect.h && rect.y < top + keyCellHeight;
}

}  // namespace

void redrawKeysIn(const OnScreenKeys& onScreen, const SDL_Rect& rect) {
    if (!onScreen.keyboard) return;
    const VirtualKeyboard& keyboard = *onScreen.keyboard;
    for (int slot = 0; slot < VirtualKeyboard::slotCount; ++slot) {
        KeySection* section = keyboard.sections[slot];
        // A hidden section's cells belong to the section shown in its place.
        if (!section || !keyboard.isShown(slot)) continue;
        for (auto& gridRow : section->grid)
            for (KeyButton* key : gridRow)
                if (key && labelMeets(*key, rect)) key->draw(key == section->selectedKey());
    }
}
