// The Linux-console emulation's state of one screen: modes, scrolling region, tab stops, character
// sets, rendition, the saved cursor, the palette and the parser's open sequence. Plain data, which the
// console's interpreter (console/console_interpreter.h) holds for its terminal.
#pragma once

#include "terminal/utf8_decoder.h"

// What a G set turns the bytes 0x20-0x7E into. ESC ( U and ESC ( K (straight to the font, the user's
// map) draw this font's own glyphs, which are its Latin-1 ones, so they designate latin1.
enum class Charset : unsigned char { latin1, decGraphics };

// SGR 10, 11 and 12: the bytes through the active G set (and UTF-8), or straight to the font's glyph
// of the byte, or of the byte with bit 7 set.
enum class FontMode : unsigned char { charsets, straight, straightHigh };

constexpr int maxTabColumns = 256;  // tab stops beyond the widest geometry's columns are never reached
constexpr int paletteSize = 16;

// A colour number: a palette entry 0-15 (0-7 the normal colours, 8-15 their bright twins in the same
// order), or one of the configured colours, which have no number in the palette.
constexpr int configuredForeground = -1;  // COLORS "fgcolor"
constexpr int configuredBackground = -2;  // COLORS "bgcolor"

// SGR 1 and 2 exclude each other, as on the console; 22 ends either.
enum class Intensity : unsigned char { normal, bold, half };

struct Rendition {
    Intensity intensity = Intensity::normal;  // SGR 1, 2 (and 90-97, 38 as the console sets it)
    bool underline = false;                   // SGR 4 and 21; 24 ends it
    bool reverse = false;                     // SGR 7; 27 ends it
    int foreground = configuredForeground;    // colour numbers
    int background = configuredBackground;
};

// ESC 7 and CSI s: what ESC 8 and CSI u bring back.
struct SavedCursor {
    bool valid = false;      // something was saved since the reset; if not, a restore goes home in defaults
    int row = 0;             // the cursor's place
    int column = 0;
    Rendition rendition;     // intensity, underline, reverse and the colours
    Charset sets[2] = {Charset::latin1, Charset::decGraphics};  // G0, G1
    int activeSet = 0;       // 0 for G0, 1 for G1
};

struct ConsoleState {
    bool pendingWrap = false;                // a glyph went into the last column: the next one wraps first
    bool autoWrap = true;                    // DECAWM (?7); off, glyphs past the last column overwrite it
    bool insertMode = false;                 // IRM (4): a glyph shifts the rest of its row right
    bool originMode = false;                 // DECOM (?6): rows count from the region's top and stay in it
    int regionTop = 0;                       // DECSTBM: the scrolling region's first row
    int regionBottom = 0;                    // and its last row, both 0-based and inclusive
    bool tabStops[maxTabColumns] = {};       // HTS, TBC; every 8 columns at start
    Charset sets[2] = {Charset::latin1, Charset::decGraphics};  // G0 (ESC ( ...) and G1 (ESC ) ...)
    int activeSet = 0;                       // 0 after SI, 1 after SO
    FontMode fontMode = FontMode::charsets;  // SGR 10, 11, 12
    Rendition rendition;                     // SGR
    SavedCursor saved;                       // ESC 7, CSI s
    bool utf8 = true;                        // ESC % G on, ESC % @ off
    Utf8Decoder decoder;                     // a UTF-8 sequence open across text runs
};

struct ConsoleColours {
    int palette[paletteSize] = {};            // RGB565; ESC ] P sets an entry, ESC ] R resets them all
    int defaultForeground = configuredForeground;  // what SGR 0 and 39 give; ESC [ 8 ] sets the pair
    int defaultBackground = configuredBackground;  // what SGR 0 and 49 give
    int halfBright = 8;                       // colour number of SGR 2; ESC [ 2 ; n ] sets it
};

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

enum class ParserState : unsigned char {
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

struct ConsoleParser {
    ParserState state = ParserState::ground;
    bool escapeEndsString = false;     // this ESC came inside a control string, so "ESC \" only ends it
    bool tooManyIntermediates = false;
    bool droppingParameters = false;   // past maxCsiParameters: separators and digits go nowhere
    int paletteDigits = 0;
    int paletteValues[7] = {};         // "ESC ] P": n, then red, green and blue as two digits each
    CsiAction sequence{};              // the open CSI; its intermediates serve an open escape too
};
