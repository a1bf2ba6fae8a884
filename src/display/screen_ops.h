// Cursor moves and edits of the text layer, on a linear cursor with no character grid; and the row and
// cell operations of the console emulation, which move no cursor.
#pragma once

extern int cursorPos;  // row * columns + column, always within the screen after an operation

void carriageReturn();
void advanceCursor(long long n);  // 64 bits: moves by columns x a huge parameter
void backspace();
void lineFeed();
void tabForward();
void cursorUp(int n);
void cursorDown(int n);
void cursorForward(int n);
void cursorBackward(int n);
void cursorToColumn(int n);
void cursorToRow(int n);
void cursorTo(int row, int column);
void eraseToLineEnd();
void eraseToScreenEnd();
void insertCells(int n);
void deleteCells(int n);
void insertLine();

// Rows first to last (inclusive) move up, or down, by count; the rows they free take colour. When they
// are all the rows of the text area the layer's ring turns and no pixel moves; otherwise only their bands.
// A scroll up of the whole text area keeps the rows leaving its top in the history.
void scrollRowsUp(int first, int last, int count, int colour);
void scrollRowsDown(int first, int last, int count, int colour);
// scrollRowsUp for a deletion of rows: what leaves the top is never kept.
void deleteRows(int first, int last, int count, int colour);
// count cells of one row from column on, in colour: one fill and one damage record.
void eraseCellSpan(int row, int column, int count, int colour);
// Whole rows first to last, in colour.
void eraseRows(int first, int last, int colour);
