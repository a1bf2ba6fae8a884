// Reads a screenshot back as text: every cell matched against a terminal font, with its two colours.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "xwd_image.h"

struct CellGeometry {
    int cellWidth;
    int cellHeight;
    int columns;
    int rows;
    const unsigned char* font; // 256 glyphs of cellHeight bytes, bit 7 the leftmost pixel
};

CellGeometry geometry6x10(int rows); // 53 columns of 6x10 cells
CellGeometry geometry4x6(int rows);  // 80 columns of 4x6 cells
CellGeometry keyCellGeometry();      // the whole display in 6x10 text cells, keyboard rows included

struct Cell {
    int glyph = -1;         // glyph number in the font; -1 when the cell fits no glyph
    uint16_t fore = 0;      // RGB565 colour of the glyph's set pixels (equals back for a blank cell)
    uint16_t back = 0;      // RGB565 colour of its clear pixels
    bool cursorBar = false; // the bottom pixel row was the cursor bar and was left out of the match
    bool bold = false;      // the glyph drawn one pixel bolder, as the console emulation draws SGR 1

    bool blank() const { return glyph == 32; }
    char character() const; // printable ASCII as itself, other glyphs '.', no match '?'
};

class ScreenText {
public:
    ScreenText() = default;
    ScreenText(const Image& image, const CellGeometry& geometry, uint16_t cursorColour = 0x07E0);

    int rowCount() const { return rows; }
    int columnCount() const { return columns; }
    const Cell& cell(int row, int column) const;
    // The characters of a row with its trailing blanks removed.
    std::string row(int r) const;
    // The first row that reads exactly text, if any.
    std::optional<int> rowShowing(const std::string& text) const;
    // The whole screen as text with a list of the cells whose colours differ from the usual ones.
    std::string dump() const;

private:
    int rows = 0;
    int columns = 0;
    std::vector<Cell> cells;
};
