// A 3x20 grid of keys with at most one selected cell; rowCount and colCount bound only the moves.
#pragma once

#include <string>

class KeyButton;

class KeySection {
public:
    static constexpr int gridRows = 3;
    static constexpr int gridColumns = 20;

    KeySection(int rowCount, int colCount, bool selectable);
    ~KeySection();
    KeySection(const KeySection&) = delete;
    KeySection& operator=(const KeySection&) = delete;

    bool isSelectable() const;
    void placeKey(KeyButton* key, int row, int col);  // takes ownership
    void select(int row, int col);
    void moveRight();
    void moveLeft();
    void moveDown();
    void moveUp();
    void clearSelection();
    void deleteKeys();
    KeyButton* selectedKey() const;
    KeyButton* keyAt(int row, int col) const;
    std::string selectedValue() const;
    std::string selectedShiftValue() const;
    std::string selectedCtrlValue() const;

    KeyButton* grid[gridRows][gridColumns] = {};  // owned keys, row-major
    int rowCount;          // rows the vertical moves wrap around
    int colCount;          // columns the horizontal moves wrap around
    int selectedRow = -1;  // -1: no selection
    int selectedCol = -1;
    bool selectable;

private:
    void moveSelectionTo(int row, int col);
};
