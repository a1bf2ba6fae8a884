// Cursor moves and edits of the text layer, on a linear cursor with no character grid.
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
