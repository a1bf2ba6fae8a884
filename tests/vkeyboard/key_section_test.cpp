// Section selection and moves as tables, with the drawn highlights read back from the screen.
#include <gtest/gtest.h>

#include <memory>

#include "display/surfaces.h"
#include "keyboard_checks.h"
#include "support/test_env.h"
#include "vkeyboard/key_button.h"
#include "vkeyboard/key_section.h"

namespace {

// The tests drive a KeySection by selecting, moving, clearing and placing, then check two things
// against each other: the stored coordinate and the highlight pixels on the screen. keyFor builds
// keys whose text position follows from their grid cell, and filledSection hands them to a
// section, which owns them from then on. The two move tables are run through apply by
// parameterised fixtures that share the setup of Sections. Where a redraw would look the same as
// what is already there, the cells are painted with the marker first.
constexpr int back = 0x0010;
constexpr int fore = 0xFFE0;
constexpr uint16_t marker = 0xF81F;

// A key for grid cell (row, col), labelled with a letter of its own, drawn at text row 21 + row.
KeyButton* keyFor(int row, int col) {
    // Cell (1, 1) gives 21, the letter 'v', and (1, 2) gives 'w'. Within 3 x 5 cells no letter
    // repeats, but a full row of 20 columns followed by another does repeat some.
    const std::string letter(1, static_cast<char>('a' + (row * 20 + col) % 26));
    // The prefixes "S" and "C" keep the three values of a key different, so a mix-up between them
    // shows.
    return new KeyButton(testDisplay(), 21 + row, 5 + col, KeyLabels(letter, letter, "S" + letter, "", "C" + letter,
                                                                     ""),
                         back, fore);
}

// A section with a key in every cell of its first rows x cols cells.
std::unique_ptr<KeySection> filledSection(int rows, int cols, bool selectable = true) {
    auto section = std::make_unique<KeySection>(rows, cols, selectable);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) section->placeKey(keyFor(r, c), r, c);
    return section;
}

class Sections : public ::testing::Test {
protected:
    void SetUp() override { setUpKeyboardTest(); }
};

enum class Move { right, left, down, up };

struct MoveCase {
    int row, col;  // selected before the move
    Move move;
    int newRow, newCol;
};

// The first row of cases crosses an edge, the second stays inside. With 5 columns, right from
// column 4 gives (4 + 1) % 5 = 0.
const MoveCase wrapCases[] = {
    {1, 4, Move::right, 1, 0}, {1, 0, Move::left, 1, 4}, {2, 3, Move::down, 0, 3}, {0, 3, Move::up, 2, 3},
    {1, 2, Move::right, 1, 3}, {1, 2, Move::left, 1, 1}, {1, 2, Move::down, 2, 2}, {1, 2, Move::up, 0, 2},
};

void apply(KeySection& section, Move move) {
    switch (move) {
        case Move::right: section.moveRight(); break;
        case Move::left: section.moveLeft(); break;
        case Move::down: section.moveDown(); break;
        case Move::up: section.moveUp(); break;
    }
}

// TEST_P needs both a test fixture and a parameter source; deriving from Sections brings in its
// SetUp, which has to run before any key is created.
class SectionMoves : public Sections, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(SectionMoves, WrapInAThreeByFiveSectionAndRedrawBothKeys) {
    const MoveCase& step = GetParam();
    auto section = filledSection(3, 5);
    section->select(step.row, step.col);
    // The pointer is kept because selectedKey() names another key after the move, and the old one
    // must still be checked for its plain redraw.
    KeyButton* old = section->selectedKey();
    // Without this check, a key that was never highlighted would pass the plain test below.
    ASSERT_TRUE(old && drawnHighlighted(*old));
    apply(*section, step.move);
    EXPECT_EQ(section->selectedRow, step.newRow);
    EXPECT_EQ(section->selectedCol, step.newCol);
    EXPECT_TRUE(drawnPlain(*old));
    ASSERT_EQ(section->selectedKey(), section->keyAt(step.newRow, step.newCol));
    EXPECT_TRUE(drawnHighlighted(*section->selectedKey()));
}

INSTANTIATE_TEST_SUITE_P(Table, SectionMoves, ::testing::ValuesIn(wrapCases));

TEST_F(Sections, SelectAcceptsAnyGridCellBeyondTheMoveCounts) {
    // The counts of 1 and 5 limit only the moves. The grid itself is 3 x 20, and select checks
    // against that, so (2, 19) is valid.
    KeySection section(1, 5, true);
    for (auto [row, col] : {std::pair{2, 19}, {2, 0}, {0, 0}}) section.placeKey(keyFor(row, col), row, col);
    section.select(2, 19);
    EXPECT_EQ(section.selectedKey(), section.keyAt(2, 19));
    // The column becomes 20 % 5 = 0, while row 2 stays although it lies beyond the row count.
    section.moveRight();
    EXPECT_EQ(section.selectedRow, 2);
    EXPECT_EQ(section.selectedCol, 0);
    EXPECT_TRUE(drawnPlain(*section.keyAt(2, 19)));
    EXPECT_TRUE(drawnHighlighted(*section.keyAt(2, 0)));
    // Row 3 is past the single counted row, so the move lands on row 0.
    section.moveDown();
    EXPECT_EQ(section.selectedRow, 0);
    EXPECT_EQ(section.selectedCol, 0);
    EXPECT_TRUE(drawnPlain(*section.keyAt(2, 0)));
    EXPECT_TRUE(drawnHighlighted(*section.keyAt(0, 0)));
}

TEST_F(Sections, SelectOutsideTheGridChangesNothing) {
    auto section = filledSection(3, 5);
    section->select(1, 1);
    // Each pair misses the grid by one step on one side. A refused select must also leave the old
    // key highlighted, not merely keep its coordinate.
    for (auto [row, col] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 20}}) {
        section->select(row, col);
        EXPECT_EQ(section->selectedRow, 1);
        EXPECT_EQ(section->selectedCol, 1);
    }
    EXPECT_TRUE(drawnHighlighted(*section->keyAt(1, 1)));
}

// Both moves start from the (-1, -1) of a new section. A move stores its coordinate even when no
// such cell exists, so the second one continues from there: down gives (0, -1), and left then
// gives (0, -2).
struct FromNothingCase {
    Move first, second;
    int row, col;    // stored after both moves
    bool selected;   // whether (row, col) then holds the selected, highlighted key
};

const FromNothingCase fromNothingCases[] = {
    {Move::right, Move::down, 0, 0, true},     // (-1, 0), then row 0
    {Move::left, Move::right, -1, -1, false},  // (-1, -2), then -1 % 5 keeps the dividend's sign
    {Move::down, Move::right, 0, 0, true},     // (0, -1) refused, then column 0
    {Move::up, Move::left, -2, -2, false},     // only 0 wraps: -1 steps down to -2
    {Move::down, Move::left, 0, -2, false},
};

class MovesFromNoSelection : public Sections, public ::testing::WithParamInterface<FromNothingCase> {};

TEST_P(MovesFromNoSelection, StoreTheCoordinateAndSelectOnlyARealCell) {
    const FromNothingCase& moves = GetParam();
    auto section = filledSection(3, 5);
    apply(*section, moves.first);
    apply(*section, moves.second);
    EXPECT_EQ(section->selectedRow, moves.row);
    EXPECT_EQ(section->selectedCol, moves.col);
    // Counting over the whole section, with each true adding 1, also catches a highlight left on a
    // key other than the expected one.
    int highlighted = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) highlighted += drawnHighlighted(*section->keyAt(r, c));
    EXPECT_EQ(highlighted, moves.selected ? 1 : 0);
    if (moves.selected) {
        EXPECT_TRUE(drawnHighlighted(*section->keyAt(moves.row, moves.col)));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MovesFromNoSelection, ::testing::ValuesIn(fromNothingCases));

TEST_F(Sections, AnEmptyCellIsSelectedWithNothingHighlightedAndLeftWithNothingDrawn) {
    KeySection section(1, 3, true);
    section.placeKey(keyFor(0, 0), 0, 0);
    section.placeKey(keyFor(0, 2), 0, 2);
    section.select(0, 0);
    // Selecting an empty cell still moves the coordinate and draws the previous key plain;
    // selectedKey() is then null and the three values are empty strings.
    section.select(0, 1);
    EXPECT_EQ(section.selectedCol, 1);
    EXPECT_EQ(section.selectedKey(), nullptr);
    EXPECT_TRUE(drawnPlain(*section.keyAt(0, 0)));
    EXPECT_EQ(section.selectedValue(), "");
    EXPECT_EQ(section.selectedShiftValue(), "");
    EXPECT_EQ(section.selectedCtrlValue(), "");
    // This key is already plain, so drawing it plain again would be invisible without the marker.
    paintKeyCells(*section.keyAt(0, 0), marker);
    section.moveRight();
    EXPECT_TRUE(keyCellsAre(*section.keyAt(0, 0), marker)) << "leaving an empty cell draws nothing plain";
    EXPECT_TRUE(drawnHighlighted(*section.keyAt(0, 2)));
}

TEST_F(Sections, ANonSelectableSectionTakesNoSelectionAndItsMovesChangeAndDrawNothing) {
    auto section = filledSection(3, 5, false);
    section->select(1, 1);
    EXPECT_EQ(section->selectedRow, -1);
    EXPECT_EQ(section->selectedKey(), nullptr);
    section->clearSelection();
    EXPECT_EQ(section->selectedRow, -1);
    // Its keys may be indicators showing a latch: no move may draw one plain, from any stored coordinate.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) paintKeyCells(*section->keyAt(r, c), marker);
    // In a selectable section the first four moves would reach (0, 0), (0, 1) and (1, 1), so real
    // cells would be drawn if the section let them.
    for (Move move : {Move::right, Move::down, Move::right, Move::down, Move::left, Move::up, Move::up}) {
        apply(*section, move);
        EXPECT_EQ(section->selectedRow, -1);
        EXPECT_EQ(section->selectedCol, -1);
    }
    // The fields are set directly because select refuses here. From a real cell, a move that was
    // not blocked would redraw the key at (0, 0).
    section->selectedRow = section->selectedCol = 0;  // a coordinate left by an earlier layout
    for (Move move : {Move::right, Move::left, Move::down, Move::up}) apply(*section, move);
    EXPECT_EQ(section->selectedRow, 0);
    EXPECT_EQ(section->selectedCol, 0);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_TRUE(keyCellsAre(*section->keyAt(r, c), marker)) << r << "," << c;
}

TEST_F(Sections, ClearSelectionDrawsTheKeyPlainAndForgetsTheCell) {
    auto section = filledSection(3, 5);
    section->select(2, 4);
    EXPECT_EQ(section->selectedValue(), section->keyAt(2, 4)->value());
    EXPECT_EQ(section->selectedShiftValue(), section->keyAt(2, 4)->shiftValue());
    EXPECT_EQ(section->selectedCtrlValue(), section->keyAt(2, 4)->ctrlValue());
    section->clearSelection();
    EXPECT_EQ(section->selectedRow, -1);
    EXPECT_EQ(section->selectedCol, -1);
    // Clearing forgets only the coordinate; the key stays in its cell and can still be looked up.
    EXPECT_TRUE(drawnPlain(*section->keyAt(2, 4)));
    EXPECT_EQ(section->selectedValue(), "");
}

TEST_F(Sections, PlaceKeyDrawsAndStoresOnlyInsideTheGrid) {
    KeySection section(3, 20, true);
    SDL_FillRect(surfaces().screenSurface, nullptr, marker);
    for (auto [row, col] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 20}}) {
        section.placeKey(keyFor(0, 0), row, col);
    }
    // A null key is ignored, and the untouched marker screen below covers this call as well as the
    // four refused cells.
    section.placeKey(nullptr, 0, 0);
    EXPECT_TRUE(screenAreaIs(0, 0, 320, 240, marker));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 20; ++c) EXPECT_EQ(section.keyAt(r, c), nullptr);

    KeyButton* first = keyFor(1, 1);
    section.placeKey(first, 1, 1);
    EXPECT_TRUE(drawnPlain(*first));
    // This key is built for (2, 2) but placed at (1, 1). The grid cell decides where it is looked
    // up, while its own text position decides where it is drawn, so it does not cover the first
    // key.
    KeyButton* second = keyFor(2, 2);
    section.placeKey(second, 1, 1);  // replaces and deletes the first; its drawing stays
    EXPECT_EQ(section.keyAt(1, 1), second);
    // The first key is deleted by now, so its letter and position are written out: 'v' at row 21 +
    // 1 and column 5 + 1.
    EXPECT_TRUE(screenCellShows(22, 6, 'v', fore, back));
    EXPECT_TRUE(drawnPlain(*second));
}

TEST_F(Sections, DeleteKeysEmptiesTheGridAndKeepsSelectionAndDrawing) {
    auto section = filledSection(2, 3);
    section->select(1, 2);
    section->deleteKeys();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 20; ++c) EXPECT_EQ(section->keyAt(r, c), nullptr);
    EXPECT_EQ(section->selectedRow, 1);
    EXPECT_EQ(section->selectedCol, 2);
    // The key no longer exists, so its cell is given by value: (1, 2) is 'w' at row 22, column 7,
    // with swapped colours because it was highlighted.
    EXPECT_TRUE(screenCellShows(22, 7, 'w', back, fore)) << "nothing is erased";
}

TEST_F(Sections, CountsAreClampedSoMovesStayInsideTheGrid) {
    // A count of 0 would make the remainder in a move divide by zero, so the lower limit is 1. The
    // upper limits are the grid's 3 rows and 20 columns.
    KeySection none(0, 0, true);
    EXPECT_EQ(none.rowCount, 1);
    EXPECT_EQ(none.colCount, 1);
    KeySection many(7, 99, true);
    EXPECT_EQ(many.rowCount, 3);
    EXPECT_EQ(many.colCount, 20);
    none.placeKey(keyFor(0, 0), 0, 0);
    none.select(0, 0);
    // With one row and one column each move leads back to (0, 0), since 1 % 1 is 0.
    none.moveRight();
    none.moveDown();
    EXPECT_EQ(none.selectedKey(), none.keyAt(0, 0));
}

}  // namespace
