// One cell of a screen: the character shown, its pen, and which half of a wide character it is.
#pragma once

#include <cstdint>

// The style bits of a pen, beyond its two colours.
constexpr std::uint8_t styleReverse = 1;    // the colours swapped
constexpr std::uint8_t styleBold = 2;       // the glyph's pixels widened (where no bright colour exists)
constexpr std::uint8_t styleUnderline = 4;  // the cell's last pixel row set

// How the next characters and erased cells look: colours in RGB565 as they are drawn, and the style.
struct Pen {
    std::uint16_t fg = 0xFFFF;
    std::uint16_t bg = 0;
    std::uint8_t style = 0;
    bool operator==(const Pen& other) const {
        return fg == other.fg && bg == other.bg && style == other.style;
    }
    bool operator!=(const Pen& other) const { return !(*this == other); }
};

// Which part of a character a cell holds.
enum class CellHalf : std::uint8_t { whole = 0, wideLeft = 1, wideRight = 2 };

// Eight bytes: a row of 53 cells is 424, of 80 cells 640.
struct Cell {
    std::uint32_t code : 21;   // the code point shown (the basic interpreter's cells: the byte drawn)
    std::uint32_t style : 3;   // the pen's style bits
    std::uint32_t half : 2;    // CellHalf
    std::uint32_t pad : 1;     // a blank a reflow left where a wide character did not fit: no text
    std::uint32_t unused : 5;
    std::uint16_t fg;          // the pen's colours
    std::uint16_t bg;

    Pen pen() const { return Pen{fg, bg, static_cast<std::uint8_t>(style)}; }
    bool samePen(const Cell& other) const {
        return fg == other.fg && bg == other.bg && style == other.style;
    }
};
static_assert(sizeof(Cell) == 8, "a cell is eight bytes");

inline Cell cellOf(char32_t code, const Pen& pen, CellHalf half = CellHalf::whole) {
    Cell cell{};
    cell.code = static_cast<std::uint32_t>(code) & 0x1FFFFF;
    cell.style = pen.style & 7;
    cell.half = static_cast<std::uint32_t>(half);
    cell.fg = pen.fg;
    cell.bg = pen.bg;
    return cell;
}

// An erased cell: a blank in the pen's colours, with no style.
inline Cell blankCell(const Pen& pen) { return cellOf(' ', Pen{pen.fg, pen.bg, 0}); }
