// Sections that take another's place on the display while they are current (a section's "inplaceof"), so
// that a layout holds more keys than the keyboard rows have room for.
#include <SDL.h>

#include <algorithm>

#include "display/display.h"
#include "vkeyboard/key_button.h"
#include "vkeyboard/key_section.h"
#include "vkeyboard/virtual_keyboard.h"

namespace {

constexpr int keyCellWidth = 6;
constexpr int keyCellHeight = 10;

// The label's cells show the keyboard rows' background again: the picture where it reaches, else black.
// Only the part on the display is erased; a label placed off it has nothing there.
void eraseLabel(const KeyButton& key) {
    Display& display = *key.display;
    SDL_Surface* screenSurface = display.surfaces.screenSurface;
    SDL_Surface* backgroundSurface = display.surfaces.backgroundSurface;
    if (!screenSurface || key.textRow < 0 || key.textColumn < 0) return;
    const long long left = static_cast<long long>(key.textColumn) * keyCellWidth;
    const long long top = static_cast<long long>(key.textRow) * keyCellHeight;
    if (left >= screenSurface->w || top >= screenSurface->h) return;
    const long long width = std::min<long long>(static_cast<long long>(key.labels.label.size()) * keyCellWidth,
                                                screenSurface->w - left);
    SDL_Rect cells = {static_cast<Sint16>(left), static_cast<Sint16>(top), static_cast<Uint16>(width), keyCellHeight};
    SDL_Rect filled = cells;
    SDL_FillRect(screenSurface, &filled, 0);
    if (backgroundSurface) {
        SDL_Rect source = cells;
        SDL_Rect target = cells;
        SDL_UpperBlit(backgroundSurface, &source, screenSurface, &target);
    }
    markDisplayDamaged(display, cells);
}

template <typename Action>
void forEachKey(KeySection& section, Action action) {
    for (auto& gridRow : section.grid)
        for (KeyButton* key : gridRow)
            if (key) action(*key);
}

}  // namespace

bool VirtualKeyboard::sharesAPlace(int index) const {
    if (index < 0 || index >= slotCount) return false;
    if (inPlaceOf[index] >= 0) return true;
    for (int slot = 0; slot < slotCount; ++slot)
        if (inPlaceOf[slot] == index && sections[slot]) return true;
    return false;
}

bool VirtualKeyboard::isShown(int index) const {
    if (index < 0 || index >= slotCount) return false;
    if (inPlaceOf[index] >= 0) return current == index;
    return !(current >= 0 && current < slotCount && current != index && inPlaceOf[current] == index);
}

void VirtualKeyboard::drawPlaces() {
    for (int slot = 0; slot < slotCount; ++slot)
        if (sections[slot] && sharesAPlace(slot) && !isShown(slot)) forEachKey(*sections[slot], eraseLabel);
    for (int slot = 0; slot < slotCount; ++slot) {
        KeySection* section = sections[slot];
        if (!section || !sharesAPlace(slot) || !isShown(slot)) continue;
        forEachKey(*section, [section](KeyButton& key) { key.draw(&key == section->selectedKey()); });
    }
}
