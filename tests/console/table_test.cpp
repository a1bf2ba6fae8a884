// The two tests every console table runs: each case fed whole, and the same bytes fed in pieces.
#include "support/console_cases.h"

TEST_P(ConsoleTable, LeavesCursorCellsAndReply) { expectConsoleCase(GetParam()); }
TEST_P(ConsoleTable, SameWhenSplitAtAnyByte) { expectSameWhenSplit(GetParam().bytes); }
