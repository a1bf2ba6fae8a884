// The DEC special-graphics glyphs at codes 1-31 of both fonts: line pieces that join cell to cell.
#include <gtest/gtest.h>

#include <vector>

#include "display/fonts.h"

namespace {

struct Font {
    const char* name;
    const unsigned char* table;
    int width;
    int height;
};
const Font fonts[] = {{"font6x10", font6x10, 6, 10}, {"font4x6", font4x6, 4, 6}};

std::ostream& operator<<(std::ostream& out, const Font& font) { return out << font.name; }

// Code of the glyph for DEC special-graphics byte '`' + n is 1 + n.
int code(char decByte) { return decByte - '`' + 1; }

class LinePieces : public ::testing::TestWithParam<Font> {
protected:
    unsigned char row(int glyph, int y) const { return GetParam().table[glyph * GetParam().height + y]; }
    unsigned char fullRow() const { return static_cast<unsigned char>(0xFF00 >> GetParam().width); }

    // The one full-width row of a glyph that has nothing else, or -1.
    int onlyFullRow(int glyph) const {
        int found = -1;
        for (int y = 0; y < GetParam().height; ++y) {
            if (row(glyph, y) == 0) continue;
            if (row(glyph, y) != fullRow() || found != -1) return -1;
            found = y;
        }
        return found;
    }
};

TEST_P(LinePieces, VerticalLineIsOneFullHeightColumn) {
    const unsigned char column = row(code('x'), 0);
    ASSERT_NE(column, 0);
    EXPECT_EQ(column & (column - 1), 0) << "one pixel wide";
    for (int y = 0; y < GetParam().height; ++y) EXPECT_EQ(row(code('x'), y), column) << "row " << y;
}

TEST_P(LinePieces, ScanLinesRunFromTheTopRowToTheBottomRowWithTheHorizontalLineAmongThem) {
    std::vector<int> rows;
    for (const char scanLine : {'o', 'p', 'q', 'r', 's'}) rows.push_back(onlyFullRow(code(scanLine)));
    for (const int y : rows) ASSERT_NE(y, -1);
    EXPECT_EQ(rows.front(), 0);
    EXPECT_EQ(rows.back(), GetParam().height - 1);
    for (std::size_t index = 1; index < rows.size(); ++index) EXPECT_LE(rows[index - 1], rows[index]);
}

// Each corner, tee and the cross: arms on the vertical line's column and the horizontal line's row,
// each reaching its edge of the cell, so neighbouring pieces join.
TEST_P(LinePieces, CornersTeesAndCrossMeetOnTheLines) {
    struct Piece {
        char decByte;
        bool up, down, left, right;
    };
    const Piece pieces[] = {
        {'j', true, false, true, false},  {'k', false, true, true, false}, {'l', false, true, false, true},
        {'m', true, false, false, true},  {'n', true, true, true, true},   {'t', true, true, false, true},
        {'u', true, true, true, false},   {'v', true, false, true, true},  {'w', false, true, true, true},
    };
    const int width = GetParam().width;
    const int lineRow = onlyFullRow(code('q'));
    const unsigned char column = row(code('x'), 0);
    ASSERT_NE(lineRow, -1);
    int columnX = 0;
    while ((0x80 >> columnX) != column) ++columnX;
    for (const Piece& piece : pieces) {
        for (int y = 0; y < GetParam().height; ++y) {
            unsigned char expected = 0;
            if (y < lineRow && piece.up) expected = column;
            if (y > lineRow && piece.down) expected = column;
            if (y == lineRow) {
                const int from = piece.left ? 0 : columnX;
                const int to = piece.right ? width - 1 : columnX;
                for (int x = from; x <= to; ++x) expected |= 0x80 >> x;
            }
            EXPECT_EQ(row(code(piece.decByte), y), expected) << "piece " << piece.decByte << " row " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, LinePieces, ::testing::ValuesIn(fonts),
                         [](const ::testing::TestParamInfo<Font>& info) { return info.param.name; });

}  // namespace
