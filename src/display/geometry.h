// The display's cell geometry: the font the text shows in and the text area it gives. Start-up sets it
// from GENERAL "term_size"; a switch of font sets it again.
#pragma once

#include "terminal/terminal.h"

enum class TextFont { font6x10, font4x6 };

extern int charWidth;                  // cell width in pixels: 6 or 4
extern int charHeight;                 // cell height in pixels: 10 or 6
extern const unsigned char* fontTable; // font6x10 or font4x6
extern int columns;                    // 320 / charWidth
extern int textAreaHeight;             // rows * charHeight
extern int rows;                       // text rows of the terminal

// GENERAL "term_size": 2 the 4x6 font, any other number the 6x10 one.
TextFont fontOfTermSize(int termSize);
// The cells of font and the text area they give: 320 / charWidth columns, and one text row less than the
// display holds above the on-screen keyboard's rows (or in all of it without keyboardRows), so the last
// pixel rows show the picture.
void applyFont(TextFont font, bool keyboardRows);
TextFont shownFont();
// The size in cells every terminal has.
Geometry cellGeometry();
