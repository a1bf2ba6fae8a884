// The console's colours: the palette, and the colours of the current rendition as the Linux console
// builds them from its colour pair, intensity and reverse video.
#include "console/colours.h"

#include <utility>

#include "console/state.h"

// 0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA, then 0x555555,
// 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF.
const int consolePalette[paletteSize] = {0x0000, 0xA800, 0x0540, 0xAAA0, 0x0015, 0xA815, 0x0555, 0xAD55,
                                         0x52AA, 0xFAAA, 0x57EA, 0xFFEA, 0x52BF, 0xFABF, 0x57FF, 0xFFFF};

namespace {

constexpr int bright = 8;  // a normal colour's number plus this is its bright twin's

std::uint16_t colour16(int colour) { return static_cast<std::uint16_t>(colour); }

int rgb565OfNumber(const ConsoleInterpreter& c, const Terminal& t, int number) {
    if (number >= 0) return c.colours.palette[number];
    return number == configuredForeground ? t.defaultFgColour : t.defaultBgColour;
}

// The bright twin of a colour number, or -1 when it has none: a bright colour, or a configured colour
// that is none of the palette's normal ones (a configured light grey brightens as the console's does).
int brightTwin(const ConsoleInterpreter& c, const Terminal& t, int number) {
    if (number >= 0) return number < bright ? number + bright : -1;
    const int colour = rgb565OfNumber(c, t, number);
    for (int entry = 0; entry < bright; ++entry)
        if (c.colours.palette[entry] == colour) return entry + bright;
    return -1;
}

// The rendition's colour numbers as drawn; noTwin tells that bold found no bright twin.
void drawnPair(const ConsoleInterpreter& c, const Terminal& t, int& foreground, int& background, bool& noTwin) {
    const Rendition& rendition = c.state.rendition;
    foreground = rendition.foreground;
    background = rendition.background;
    if (rendition.intensity == Intensity::half) foreground = c.colours.halfBright;
    if (rendition.reverse) {
        // The console swaps the three colour bits and leaves each side's bright bit where it was.
        if (foreground >= 0 && background >= 0) {
            const int swappedForeground = (foreground & bright) | (background & 7);
            background = (background & bright) | (foreground & 7);
            foreground = swappedForeground;
        } else {
            std::swap(foreground, background);
        }
    }
    noTwin = false;
    if (rendition.intensity == Intensity::bold) {
        const int twin = brightTwin(c, t, foreground);
        if (twin >= 0)
            foreground = twin;
        else
            noTwin = true;
    }
}

}  // namespace

int rgb565(int red, int green, int blue) {
    return ((red * 31 + 127) / 255) << 11 | ((green * 63 + 127) / 255) << 5 | (blue * 31 + 127) / 255;
}

void resetConsolePalette(ConsoleInterpreter& c) {
    for (int entry = 0; entry < paletteSize; ++entry) c.colours.palette[entry] = c.configuredPalette[entry];
}

void resetConsoleColours(ConsoleInterpreter& c, Terminal& t) {
    c.colours = ConsoleColours{};
    resetConsolePalette(c);
    c.state.rendition.foreground = c.colours.defaultForeground;
    c.state.rendition.background = c.colours.defaultBackground;
    c.glyphPen = currentGlyphLook(c, t);
}

Pen currentGlyphLook(const ConsoleInterpreter& c, const Terminal& t) {
    int foreground, background;
    bool noTwin;
    drawnPair(c, t, foreground, background, noTwin);
    // Without a brighter colour bold widens the pixels (in 4x6 keeping the glyphs' gaps open).
    const std::uint8_t style = static_cast<std::uint8_t>((noTwin ? styleBold : 0) |
                                                         (c.state.rendition.underline ? styleUnderline : 0));
    return Pen{colour16(rgb565OfNumber(c, t, foreground)), colour16(rgb565OfNumber(c, t, background)), style};
}

void currentGlyphPair(const ConsoleInterpreter& c, const Terminal& t, int& foreground, int& background) {
    bool noTwin;
    drawnPair(c, t, foreground, background, noTwin);
}

Pen eraseLook(const ConsoleInterpreter& c, const Terminal& t) {
    const Rendition& rendition = c.state.rendition;
    return Pen{colour16(rgb565OfNumber(c, t, rendition.foreground)), colour16(rgb565OfNumber(c, t, rendition.background)),
               0};
}

void applyRenditionColours(ConsoleInterpreter& c, Terminal& t) {
    c.glyphPen = currentGlyphLook(c, t);
    t.fgColour = c.glyphPen.fg;
    t.bgColour = eraseLook(c, t).bg;
}
