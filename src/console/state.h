// The Linux-console emulation's state: modes, scrolling region, tab stops, character sets, rendition and
// the saved cursor. The cursor itself is cursorPos; fgColor and bgColor, shared with the basic interpreter,
// hold the rendition's colours in RGB565 (console/colours.h); the cursor bar's visibility and the cursor
// keys' mode live with their owners.
#pragma once

#include "console/colours.h"
#include "console/utf8_decoder.h"

// What a G set turns the bytes 0x20-0x7E into. ESC ( U and ESC ( K (straight to the font, the user's
// map) draw this font's own glyphs, which are its Latin-1 ones, so they designate latin1.
enum class Charset : unsigned char { latin1, decGraphics };

// SGR 10, 11 and 12: the bytes through the active G set (and UTF-8), or straight to the font's glyph
// of the byte, or of the byte with bit 7 set.
enum class FontMode : unsigned char { charsets, straight, straightHigh };

constexpr int maxTabColumns = 256;  // tab stops beyond the widest geometry's columns are never reached

// SGR 1 and 2 exclude each other, as on the console; 22 ends either.
enum class Intensity : unsigned char { normal, bold, half };

struct Rendition {
    Intensity intensity = Intensity::normal;  // SGR 1, 2 (and 90-97, 38 as the console sets it)
    bool underline = false;                   // SGR 4 and 21; 24 ends it
    bool reverse = false;                     // SGR 7; 27 ends it
    int foreground = configuredForeground;    // colour numbers of console/colours.h
    int background = configuredBackground;
};

// ESC 7 and CSI s: what ESC 8 and CSI u bring back.
struct SavedCursor {
    bool valid = false;      // something was saved since the reset; if not, a restore goes home in defaults
    int position = 0;        // cursorPos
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

extern ConsoleState console;

// The state as at start for the current geometry: every mode, the region, the tab stops, the character
// sets, the rendition (in the default pair), no saved cursor, UTF-8 on; the cursor bar enabled and the
// cursor keys normal. Neither the screen, the cursor nor the palette change.
void resetConsoleState();
// The default pair with no intensity, underline or reverse.
Rendition startRendition();
// SGR 0: console.rendition = startRendition(), and fgColor and bgColor follow.
void resetRendition();
