// The console's colours: the palette, the default pair and the half-bright colour of a terminal, and
// the RGB565 pens a rendition is drawn and erased in, as the Linux console builds them.
#pragma once

#include "terminal/cell.h"
#include "console/console_interpreter.h"
#include "terminal/terminal.h"

// The console's own palette, the VGA colours, each as its nearest RGB565.
extern const int consolePalette[paletteSize];

// 8-bit red, green and blue as the nearest RGB565.
int rgb565(int red, int green, int blue);
// The palette as configured (configuredPalette), the default pair the configured colours (the
// rendition's pair too, and the glyph pen) and half-bright dark grey. fgColour and bgColour are left to
// the caller.
void resetConsoleColours(ConsoleInterpreter& c, Terminal& t);
// ESC ] R: the palette as configured again.
void resetConsolePalette(ConsoleInterpreter& c);

// How a glyph drawn now looks: the colours after half-bright, reverse and bold, in RGB565, and the style
// (bold only where no bright twin exists; reverse already applied to the colours).
Pen currentGlyphLook(const ConsoleInterpreter& c, const Terminal& t);
// The colour numbers of currentGlyphLook(): the pair ESC [ 8 ] makes the default.
void currentGlyphPair(const ConsoleInterpreter& c, const Terminal& t, int& foreground, int& background);

// The console's erase character (and DECALN's E): the pair with neither intensity, underline nor reverse.
Pen eraseLook(const ConsoleInterpreter& c, const Terminal& t);
// fgColour and bgColour for the current rendition: the drawn foreground, and the erase background; and
// the glyph pen, what the console's text is written in. Every change of the rendition, the palette or
// the default pair ends with it.
void applyRenditionColours(ConsoleInterpreter& c, Terminal& t);
