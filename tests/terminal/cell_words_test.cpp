// The stores of many cells at once (sixteen bytes at a time, or ARM's store multiple) against one cell
// at a time: every count from none on, from every cell of a row, the codes read from every byte
// alignment, and no cell beside the run touched.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "terminal/cell_words.h"

namespace {

constexpr int rowCells = 48;
const std::uint64_t untouched = bitsOf(cellOf(U'#', Pen{0x1234, 0x4321, styleBold}));

std::vector<Cell> untouchedRow() { return std::vector<Cell>(rowCells, cellOfBits(untouched)); }

// The cells that differ from expected, as "cell k" lines; empty when none.
std::string differences(const std::vector<Cell>& cells, const std::vector<std::uint64_t>& expected) {
    std::string found;
    for (int k = 0; k < rowCells; ++k)
        if (bitsOf(cells[k]) != expected[k]) found += "cell " + std::to_string(k) + "\n";
    return found;
}

TEST(CellWords, BlanksOfEveryCountFromEveryCell) {
    const std::uint64_t blank = bitsOf(blankCell(Pen{0xF800, 0x07E0, 0}));
    for (int from = 0; from < 8; ++from)
        for (int count = 0; from + count <= rowCells; ++count) {
            std::vector<Cell> cells = untouchedRow();
            storeBlankCells(cells.data() + from, count, blank);
            std::vector<std::uint64_t> expected(rowCells, untouched);
            for (int k = from; k < from + count; ++k) expected[k] = blank;
            ASSERT_EQ(differences(cells, expected), "") << "from " << from << ", count " << count;
        }
}

TEST(CellWords, BytesOfEveryCountFromEveryAlignmentInEveryPen) {
    std::vector<unsigned char> bytes(rowCells + 8);
    for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<unsigned char>(k * 37 + 200);
    for (const Pen& pen : {Pen{}, Pen{0x001F, 0xFFE0, styleReverse | styleUnderline}}) {
        const std::uint64_t penBits = bitsOf(cellOf(0, pen));
        for (int alignment = 0; alignment < 8; ++alignment)
            for (int from = 0; from < 3; ++from)
                for (int count = 0; from + count <= rowCells; ++count) {
                    const unsigned char* codes = bytes.data() + alignment;
                    std::vector<Cell> cells = untouchedRow();
                    storeByteCells(cells.data() + from, codes, count, penBits);
                    std::vector<std::uint64_t> expected(rowCells, untouched);
                    for (int k = 0; k < count; ++k) expected[from + k] = bitsOf(cellOf(codes[k], pen));
                    ASSERT_EQ(differences(cells, expected), "")
                        << "alignment " << alignment << ", from " << from << ", count " << count;
                }
    }
}

}  // namespace
