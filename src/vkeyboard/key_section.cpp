// A section's grid of owned keys, its selection, and the values of the selected key.
#include "vkeyboard/key_section.h"

#include <algorithm>

#include "vkeyboard/key_button.h"

namespace {
bool insideGrid(int row, int col) {
    return row >= 0 && col >= 0 && row < KeySection::gridRows && col < KeySection::gridColumns;
}
}  // namespace

// The counts are clamped so that no move ever divides by zero or leaves the grid's size.
KeySection::KeySection(int rowLimit, int columnLimit, bool takesSelection)
    : rowCount(std::clamp(rowLimit, 1, gridRows)),
      colCount(std::clamp(columnLimit, 1, gridColumns)),
      selectable(takesSelection) {}

KeySection::~KeySection() { deleteKeys(); }

bool KeySection::isSelectable() const { return selectable; }

void KeySection::placeKey(KeyButton* key, int row, int col) {
    if (!key) return;
    if (!insideGrid(row, col)) {
        delete key;  // ownership was handed over; a refused key is neither drawn nor kept
        return;
    }
    key->drawPlain();
    KeyButton*& cell = grid[row][col];
    if (cell != key) delete cell;  // the old key's drawing stays on the display
    cell = key;
}

void KeySection::select(int row, int col) {
    if (!selectable || !insideGrid(row, col)) return;
    if (KeyButton* old = selectedKey()) old->drawPlain();
    selectedRow = row;
    selectedCol = col;
    if (KeyButton* key = grid[row][col]) key->drawHighlighted();
}

void KeySection::moveRight() { moveSelectionTo(selectedRow, (selectedCol + 1) % colCount); }
void KeySection::moveLeft() { moveSelectionTo(selectedRow, selectedCol == 0 ? colCount - 1 : selectedCol - 1); }
void KeySection::moveDown() { moveSelectionTo((selectedRow + 1) % rowCount, selectedCol); }
void KeySection::moveUp() { moveSelectionTo(selectedRow == 0 ? rowCount - 1 : selectedRow - 1, selectedCol); }

// The coordinate is stored before select, so a refused select still leaves it. A section that takes no
// selection (the modifier section, made current by a touch) ignores the moves: its keys are indicators, and
// drawing one plain would hide a latch that is on.
void KeySection::moveSelectionTo(int row, int col) {
    if (!selectable) return;
    if (KeyButton* old = selectedKey()) old->drawPlain();
    selectedRow = row;
    selectedCol = col;
    select(row, col);
}

void KeySection::clearSelection() {
    if (!selectable || selectedRow < 0 || selectedCol < 0) return;
    if (KeyButton* old = selectedKey()) old->drawPlain();
    selectedRow = selectedCol = -1;
}

void KeySection::deleteKeys() {
    for (auto& row : grid) {
        for (KeyButton*& key : row) {
            delete key;
            key = nullptr;
        }
    }
}

KeyButton* KeySection::selectedKey() const { return keyAt(selectedRow, selectedCol); }

KeyButton* KeySection::keyAt(int row, int col) const { return insideGrid(row, col) ? grid[row][col] : nullptr; }

std::string KeySection::selectedValue() const {
    const KeyButton* key = selectedKey();
    return key ? key->value() : std::string();
}

std::string KeySection::selectedShiftValue() const {
    const KeyButton* key = selectedKey();
    return key ? key->shiftValue() : std::string();
}

std::string KeySection::selectedCtrlValue() const {
    const KeyButton* key = selectedKey();
    return key ? key->ctrlValue() : std::string();
}
