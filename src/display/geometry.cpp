// The display's cell geometry, and the rule that makes it from a font.
#include "display/geometry.h"

#include "display/fonts.h"

int charWidth = 0;
int charHeight = 0;
const unsigned char* fontTable = nullptr;
int columns = 0;
int textAreaHeight = 0;
int rows = 0;

namespace {

constexpr int displayWidth = 320;
constexpr int heightWithKeyboard = 210;  // pixel rows 210 to 239 belong to the on-screen keyboard
constexpr int heightWithoutKeyboard = 240;

}  // namespace

TextFont fontOfTermSize(int termSize) { return termSize == 2 ? TextFont::font4x6 : TextFont::font6x10; }

void applyFont(TextFont font, bool keyboardRows) {
    const bool small = font == TextFont::font4x6;
    charWidth = small ? 4 : 6;
    charHeight = small ? 6 : 10;
    fontTable = small ? font4x6 : font6x10;
    const int baseHeight = keyboardRows ? heightWithKeyboard : heightWithoutKeyboard;
    columns = displayWidth / charWidth;
    textAreaHeight = baseHeight - charHeight;
    rows = textAreaHeight / charHeight;
}

TextFont shownFont() { return fontTable == font4x6 ? TextFont::font4x6 : TextFont::font6x10; }

Geometry cellGeometry() { return Geometry{columns, rows}; }
