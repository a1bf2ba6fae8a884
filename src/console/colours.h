// The console's colours: a palette of sixteen, the default pair and the half-bright colour, and the
// RGB565 colours a rendition is drawn and erased in, as the Linux console builds them.
#pragma once

#include "display/glyph.h"

constexpr int paletteSize = 16;

// A colour number: a palette entry 0-15 (0-7 the normal colours, 8-15 their bright twins in the same
// order), or one of the configured colours, which have no number in the palette.
constexpr int configuredForeground = -1;  // COLORS "fgcolor"
constexpr int configuredBackground = -2;  // COLORS "bgcolor"

// The console's own palette, the VGA colours, each as its nearest RGB565.
extern const int consolePalette[paletteSize];

struct ConsoleColours {
    int palette[paletteSize];                 // RGB565; ESC ] P sets an entry, ESC ] R resets them all
    int defaultForeground = configuredForeground;  // what SGR 0 and 39 give; ESC [ 8 ] sets the pair
    int defaultBackground = configuredBackground;  // what SGR 0 and 49 give
    int halfBright = 8;                       // colour number of SGR 2; ESC [ 2 ; n ] sets it
};

// They outlast ESC c, as on the console; start-up sets them from the configuration.
extern ConsoleColours consoleColours;

// 8-bit red, green and blue as the nearest RGB565.
int rgb565(int red, int green, int blue);
// The palette as configured (COLORS "color0" to "color15"), the default pair the configured colours (the
// rendition's pair too) and half-bright dark grey. fgColor and bgColor are left to the caller.
void resetConsoleColours();
// ESC ] R: the palette as configured again.
void resetConsolePalette();

// How a glyph drawn now looks: the colours after half-bright, reverse and bold, in RGB565, and the style
// for the drawing call (reverse already applied, bold only where no bright twin exists).
struct GlyphLook {
    int foreground;
    int background;
    GlyphStyle style;
};
GlyphLook currentGlyphLook();
// The colour numbers of currentGlyphLook(): the pair ESC [ 8 ] makes the default.
void currentGlyphPair(int& foreground, int& background);

// The console's erase character (and DECALN's E): the pair with neither intensity, underline nor reverse.
GlyphLook eraseLook();
// fgColor and bgColor for the current rendition: the drawn foreground, and the erase background.
void applyRenditionColours();
