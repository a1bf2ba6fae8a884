// Text across the history and the live screen: lines numbered for good, the word around a cell, and a
// selection from one cell to another with the text it holds.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "terminal/terminal.h"

// Lines are numbered in the order rows entered the history (0 to history.rowsEver() - 1, of which the
// newest history.rowCount() are still kept), then the live rows (history.rowsEver() + r for row r), so
// a line keeps its number while a scroll of the whole screen carries it into the history.
struct TextLine {
    const Cell* cells;  // width of them; null for a line no longer kept or past the live rows
    int width;
    bool wrapped;  // the text went on into the next line
};
TextLine textLine(const Terminal& t, long long line);
// The line view row v shows (0 <= v < rows): a history row while v < viewRowsBack(), then the live rows.
long long lineOfViewRow(const Terminal& t, int viewRow);

// A cell of a line.
struct TextPoint {
    long long line = 0;
    int column = 0;
};
inline bool operator<(const TextPoint& a, const TextPoint& b) {
    return a.line < b.line || (a.line == b.line && a.column < b.column);
}
inline bool operator==(const TextPoint& a, const TextPoint& b) {
    return a.line == b.line && a.column == b.column;
}

// The cells from one end to the other in reading order, both ends included, whichever came first; the
// two halves of a wide character are selected together.
struct Selection {
    TextPoint anchor;  // where it started
    TextPoint extent;  // where it was taken to
};

// The word around a cell, on its line only: the run of cells up to a blank (a space, an empty cell or a
// control code) or one of "'()[]{}<>|;& on either side; the right half of a wide character goes with
// its left half. None on a blank or one of those, or on a line no longer kept.
std::optional<Selection> wordAt(const Terminal& t, long long line, int column);

// Appends to words, left to right, the words of a line (as wordAt takes them) that begin with prefix and
// are longer than it, each as selectedText gives it; a line no longer kept has none.
void appendWordsStartingWith(const Terminal& t, long long line, const std::string& prefix,
                             std::vector<std::string>& words);

// The cell lies in the selection (it draws in reverse video).
bool selectionContains(const Terminal& t, const Selection& selection, TextPoint point);

// The most bytes a selection's text takes; a longer one is cut before the character that would pass it.
constexpr std::size_t selectedTextLimit = 65536;
// The selected cells' characters in UTF-8, each row's trailing blanks dropped, rows joined by a line feed
// except a row that wrapped into the next (it keeps its trailing blanks and joins without one). Lines
// no longer kept give nothing; a wide character's right half gives nothing, a blank a space (so no
// control code reaches a shell it is pasted into).
std::string selectedText(const Terminal& t, const Selection& selection);
