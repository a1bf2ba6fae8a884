// The console emulation's byte-feeding tables: bytes in, cursor, cells and replies out, also when the
// bytes come in pieces.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/colours.h"

// 53 x 23 cells of 6x10, white on black, emulation=linux.
extern const char* const consoleConfig;

struct ConsoleCell {
    int row, column, code;  // a glyph of the Latin-1 font, or above 0xFF the glyph of that code point
    int fg = white, bg = black;  // the colours of its set and clear pixels
    bool bold = false, underline = false;
};

struct ConsoleCase {
    const char* name;
    std::string bytes;
    int row, column;                      // the cursor after
    std::vector<ConsoleCell> cells = {};
    std::string reply = "";               // what the console queued for the shell
};

inline std::ostream& operator<<(std::ostream& out, const ConsoleCase& c) { return out << c.name; }

// The name of a table's case, for INSTANTIATE_TEST_SUITE_P.
struct ConsoleCaseName {
    template <typename Info>
    std::string operator()(const Info& info) const { return info.param.name; }
};

// One fixture for every family's table; each file instantiates it under the family's name, and
// console_table_test.cpp holds its two tests: the case as given, and the case fed in pieces.
class ConsoleTable : public testing::TestWithParam<ConsoleCase> {};

// bytes into the shown terminal through the console emulation.
void feedConsole(const std::string& bytes);
// A fresh console (config), then c.bytes: the cursor, the cells and the reply checked.
void expectConsoleCase(const ConsoleCase& c, const char* config = consoleConfig);
// The model (cells, history, cursor, colours, modes), the pending wrap and the reply of bytes fed whole
// to a console screen of 53 x 23 cells are those of the bytes fed in two pieces split anywhere, and one
// byte at a time.
void expectSameWhenSplit(const std::string& bytes);
// Rows 0 to count - 1 marked with the letters 'A' + row in their first column; the cursor then home.
std::string markRows(int count);
