// The basic subset: the shell's bytes turned into glyphs and screen operations of a terminal, with the
// open escape sequence and the saved cursor kept across chunks in the interpreter.
#pragma once

#include <cstddef>

#include "terminal/interpreter.h"
#include "terminal/terminal.h"

// Where the open escape sequence stands.
enum EscState { EscStart = 0, CsiStart = 1, CsiFirst = 2, CsiSecond = 3, PrivateStart = 4, PrivateParam = 5 };

class BasicInterpreter : public Interpreter {
public:
    using Interpreter::interpret;
    void interpret(Terminal& t, const unsigned char* bytes, std::size_t length) override;
    // Colours stay.
    void endOpenSequence() override;
    // The terminal reflowed to geometry; the cursor ESC 7 saved keeps its row and column, clamped.
    void resize(Terminal& t, Geometry geometry) override;

    bool inEscape = false;         // an escape sequence is open
    EscState escState = EscStart;  // where the open sequence stands
    int csiParam1 = 0;             // first parameter, or the private mode's number
    int csiParam2 = 0;             // second parameter
    int savedCursorPos = 0;        // stored by ESC 7
};
