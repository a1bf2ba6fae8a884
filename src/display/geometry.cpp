// The display's cell geometry, and the rule that makes it from a font.
#include "display/geometry.h"

#include "display/fonts.h"

namespace {

constexpr int displayWidth = 320;
constexpr int heightWithKeyboard = 210;  // pixel rows 210 to 239 belong to the on-screen keyboard
constexpr int heightWithoutKeyboard = 240;

}  // namespace

TextFont fontOfTermSize(int termSize) { return termSize == 2 ? TextFont::font4x6 : TextFont::font6x10; }

CellGeometry geometryOfFont(TextFont font, bool keyboardRows) {
    const bool small = font == TextFont::font4x6;
    CellGeometry geometry;
    geometry.font = font;
    geometry.charWidth = small ? 4 : 6;
    geometry.charHeight = small ? 6 : 10;
    geometry.fontTable = small ? font4x6 : font6x10;
    const int baseHeight = keyboardRows ? heightWithKeyboard : heightWithoutKeyboard;
    geometry.columns = displayWidth / geometry.charWidth;
    geometry.textAreaHeight = baseHeight - geometry.charHeight;
    geometry.rows = geometry.textAreaHeight / geometry.charHeight;
    return geometry;
}
