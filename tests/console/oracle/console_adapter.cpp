// The oracle's input: the program's bytes with the console's own treatment of a few sequences made explicit.
#include "console_adapter.h"

#include <cstdio>

namespace {

constexpr unsigned char esc = 0x1B;
// CAN and SUB break off a sequence, unlike the other controls, which act in the middle of one and
// let it go on.
constexpr unsigned char can = 0x18;
constexpr unsigned char sub = 0x1A;

bool isHexDigit(unsigned char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'f') || (byte >= 'A' && byte <= 'F');
}

// The second byte of a well-formed UTF-8 sequence is narrower after these lead bytes.
bool continues(const std::string& held, unsigned char byte) {
    if (byte < 0x80 || byte > 0xBF) return false;
    // Only the second byte depends on the lead byte; once two or more are held, the plain range
    // 0x80 to 0xBF is enough.
    if (held.size() != 1) return true;
    switch (static_cast<unsigned char>(held[0])) {
    // After 0xE0 and 0xF0 the lower values would be overlong forms, after 0xED the higher ones
    // would be surrogates, and after 0xF4 they would pass U+10FFFF.
    case 0xE0: return byte >= 0xA0;
    case 0xED: return byte <= 0x9F;
    case 0xF0: return byte >= 0x90;
    case 0xF4: return byte <= 0x8F;
    default: return true;
    }
}

// Starts with one 0, so empty text gives {0} and "1;;3" gives {1, 0, 3}: a parameter left out
// counts as 0. Digits are dropped once a value has reached 100000, so none exceeds 999999 and a
// 32-bit long cannot overflow.
std::vector<long> parameters(const std::string& text) {
    std::vector<long> values(1, 0);
    for (char c : text) {
        if (c == ';' || c == ':') values.push_back(0);
        else if (c >= '0' && c <= '9' && values.back() < 100000) values.back() = values.back() * 10 + (c - '0');
    }
    return values;
}

}  // namespace

// The state, the held bytes and the offset outlive the call, so a sequence may be split anywhere
// between pieces. An ESC, CSI or UTF-8 start at the end of a piece is missing from its result and
// comes out, if at all, with a later one.
std::string ConsoleAdapter::adapt(const unsigned char* bytes, std::size_t length) {
    std::string out;
    for (std::size_t i = 0; i < length; ++i, ++offset) {
        const unsigned char byte = bytes[i];
        switch (state) {
        case State::Ground:
            ground(byte, out);
            break;
        case State::Escape:
            escape(byte, out);
            break;
        case State::EscapeIntermediate:
            if (byte == esc) {
                state = State::Escape;
            } else if (byte >= 0x20 && byte <= 0x2F) {
                sequence += static_cast<char>(byte);
                out += static_cast<char>(byte);
            } else if (byte < 0x20 && byte != can && byte != sub) {
                out += static_cast<char>(byte);  // a control acts and the escape goes on, in both
            } else {
                out += static_cast<char>(byte);
                if ((sequence == "(" || sequence == ")") && (byte == 'U' || byte == 'K'))
                    note(std::string("ESC ") + sequence + static_cast<char>(byte) +
                         ": the console's IBM PC or user mapping; libvterm keeps the set it had");
                if (sequence == "%" && (byte == '@' || byte == '8'))
                    note(std::string("ESC %") + static_cast<char>(byte) + ": the console leaves UTF-8; libvterm stays");
                state = State::Ground;
            }
            break;
        case State::OscStart:
            if (byte == 'P') {
                // Counted afresh for each palette sequence, as an earlier one may have been broken
                // off part way.
                paletteDigits = 0;
                state = State::Palette;
            } else if (byte == 'R') {
                state = State::Ground;
            } else {
                // Any other string goes on to libvterm, beginning with the two bytes held back so
                // far. The state is set before ground() is called, because ground() may change it:
                // an ESC here must leave it at Escape.
                out += "\x1b]";
                state = State::Ground;
                ground(byte, out);
            }
            break;
        case State::Palette:
            if (byte == esc) {
                state = State::Escape;
            } else if (byte < 0x20) {
                out += static_cast<char>(byte);
            } else if (!isHexDigit(byte) || ++paletteDigits == 7) {
                // Reached at the seventh digit or at the first byte that is no digit, and either
                // is swallowed. Of "ESC ] P 1ff0000x" only "x" is left to be drawn.
                state = State::Ground;  // the console drops the byte that ends the digits early
            }
            break;
        case State::Csi:
            // Held whole until its final byte, so the few the console ignores never reach libvterm.
            if (byte == esc) {
                state = State::Escape;  // aborted by a new sequence, in both
            } else if (byte >= 0x40 && byte <= 0x7E) {
                if (csiFinished(byte)) out += "\x1b[" + sequence + static_cast<char>(byte);
                state = State::Ground;
            } else if (byte == can || byte == sub) {
                out += static_cast<char>(byte);
                state = State::Ground;
            } else if (byte >= 0x20 && byte <= 0x3F) {
                sequence += static_cast<char>(byte);
            } else {
                // It leaves ahead of the CSI it stands in, which is still held: "ESC [ 2 CR J"
                // comes out as CR and then "ESC [ 2 J".
                out += static_cast<char>(byte);  // a control acts in place, in both
            }
            break;
        }
    }
    return out;
}

void ConsoleAdapter::ground(unsigned char byte, std::string& out) {
    if (byte >= 0x80) {
        utf8Byte(byte, out);
        return;
    }
    // A byte below 0x80 cannot continue a UTF-8 sequence, so an unfinished one is written out
    // first to keep the order of the stream.
    releaseHeldUtf8(out);
    if (byte == esc) state = State::Escape;  // held until the next byte tells what it starts
    else out += static_cast<char>(byte);
}

// The ESC has not been written yet, so each branch decides its fate. For "P" both bytes vanish,
// for "[" and "]" the decision is put off to a later state, and for the rest the ESC is written
// here before its byte.
void ConsoleAdapter::escape(unsigned char byte, std::string& out) {
    if (byte == 'P') {
        state = State::Ground;
    } else if (byte == ']') {
        state = State::OscStart;
    } else if (byte == '[') {
        sequence.clear();
        state = State::Csi;
    } else if (byte >= 0x20 && byte <= 0x2F) {
        out += static_cast<char>(esc);
        out += static_cast<char>(byte);
        sequence.assign(1, static_cast<char>(byte));
        state = State::EscapeIntermediate;
    } else if (byte == esc) {
        // Writes the earlier ESC and stays in this state, with the new one now held in its place.
        out += static_cast<char>(esc);  // the second ESC starts over, in both
    } else if (byte < 0x20 && byte != can && byte != sub) {
        // The ESC stays held, so the control reaches libvterm before it.
        out += static_cast<char>(byte);
    } else {
        out += static_cast<char>(esc);
        out += static_cast<char>(byte);
        if (byte == 'N' || byte == 'O' || byte == 'n' || byte == 'o')
            note(std::string("ESC ") + static_cast<char>(byte) + ": a shift libvterm makes and the console does not");
        state = State::Ground;
    }
}

bool ConsoleAdapter::csiFinished(unsigned char final) {
    // A private marker counts only as the first byte. It sets such sequences apart from plain ones
    // with the same final byte, as "CSI ? 5 h" from "CSI 5 h".
    const bool leader = !sequence.empty() && sequence[0] >= '<' && sequence[0] <= '?';
    const bool intermediate = sequence.find_first_of(" !\"#$%&'()*+,-./") != std::string::npos;
    if (intermediate) return true;  // both consume these whole and do nothing
    const std::vector<long> values = parameters(leader ? sequence.substr(1) : sequence);
    if (!leader && final == 'm') {
        for (std::size_t k = 0; k < values.size(); ++k) {
            // Steps over the arguments of an extended colour, so that they are not taken for
            // renditions. In "38;5;11" k moves on by 2 to the 11 and the loop then passes it; the
            // form with 2 skips that number and three colour parts.
            if ((values[k] == 38 || values[k] == 48) && k + 1 < values.size())
                k += values[k + 1] == 5 ? 2 : values[k + 1] == 2 ? 4 : 0;
            else if (values[k] == 11 || values[k] == 12)
                note("SGR " + std::to_string(values[k]) +
                     ": the console's display of controls or high half; libvterm sets a font");
        }
    } else if (!leader && (final == 'S' || final == 'T' || final == 'b' || final == 'Z' || final == 'I')) {
        note(std::string("CSI ") + static_cast<char>(final) + ": unknown to the console, acted on by libvterm");
    } else if (leader && sequence[0] == '?' && (final == 'h' || final == 'l')) {
        int alternateScreen = 0;
        for (long value : values) {
            if (value == 5) note("CSI ? 5 h/l: the whole screen reversed, which libvterm keeps apart from the cells");
            if (value == 47 || value == 1047 || value == 1048 || value == 1049) ++alternateScreen;
        }
        // The console has no alternate screen and ignores these; libvterm, even with its alternate screen
        // off, saves the cursor at 1048 and 1049 set and moves it back when they are reset (busybox vi sends
        // them whatever the terminal). Dropped when alone in their sequence.
        if (alternateScreen == static_cast<int>(values.size())) return false;
        if (alternateScreen > 0) note("CSI ? 1049 h/l with other modes in one sequence");
    }
    return true;
}

// Holds a sequence back until its last byte proves it well formed. When a byte does not fit, the
// held ones are released as Latin-1 and that byte is looked at afresh: C3 C3 A9 gives the Latin-1
// character for the first C3, then the valid pair C3 A9.
void ConsoleAdapter::utf8Byte(unsigned char byte, std::string& out) {
    if (utf8Needed > 0) {
        if (continues(heldUtf8, byte)) {
            heldUtf8 += static_cast<char>(byte);
            if (--utf8Needed == 0) {
                const auto lead = static_cast<unsigned char>(heldUtf8[0]);
                // Lead byte C2 with a second byte of 80 to 9F encodes U+0080 to U+009F. The pair
                // is still passed on; only the note marks the difference.
                if (lead == 0xC2 && byte < 0xA0)
                    note("U+0080-U+009F in UTF-8: a C1 control to libvterm, a glyph to the emulation");
                out += heldUtf8;
                heldUtf8.clear();
            }
            return;
        }
        releaseHeldUtf8(out);
    }
    if (byte >= 0xC2 && byte <= 0xF4) {
        heldUtf8.assign(1, static_cast<char>(byte));
        // Lead bytes below E0 need one more byte, those below F0 two, and the rest, up to F4,
        // three.
        utf8Needed = byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
        return;
    }
    // Left over are continuation bytes with nothing to continue, and C0, C1 and F5 to FF, which
    // start no valid sequence.
    latin1(byte, out);
}

void ConsoleAdapter::releaseHeldUtf8(std::string& out) {
    const std::string held = heldUtf8;
    heldUtf8.clear();
    // Cleared together with the held bytes, so that the next byte is not taken for a continuation.
    // With nothing held the whole call has no effect.
    utf8Needed = 0;
    for (char c : held) latin1(static_cast<unsigned char>(c), out);
}

void ConsoleAdapter::latin1(unsigned char byte, std::string& out) {
    if (byte < 0xA0) {
        char text[8];
        std::snprintf(text, sizeof text, "0x%02X", byte);
        note(std::string("byte ") + text + " not valid UTF-8: its Latin-1 code point is a C1 control to libvterm");
    }
    // Two bytes are enough for any code point from 0x80 to 0xFF: E9 gives C0 | 3 = C3 and 80 | 29
    // = A9 in hexadecimal.
    out += static_cast<char>(0xC0 | (byte >> 6));
    out += static_cast<char>(0x80 | (byte & 0x3F));
}

// The offset counts from 0 over the whole stream and is that of the byte being handled: for a CSI
// its final byte, and for released UTF-8 bytes the one that broke them off.
void ConsoleAdapter::note(const std::string& what) {
    differences.push_back("at byte " + std::to_string(offset) + ": " + what);
}
