// The display's cell geometry: the font the text shows in and the text area it gives. Start-up makes it
// from GENERAL "term_size"; a switch of font makes it again.
#pragma once

#include "terminal/terminal.h"

enum class TextFont { font6x10, font4x6 };

struct CellGeometry {
    TextFont font = TextFont::font6x10;     // the font the cells show
    int charWidth = 0;                      // cell width in pixels: 6 or 4
    int charHeight = 0;                     // cell height in pixels: 10 or 6
    const unsigned char* fontTable = nullptr;  // font6x10 or font4x6
    int columns = 0;                        // 320 / charWidth
    int textAreaHeight = 0;                 // rows * charHeight
    int rows = 0;                           // text rows of the terminal

    // The size in cells every terminal has.
    Geometry cells() const { return Geometry{columns, rows}; }
};

// GENERAL "term_size": 2 the 4x6 font, any other number the 6x10 one.
TextFont fontOfTermSize(int termSize);
// The cells of font and the text area they give: 320 / charWidth columns, and one text row less than the
// display holds above the on-screen keyboard's rows (or in all of it without keyboardRows), so the last
// pixel rows show the picture.
CellGeometry geometryOfFont(TextFont font, bool keyboardRows);
