// Test helpers: temporary files and a known program state reached with start-up's own steps.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "config/config.h"
#include "config/config_file.h"
#include "sessions/sessions.h"
#include "basic/output_interpreter.h"
#include "console/console_interpreter.h"
#include "display/display.h"
#include "display/flush.h"
#include "sessions/sessions.h"
#include "terminal/terminal.h"

// Writes contents to a new file in a fresh temporary directory; returns its path.
std::string writeTempFile(const std::string& contents, const std::string& name = "zarnak.ini");
// The text of the zarnak.ini the program ships with.
std::string shippedConfigText();
// A reader holding the given configuration text.
ConfigFile configFrom(const std::string& text);
// The settings an empty configuration gives, for a test to set the fields it runs with.
Config testConfig();
// The settings start-up reads from configText.
Config configOf(const std::string& configText);
// The display the tests draw on, its cell geometry and its surfaces; setUpTerminal makes its state afresh.
Display& testDisplay();
inline const CellGeometry& cellGeometry() { return testDisplay().geometry; }
inline Surfaces& surfaces() { return testDisplay().surfaces; }
// Settings and colours from configText, video on the dummy driver, a fresh text layer, and the
// terminal's cursor, escape and colour state as at start, the console emulation's included; returns
// the settings, for the test to pass on.
Config setUpTerminal(const std::string& configText = "");
// The same from settings already made.
void setUpTerminal(const Config& config);
// The RGB565 pixel at (x, y) of the screen or the text layer, the layer as the next frame shows it (the
// shown terminal's changes drawn first), or as it stands.
uint16_t screenPixel(int x, int y);
uint16_t layerPixel(int x, int y);
uint16_t undrawnLayerPixel(int x, int y);
// The sessions the set-up steps set up afresh at each setUpTerminal, as start-up does for the program.
Sessions& sessions();
// The shown session's terminal.
Terminal& term();
// The bytes waiting for the shown session's shell, and a queue holding only the typed bytes given.
ShellQueue& shownQueue();
void setShownQueue(const std::string& typed);
// The interpreter of its session, as the console emulation's or the basic one (std::bad_cast when it is
// the other).
ConsoleInterpreter& shownConsole();
BasicInterpreter& shownBasic();
// A glyph written into cell (row, column) of the shown terminal, as an interpreter writes it.
void putGlyph(int row, int column, int code, int bg, int fg, bool reverse);

// Reading the text layer back as glyphs of fontTable (screen_reading.cpp), as the next frame shows it.
// The code of the glyph that cell (row, column) shows with set bits in fg and clear bits in bg, printable
// ASCII preferred among look-alikes (space before the other blank glyphs), or -1 when none matches.
int glyphInCell(int row, int column, int fg, int bg);
// As glyphInCell, for a glyph the console drew bold (each set pixel also sets its right neighbour) or
// underlined (the last pixel row set).
int styledGlyphInCell(int row, int column, int fg, int bg, bool bold, bool underline);
// True when cell (row, column) shows the glyph the renderer draws for a code point (the font's mark
// where it has none), in fg on bg, bold and underlined as given.
bool cellShowsCodePoint(int row, int column, char32_t codePoint, int fg, int bg, bool bold, bool underline);
// length cells of a row from column on, read with glyphInCell; '?' for a cell that shows no ASCII glyph.
std::string textInRow(int row, int column, int length, int fg, int bg);
// True when every pixel of the rectangle of the layer (or of the screen) has this colour.
bool layerAreaIs(int x, int y, int width, int height, uint16_t colour);
// layerAreaIs on the layer as it stands, with nothing drawn into it first.
bool undrawnLayerAreaIs(int x, int y, int width, int height, uint16_t colour);
// Runs body as before the surfaces exist (screenSurface and textLayer absent), then gives them back.
void withoutSurfaces(const std::function<void()>& body);
bool screenAreaIs(int x, int y, int width, int height, uint16_t colour);
// A picture file of the given size in one colour, for COLORS "background".
std::string writePictureFile(int width, int height, uint16_t colour);
// A picture file with a colour key (XPM's colour "None"): in 8x6 blocks numbered (x / 8 + y / 6) mod 3,
// block 0 transparent, block 1 red (0xF800), block 2 blue (0x001F).
std::string writeColourKeyedPicture(int width, int height);
// The block's colour at (x, y) of that picture, or -1 where it is transparent.
int colourKeyedPictureAt(int x, int y);
