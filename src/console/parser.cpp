// The console emulation's parser: bytes cut into text runs, controls, escapes and control sequences the
// way the Linux console cuts them; what they mean is left to the dispatch.
#include "console/parser.h"

#include <climits>

#include "console/actions.h"
#include "terminal/byte_runs.h"

namespace {

constexpr unsigned char bell = 0x07;
constexpr unsigned char cancel = 0x18;
constexpr unsigned char substitute = 0x1A;
constexpr unsigned char escape = 0x1B;
constexpr unsigned char del = 0x7F;


bool isText(unsigned char byte) { return byte >= 0x20 && byte != del; }
bool isIntermediate(unsigned char byte) { return byte >= 0x20 && byte <= 0x2F; }
bool isParameterByte(unsigned char byte) { return byte >= 0x30 && byte <= 0x3F; }
bool isCsiFinal(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }
bool isDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }
// The value of a hex digit, or -1 for another byte.
int hexValue(unsigned char byte) {
    if (isDigit(byte)) return byte - '0';
    if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
    if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
    return -1;
}
bool inString(ParserState state) { return state == ParserState::controlString || state == ParserState::oscEntry; }

bool addIntermediate(ConsoleInterpreter& c, unsigned char byte) {
    CsiAction& sequence = c.parser.sequence;
    if (sequence.intermediateCount == maxIntermediates) return false;
    sequence.intermediates[sequence.intermediateCount++] = byte;
    return true;
}

void startEscape(ConsoleInterpreter& c, bool insideString) {
    c.parser.state = ParserState::escape;
    c.parser.escapeEndsString = insideString;
    c.parser.tooManyIntermediates = false;
    c.parser.sequence.intermediateCount = 0;
}

void startCsi(ConsoleInterpreter& c) {
    c.parser.state = ParserState::csiEntry;
    c.parser.droppingParameters = false;
    c.parser.sequence.leader = 0;
    c.parser.sequence.parameters[0] = omittedParameter;
    c.parser.sequence.parameterCount = 1;
    c.parser.sequence.intermediateCount = 0;
}

void addDigit(ConsoleInterpreter& c, unsigned char byte) {
    if (c.parser.droppingParameters) return;
    int& parameter = c.parser.sequence.parameters[c.parser.sequence.parameterCount - 1];
    const int digit = byte - '0';
    if (parameter == omittedParameter) parameter = 0;
    parameter = parameter > (INT_MAX - digit) / 10 ? INT_MAX : parameter * 10 + digit;
}

void nextParameter(ConsoleInterpreter& c) {
    CsiAction& sequence = c.parser.sequence;
    if (sequence.parameterCount == maxCsiParameters) {
        c.parser.droppingParameters = true;
        return;
    }
    sequence.parameters[sequence.parameterCount++] = omittedParameter;
}

void finishCsi(ConsoleInterpreter& c, Terminal& t, unsigned char final) {
    c.parser.state = ParserState::ground;
    c.parser.sequence.final = final;
    consoleCsi(c, t, c.parser.sequence);
}

// A control byte while a sequence is open: executed, and the sequence goes on, as on the console;
// CAN and SUB abort it, ESC starts another. In a control string BEL ends it and BS to CR are ignored.
void sequenceControl(ConsoleInterpreter& c, Terminal& t, unsigned char byte) {
    if (byte == del) return;
    if (byte == cancel || byte == substitute) {
        c.parser.state = ParserState::ground;
        return;
    }
    if (byte == escape) {
        startEscape(c, inString(c.parser.state));
        return;
    }
    if (inString(c.parser.state)) {
        if (byte == bell) {
            c.parser.state = ParserState::ground;
            return;
        }
        if (byte >= 0x08 && byte <= 0x0D) return;
    }
    consoleControl(c, t, byte);
}

void escapeByte(ConsoleInterpreter& c, Terminal& t, unsigned char byte) {
    if (isIntermediate(byte)) {
        if (!addIntermediate(c, byte)) c.parser.tooManyIntermediates = true;
        return;
    }
    c.parser.state = ParserState::ground;
    if (byte > 0x7E) return;  // ends the escape as an unknown final would, and goes with it
    if (c.parser.sequence.intermediateCount == 0) {
        switch (byte) {
            case '[':
                startCsi(c);
                return;
            case ']':
                c.parser.state = ParserState::oscEntry;
                return;
            case 'P':  // DCS
            case '_':  // APC
            case '^':  // PM
                c.parser.state = ParserState::controlString;
                return;
            case '\\':
                if (c.parser.escapeEndsString) return;
                break;
            default:
                break;
        }
    }
    if (!c.parser.tooManyIntermediates)
        consoleEscape(c, t, c.parser.sequence.intermediates, c.parser.sequence.intermediateCount, byte);
}

// ':' separates parameters as ';' does, so "38:5:n" reads as "38;5;n".
void csiParameterByte(ConsoleInterpreter& c, Terminal& t, unsigned char byte) {
    if (isDigit(byte)) {
        addDigit(c, byte);
    } else if (byte == ';' || byte == ':') {
        nextParameter(c);
    } else if (isIntermediate(byte)) {
        c.parser.state = addIntermediate(c, byte) ? ParserState::csiIntermediates : ParserState::csiIgnore;
    } else if (isCsiFinal(byte)) {
        finishCsi(c, t, byte);
    } else {
        // a leader after the start is invalid; a byte from 0x80 on ends the sequence unreported
        c.parser.state = isParameterByte(byte) ? ParserState::csiIgnore : ParserState::ground;
    }
}

void csiIntermediateByte(ConsoleInterpreter& c, Terminal& t, unsigned char byte) {
    if (isIntermediate(byte)) {
        if (!addIntermediate(c, byte)) c.parser.state = ParserState::csiIgnore;
    } else if (isCsiFinal(byte)) {
        finishCsi(c, t, byte);
    } else {
        c.parser.state = isParameterByte(byte) ? ParserState::csiIgnore : ParserState::ground;
    }
}

// A byte of "ESC ] P": the seventh hex digit completes the entry; a byte that is no hex digit ends the
// sequence early and goes with it.
void paletteByte(ConsoleInterpreter& c, Terminal& t, unsigned char byte) {
    const int value = hexValue(byte);
    if (value < 0) {
        c.parser.state = ParserState::ground;
        return;
    }
    int* const values = c.parser.paletteValues;
    values[c.parser.paletteDigits++] = value;
    if (c.parser.paletteDigits < 7) return;
    c.parser.state = ParserState::ground;
    consolePaletteEntry(c, t, values[0], values[1] * 16 + values[2], values[3] * 16 + values[4],
                        values[5] * 16 + values[6]);
}

// Any byte but a control while a sequence is open.
void sequenceByte(ConsoleInterpreter& c, Terminal& t, unsigned char byte) {
    switch (c.parser.state) {
        case ParserState::ground:  // text takes the run loop, never this way
        case ParserState::controlString:
            break;
        case ParserState::escape:
            escapeByte(c, t, byte);
            break;
        case ParserState::csiEntry:
            if (byte == '[') {
                c.parser.state = ParserState::functionKey;
                break;
            }
            c.parser.state = ParserState::csiParameters;
            if (byte >= '<' && byte <= '?')
                c.parser.sequence.leader = byte;
            else
                csiParameterByte(c, t, byte);
            break;
        case ParserState::csiParameters:
            csiParameterByte(c, t, byte);
            break;
        case ParserState::csiIntermediates:
            csiIntermediateByte(c, t, byte);
            break;
        case ParserState::csiIgnore:
            if (!isIntermediate(byte) && !isParameterByte(byte)) c.parser.state = ParserState::ground;
            break;
        case ParserState::functionKey:
            c.parser.state = ParserState::ground;
            break;
        case ParserState::oscEntry:
            if (byte == 'P') {
                c.parser.state = ParserState::palette;
                c.parser.paletteDigits = 0;
            } else if (byte == 'R') {
                c.parser.state = ParserState::ground;
                consolePaletteReset(c, t);
            } else {
                c.parser.state = ParserState::controlString;
            }
            break;
        case ParserState::palette:
            paletteByte(c, t, byte);
            break;
    }
}

void groundControl(ConsoleInterpreter& c, Terminal& t, unsigned char byte) {
    if (byte == escape)
        startEscape(c, false);
    else if (byte != cancel && byte != substitute)
        consoleControl(c, t, byte);
}

}  // namespace

void parseConsoleOutput(ConsoleInterpreter& c, Terminal& t, const unsigned char* bytes, std::size_t length) {
    const unsigned char* next = bytes;
    const unsigned char* const end = bytes + length;
    while (next != end) {
        const unsigned char byte = *next;
        if (c.parser.state != ParserState::ground) {
            ++next;
            if (byte < 0x20 || byte == del)
                sequenceControl(c, t, byte);
            else
                sequenceByte(c, t, byte);
        } else if (isText(byte)) {
            const unsigned char* const run = next;
            next += printableAsciiRunLength(next, static_cast<std::size_t>(end - next));
            if (next == end || *next < 0x80) {
                consoleAsciiText(c, t, run, static_cast<std::size_t>(next - run));
            } else {
                next += nonControlRunLength(next, static_cast<std::size_t>(end - next));
                consoleText(c, t, run, static_cast<std::size_t>(next - run));
            }
        } else {
            ++next;
            groundControl(c, t, byte);
        }
    }
    // The bar shows under the cursor after each chunk.
    t.cursorMark.pending = true;
    t.cursorMark.cell = t.cursorPos();
    t.cursorMark.covered = false;
}

void resetConsoleParser(ConsoleInterpreter& c) {
    // Only the state: a reset from inside an action must not change the action's own fields.
    c.parser.state = ParserState::ground;
    c.parser.escapeEndsString = false;
}
