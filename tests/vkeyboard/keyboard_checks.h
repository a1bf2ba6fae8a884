// Keyboard test helpers: reading key cells back from the screen, and a keyboard-free start.
#pragma once

#include <cstdint>
#include <string>

class KeyButton;

// True when the 6x10 cell at (textRow, textColumn) of the screen shows glyph code of the key font,
// set bits in fg and clear bits in bg.
bool screenCellShows(int textRow, int textColumn, unsigned char code, uint16_t fg, uint16_t bg);
// Every label cell of the key drawn with its own colours, or swapped.
bool drawnPlain(const KeyButton& key);
bool drawnHighlighted(const KeyButton& key);
// Paints the 6x10 cells of the key's label in one colour, so a test sees whether they are drawn again.
void paintKeyCells(const KeyButton& key, uint16_t colour);
bool keyCellsAre(const KeyButton& key, uint16_t colour);
// Video on the dummy driver with a black screen and no keyboard; configText as for setUpTerminal.
void setUpKeyboardTest(const std::string& configText = "[GENERAL]\nvkeyboard=true\n");
