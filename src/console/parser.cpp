// The console emulation's parser: bytes cut into text runs, controls, escapes and control sequences the
// way the Linux console cuts them; what they mean is left to the dispatch.
#include "console/parser.h"

#include <climits>

#include "console/actions.h"
#include "display/byte_runs.h"

namespace {

constexpr unsigned char bell = 0x07;
constexpr unsigned char cancel = 0x18;
constexpr unsigned char substitute = 0x1A;
constexpr unsigned char escape = 0x1B;
constexpr unsigned char del = 0x7F;

enum class State {
    ground,
    escape,             // after ESC: intermediates, then a final byte
    csiEntry,           // right after CSI, where a leader or '[' may come
    csiParameters,
    csiIntermediates,   // after an intermediate only more of them or the final byte may come
    csiIgnore,          // an invalid sequence, consumed up to its final byte
    functionKey,        // "CSI [" swallows the one byte after it (an echoed function key)
    oscEntry,           // after "ESC ]": P, R, or the start of an OSC string
    palette,            // "ESC ] P" and its seven hex digits
    controlString,      // OSC, DCS, APC or PM string, consumed up to BEL or ST and never stored
};

struct Parser {
    State state = State::ground;
    bool escapeEndsString = false;     // this ESC came inside a control string, so "ESC \" only ends it
    bool tooManyIntermediates = false;
    bool droppingParameters = false;   // past maxCsiParameters: separators and digits go nowhere
    int paletteDigits = 0;
    int paletteValues[7] = {};         // "ESC ] P": n, then red, green and blue as two digits each
    CsiAction sequence{};              // the open CSI; its intermediates serve an open escape too
};

Parser parser;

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
bool inString(State state) { return state == State::controlString || state == State::oscEntry; }

bool addIntermediate(unsigned char byte) {
    CsiAction& sequence = parser.sequence;
    if (sequence.intermediateCount == maxIntermediates) return false;
    sequence.intermediates[sequence.intermediateCount++] = byte;
    return true;
}

void startEscape(bool insideString) {
    parser.state = State::escape;
    parser.escapeEndsString = insideString;
    parser.tooManyIntermediates = false;
    parser.sequence.intermediateCount = 0;
}

void startCsi() {
    parser.state = State::csiEntry;
    parser.droppingParameters = false;
    parser.sequence.leader = 0;
    parser.sequence.parameters[0] = omittedParameter;
    parser.sequence.parameterCount = 1;
    parser.sequence.intermediateCount = 0;
}

void addDigit(unsigned char byte) {
    if (parser.droppingParameters) return;
    int& parameter = parser.sequence.parameters[parser.sequence.parameterCount - 1];
    const int digit = byte - '0';
    if (parameter == omittedParameter) parameter = 0;
    parameter = parameter > (INT_MAX - digit) / 10 ? INT_MAX : parameter * 10 + digit;
}

void nextParameter() {
    CsiAction& sequence = parser.sequence;
    if (sequence.parameterCount == maxCsiParameters) {
        parser.droppingParameters = true;
        return;
    }
    sequence.parameters[sequence.parameterCount++] = omittedParameter;
}

void finishCsi(unsigned char final) {
    parser.state = State::ground;
    parser.sequence.final = final;
    consoleCsi(parser.sequence);
}

// A control byte while a sequence is open: executed, and the sequence goes on, as on the console;
// CAN and SUB abort it, ESC starts another. In a control string BEL ends it and BS to CR are ignored.
void sequenceControl(unsigned char byte) {
    if (byte == del) return;
    if (byte == cancel || byte == substitute) {
        parser.state = State::ground;
        return;
    }
    if (byte == escape) {
        startEscape(inString(parser.state));
        return;
    }
    if (inString(parser.state)) {
        if (byte == bell) {
            parser.state = State::ground;
            return;
        }
        if (byte >= 0x08 && byte <= 0x0D) return;
    }
    consoleControl(byte);
}

void escapeByte(unsigned char byte) {
    if (isIntermediate(byte)) {
        if (!addIntermediate(byte)) parser.tooManyIntermediates = true;
        return;
    }
    parser.state = State::ground;
    if (byte > 0x7E) return;  // ends the escape as an unknown final would, and goes with it
    if (parser.sequence.intermediateCount == 0) {
        switch (byte) {
            case '[':
                startCsi();
                return;
            case ']':
                parser.state = State::oscEntry;
                return;
            case 'P':  // DCS
            case '_':  // APC
            case '^':  // PM
                parser.state = State::controlString;
                return;
            case '\\':
                if (parser.escapeEndsString) return;
                break;
            default:
                break;
        }
    }
    if (!parser.tooManyIntermediates)
        consoleEscape(parser.sequence.intermediates, parser.sequence.intermediateCount, byte);
}

// ':' separates parameters as ';' does, so "38:5:n" reads as "38;5;n".
void csiParameterByte(unsigned char byte) {
    if (isDigit(byte)) {
        addDigit(byte);
    } else if (byte == ';' || byte == ':') {
        nextParameter();
    } else if (isIntermediate(byte)) {
        parser.state = addIntermediate(byte) ? State::csiIntermediates : State::csiIgnore;
    } else if (isCsiFinal(byte)) {
        finishCsi(byte);
    } else {
        // a leader after the start is invalid; a byte from 0x80 on ends the sequence unreported
        parser.state = isParameterByte(byte) ? State::csiIgnore : State::ground;
    }
}

void csiIntermediateByte(unsigned char byte) {
    if (isIntermediate(byte)) {
        if (!addIntermediate(byte)) parser.state = State::csiIgnore;
    } else if (isCsiFinal(byte)) {
        finishCsi(byte);
    } else {
        parser.state = isParameterByte(byte) ? State::csiIgnore : State::ground;
    }
}

// A byte of "ESC ] P": the seventh hex digit completes the entry; a byte that is no hex digit ends the
// sequence early and goes with it.
void paletteByte(unsigned char byte) {
    const int value = hexValue(byte);
    if (value < 0) {
        parser.state = State::ground;
        return;
    }
    int* const values = parser.paletteValues;
    values[parser.paletteDigits++] = value;
    if (parser.paletteDigits < 7) return;
    parser.state = State::ground;
    consolePaletteEntry(values[0], values[1] * 16 + values[2], values[3] * 16 + values[4],
                        values[5] * 16 + values[6]);
}

// Any byte but a control while a sequence is open.
void sequenceByte(unsigned char byte) {
    switch (parser.state) {
        case State::ground:  // text takes the run loop, never this way
        case State::controlString:
            break;
        case State::escape:
            escapeByte(byte);
            break;
        case State::csiEntry:
            if (byte == '[') {
                parser.state = State::functionKey;
                break;
            }
            parser.state = State::csiParameters;
            if (byte >= '<' && byte <= '?')
                parser.sequence.leader = byte;
            else
                csiParameterByte(byte);
            break;
        case State::csiParameters:
            csiParameterByte(byte);
            break;
        case State::csiIntermediates:
            csiIntermediateByte(byte);
            break;
        case State::csiIgnore:
            if (!isIntermediate(byte) && !isParameterByte(byte)) parser.state = State::ground;
            break;
        case State::functionKey:
            parser.state = State::ground;
            break;
        case State::oscEntry:
            if (byte == 'P') {
                parser.state = State::palette;
                parser.paletteDigits = 0;
            } else if (byte == 'R') {
                parser.state = State::ground;
                consolePaletteReset();
            } else {
                parser.state = State::controlString;
            }
            break;
        case State::palette:
            paletteByte(byte);
            break;
    }
}

void groundControl(unsigned char byte) {
    if (byte == escape)
        startEscape(false);
    else if (byte != cancel && byte != substitute)
        consoleControl(byte);
}

}  // namespace

void parseConsoleOutput(const unsigned char* bytes, std::size_t length) {
    const unsigned char* next = bytes;
    const unsigned char* const end = bytes + length;
    while (next != end) {
        const unsigned char byte = *next;
        if (parser.state != State::ground) {
            ++next;
            if (byte < 0x20 || byte == del)
                sequenceControl(byte);
            else
                sequenceByte(byte);
        } else if (isText(byte)) {
            const unsigned char* const run = next;
            next += nonControlRunLength(next, static_cast<std::size_t>(end - next));
            consoleText(run, static_cast<std::size_t>(next - run));
        } else {
            ++next;
            groundControl(byte);
        }
    }
}

void resetConsoleParser() {
    // Only the state: a reset from inside an action must not change the action's own fields.
    parser.state = State::ground;
    parser.escapeEndsString = false;
}
