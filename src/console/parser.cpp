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

bool addIntermediate(Terminal& t, unsigned char byte) {
    CsiAction& sequence = t.parser.sequence;
    if (sequence.intermediateCount == maxIntermediates) return false;
    sequence.intermediates[sequence.intermediateCount++] = byte;
    return true;
}

void startEscape(Terminal& t, bool insideString) {
    t.parser.state = ParserState::escape;
    t.parser.escapeEndsString = insideString;
    t.parser.tooManyIntermediates = false;
    t.parser.sequence.intermediateCount = 0;
}

void startCsi(Terminal& t) {
    t.parser.state = ParserState::csiEntry;
    t.parser.droppingParameters = false;
    t.parser.sequence.leader = 0;
    t.parser.sequence.parameters[0] = omittedParameter;
    t.parser.sequence.parameterCount = 1;
    t.parser.sequence.intermediateCount = 0;
}

void addDigit(Terminal& t, unsigned char byte) {
    if (t.parser.droppingParameters) return;
    int& parameter = t.parser.sequence.parameters[t.parser.sequence.parameterCount - 1];
    const int digit = byte - '0';
    if (parameter == omittedParameter) parameter = 0;
    parameter = parameter > (INT_MAX - digit) / 10 ? INT_MAX : parameter * 10 + digit;
}

void nextParameter(Terminal& t) {
    CsiAction& sequence = t.parser.sequence;
    if (sequence.parameterCount == maxCsiParameters) {
        t.parser.droppingParameters = true;
        return;
    }
    sequence.parameters[sequence.parameterCount++] = omittedParameter;
}

void finishCsi(Terminal& t, unsigned char final) {
    t.parser.state = ParserState::ground;
    t.parser.sequence.final = final;
    consoleCsi(t, t.parser.sequence);
}

// A control byte while a sequence is open: executed, and the sequence goes on, as on the console;
// CAN and SUB abort it, ESC starts another. In a control string BEL ends it and BS to CR are ignored.
void sequenceControl(Terminal& t, unsigned char byte) {
    if (byte == del) return;
    if (byte == cancel || byte == substitute) {
        t.parser.state = ParserState::ground;
        return;
    }
    if (byte == escape) {
        startEscape(t, inString(t.parser.state));
        return;
    }
    if (inString(t.parser.state)) {
        if (byte == bell) {
            t.parser.state = ParserState::ground;
            return;
        }
        if (byte >= 0x08 && byte <= 0x0D) return;
    }
    consoleControl(t, byte);
}

void escapeByte(Terminal& t, unsigned char byte) {
    if (isIntermediate(byte)) {
        if (!addIntermediate(t, byte)) t.parser.tooManyIntermediates = true;
        return;
    }
    t.parser.state = ParserState::ground;
    if (byte > 0x7E) return;  // ends the escape as an unknown final would, and goes with it
    if (t.parser.sequence.intermediateCount == 0) {
        switch (byte) {
            case '[':
                startCsi(t);
                return;
            case ']':
                t.parser.state = ParserState::oscEntry;
                return;
            case 'P':  // DCS
            case '_':  // APC
            case '^':  // PM
                t.parser.state = ParserState::controlString;
                return;
            case '\\':
                if (t.parser.escapeEndsString) return;
                break;
            default:
                break;
        }
    }
    if (!t.parser.tooManyIntermediates)
        consoleEscape(t, t.parser.sequence.intermediates, t.parser.sequence.intermediateCount, byte);
}

// ':' separates parameters as ';' does, so "38:5:n" reads as "38;5;n".
void csiParameterByte(Terminal& t, unsigned char byte) {
    if (isDigit(byte)) {
        addDigit(t, byte);
    } else if (byte == ';' || byte == ':') {
        nextParameter(t);
    } else if (isIntermediate(byte)) {
        t.parser.state = addIntermediate(t, byte) ? ParserState::csiIntermediates : ParserState::csiIgnore;
    } else if (isCsiFinal(byte)) {
        finishCsi(t, byte);
    } else {
        // a leader after the start is invalid; a byte from 0x80 on ends the sequence unreported
        t.parser.state = isParameterByte(byte) ? ParserState::csiIgnore : ParserState::ground;
    }
}

void csiIntermediateByte(Terminal& t, unsigned char byte) {
    if (isIntermediate(byte)) {
        if (!addIntermediate(t, byte)) t.parser.state = ParserState::csiIgnore;
    } else if (isCsiFinal(byte)) {
        finishCsi(t, byte);
    } else {
        t.parser.state = isParameterByte(byte) ? ParserState::csiIgnore : ParserState::ground;
    }
}

// A byte of "ESC ] P": the seventh hex digit completes the entry; a byte that is no hex digit ends the
// sequence early and goes with it.
void paletteByte(Terminal& t, unsigned char byte) {
    const int value = hexValue(byte);
    if (value < 0) {
        t.parser.state = ParserState::ground;
        return;
    }
    int* const values = t.parser.paletteValues;
    values[t.parser.paletteDigits++] = value;
    if (t.parser.paletteDigits < 7) return;
    t.parser.state = ParserState::ground;
    consolePaletteEntry(t, values[0], values[1] * 16 + values[2], values[3] * 16 + values[4],
                        values[5] * 16 + values[6]);
}

// Any byte but a control while a sequence is open.
void sequenceByte(Terminal& t, unsigned char byte) {
    switch (t.parser.state) {
        case ParserState::ground:  // text takes the run loop, never this way
        case ParserState::controlString:
            break;
        case ParserState::escape:
            escapeByte(t, byte);
            break;
        case ParserState::csiEntry:
            if (byte == '[') {
                t.parser.state = ParserState::functionKey;
                break;
            }
            t.parser.state = ParserState::csiParameters;
            if (byte >= '<' && byte <= '?')
                t.parser.sequence.leader = byte;
            else
                csiParameterByte(t, byte);
            break;
        case ParserState::csiParameters:
            csiParameterByte(t, byte);
            break;
        case ParserState::csiIntermediates:
            csiIntermediateByte(t, byte);
            break;
        case ParserState::csiIgnore:
            if (!isIntermediate(byte) && !isParameterByte(byte)) t.parser.state = ParserState::ground;
            break;
        case ParserState::functionKey:
            t.parser.state = ParserState::ground;
            break;
        case ParserState::oscEntry:
            if (byte == 'P') {
                t.parser.state = ParserState::palette;
                t.parser.paletteDigits = 0;
            } else if (byte == 'R') {
                t.parser.state = ParserState::ground;
                consolePaletteReset(t);
            } else {
                t.parser.state = ParserState::controlString;
            }
            break;
        case ParserState::palette:
            paletteByte(t, byte);
            break;
    }
}

void groundControl(Terminal& t, unsigned char byte) {
    if (byte == escape)
        startEscape(t, false);
    else if (byte != cancel && byte != substitute)
        consoleControl(t, byte);
}

}  // namespace

void parseConsoleOutput(Terminal& t, const unsigned char* bytes, std::size_t length) {
    const unsigned char* next = bytes;
    const unsigned char* const end = bytes + length;
    while (next != end) {
        const unsigned char byte = *next;
        if (t.parser.state != ParserState::ground) {
            ++next;
            if (byte < 0x20 || byte == del)
                sequenceControl(t, byte);
            else
                sequenceByte(t, byte);
        } else if (isText(byte)) {
            const unsigned char* const run = next;
            next += nonControlRunLength(next, static_cast<std::size_t>(end - next));
            consoleText(t, run, static_cast<std::size_t>(next - run));
        } else {
            ++next;
            groundControl(t, byte);
        }
    }
    // The bar shows under the cursor after each chunk.
    t.tookOutput = true;
    t.barAfterOutput = t.cursorPos();
    t.barCovered = false;
}

void resetConsoleParser(Terminal& t) {
    // Only the state: a reset from inside an action must not change the action's own fields.
    t.parser.state = ParserState::ground;
    t.parser.escapeEndsString = false;
}
