// What the console parser hands the console dispatch: complete actions, with no meaning attached yet.
#pragma once

#include <cstddef>

constexpr int maxCsiParameters = 16;     // the console keeps this many; later ones are dropped
constexpr int maxIntermediates = 2;      // bytes 0x20-0x2F kept per sequence; more mark it unknown
constexpr int omittedParameter = -1;     // an empty parameter, which takes the sequence's default

struct CsiAction {
    unsigned char leader;                        // private marker '?', '>', '=' or '<', or 0
    int parameters[maxCsiParameters];            // omittedParameter or 0..2^31-1 (saturated)
    int parameterCount;                          // at least 1: "CSI m" has one omitted parameter
    unsigned char intermediates[maxIntermediates];
    int intermediateCount;
    unsigned char final;                         // 0x40-0x7E
};

// Printable bytes in order: 0x20-0x7E and 0x80-0xFF (UTF-8 is decoded by the dispatch, across runs).
void consoleText(const unsigned char* bytes, std::size_t length);
// A C0 control byte (0x00-0x1F but ESC, CAN and SUB) or DEL, also when it comes inside a sequence.
void consoleControl(unsigned char byte);
// ESC, intermediates, final byte (0x30-0x7E); "ESC ( 0" has one intermediate '(' and final '0'.
void consoleEscape(const unsigned char* intermediates, int intermediateCount, unsigned char final);
// A complete control sequence.
void consoleCsi(const CsiAction& action);
// "ESC ] P nrrggbb": palette entry n (0-15) set to red rr, green gg and blue bb (0-255).
void consolePaletteEntry(int entry, int red, int green, int blue);
// "ESC ] R": the palette as at start.
void consolePaletteReset();
