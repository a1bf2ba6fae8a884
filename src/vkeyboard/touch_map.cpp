// The fixed touch map from a text cell of the keyboard rows to a slot and a cell of its section.
#include "vkeyboard/touch_map.h"

#include "config/config.h"
#include "display/geometry.h"
#include "vkeyboard/key_section.h"
#include "vkeyboard/virtual_keyboard.h"

namespace {
constexpr int touchSlots = 5;
constexpr int upperBounds[touchSlots] = {4, 10, 20, 31, 53};  // exclusive text-column bounds per slot
constexpr int firstKeyboardRow = 21;
constexpr int lastKeyboardRow = 23;

// Slot 4's cells are wider than one column: 31-34, 35-36, 37-41, 42-45, 46-49, 50-52.
int cellColumn(int slot, int column) {
    if (slot < 4) return column - (slot == 0 ? 0 : upperBounds[slot - 1]) - 1;
    return column > 36 ? (column - 38) / 4 + 2 : (column - 32) / 3;
}
}  // namespace

bool VirtualKeyboard::touchAt(int column, int row) {
    if (row < firstKeyboardRow || row > lastKeyboardRow || column <= 0 || column > 53) return false;
    int slot = 0;
    while (slot < touchSlots && upperBounds[slot] <= column) ++slot;
    if (slot == touchSlots) return false;
    // A section shown in the place of the touched one takes the touch, in the same cells.
    const int mapped = slot;
    if (current != slot && current >= 0 && current < slotCount && inPlaceOf[current] == slot && sections[current])
        slot = current;
    if (!sections[slot]) return false;
    const int previous = current;
    clearSectionSelection(current);
    current = slot;
    KeySection* section = sections[slot];
    const int cellRow = row - firstKeyboardRow;
    // A selectable modifier block (latchkeys) is one column of labels: a touch on it finds the label.
    const int cell = slot == 0 && section->isSelectable() ? 0 : cellColumn(mapped, column);
    section->select(cellRow, cell);
    if (previous != current && (sharesAPlace(previous) || sharesAPlace(current))) drawPlaces();
    // A refused selection or an empty cell leaves no key under the finger.
    KeyButton* touched = section->keyAt(cellRow, cell);
    return touched && section->selectedKey() == touched;
}

int modifierRowAt(int x, int y) {
    const int column = x / 6;
    const int row = y / 10;
    if (x < 0 || y < 0 || row < firstKeyboardRow || row > lastKeyboardRow || column >= upperBounds[0]) return -1;
    return row - firstKeyboardRow;
}

// With touchtype the modifier block holds the latches, so a touch there leaves the selection for the key
// that the latch is for.
bool handleTouch(OnScreenKeys& onScreen, int x, int y, const Config& config) {
    if (!onScreen.keyboard || (config.touchTyping && modifierRowAt(x, y) >= 0)) return false;
    return onScreen.keyboard->touchAt(x / 6, y / 10);
}
