// Cells of a screenshot compared with glyphs of the Unicode fonts.
#include "unicode_cells.h"

// The match is exact: a pixel in any third colour, such as the cursor bar's, fails the cell.
bool cellShows(const Image& image, const CellGeometry& geometry, int row, int column, char32_t codePoint,
               const UnicodeFontTable& font) {
    const unsigned char* rows = unicodeGlyphRows(font, codePoint);
    if (!rows) return false;
    for (int i = 0; i < geometry.cellHeight; ++i)
        for (int j = 0; j < geometry.cellWidth; ++j) {
            // Bit 7 is the leftmost pixel: in a cell 6 wide, j runs from 0 to 5 and the mask from
            // 0x80 to 0x04.
            const bool set = rows[i] & (0x80 >> j);
            const uint16_t pixel = image.at(column * geometry.cellWidth + j, row * geometry.cellHeight + i);
            if (pixel != (set ? 0xFFFF : 0x0000)) return false;
        }
    return true;
}

bool rowShowsGlyphs(const Image& image, const CellGeometry& geometry, int row, const std::u32string& text,
                    const UnicodeFontTable& font) {
    // The index is also the column, so each code point takes one cell; cells past the text go
    // unchecked.
    for (std::size_t k = 0; k < text.size(); ++k)
        if (text[k] != U' ' && !cellShows(image, geometry, row, static_cast<int>(k), text[k], font)) return false;
    return true;
}
