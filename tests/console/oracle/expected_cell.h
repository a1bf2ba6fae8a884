// What a cell of the text layer must show for a cell of the oracle, and reading a layer cell back.
#pragma once

#include <cstdint>
#include <string>

#include "vterm_oracle.h"

// A cell as the emulation draws it: a glyph of the font in two RGB565 colours, bolder or underlined.
struct CellLook {
    int glyph;           // the code point drawn (its glyph in the font, or the font's mark); -1 for none
    int foreground;
    int background;
    bool bold;           // widened: each set pixel also sets its right neighbour inside the cell
    bool underline;      // the cell's last pixel row in the foreground colour
};

// The code point a cell of the oracle is drawn as: itself, a blank for none and for the right half of a
// wide character.
int glyphForCodePoint(uint32_t codePoint);
// The Linux console's palette in 8-bit red, green and blue, which the oracle is given.
extern const int consolePaletteRgb[16][3];
// The entry of the console's palette with exactly these components, or -2.
int paletteEntryOf(int red, int green, int blue);
// The oracle's cell as the emulation must draw it, with the configured default colours: the console's
// sixteen, bold the bright twin of what is drawn after reverse (or widened pixels in the 6x10 font where
// there is none). A cell without a code point (erased, scrolled in, opened) shows the console's erase
// character: no reverse, no underline.
CellLook expectedLook(const VtermOracle& oracle, int row, int column, int defaultForeground,
                      int defaultBackground);

// True when the cell of the text layer shows look pixel for pixel.
bool layerCellShows(int row, int column, const CellLook& look);
// The look of a cell of the text layer, found among every glyph, colour pair, bold and underline.
CellLook readLayerCell(int row, int column);
// One character standing for a glyph in a text dump: printable ASCII as itself, line drawing as its DEC
// graphics letter, a blank glyph as a space, anything else '.', no match '#'.
char dumpCharacter(int glyph);
// "glyph 'q' (0x12) white on blue, bold" for a failure message.
std::string describe(const CellLook& look);
