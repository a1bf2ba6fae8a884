// Test helpers that read the text layer back as glyphs, check areas of one colour and make pictures.
#include <SDL.h>

#include <stdexcept>
#include <string>

#include "display/geometry.h"
#include "display/glyph.h"
#include "display/renderer.h"
#include "display/surfaces.h"
#include "support/test_env.h"

// Recognises what is drawn by comparing pixels with what a glyph should give, in given colours and
// style. A character code or code point is turned into glyph rows, which are checked against the
// text layer; a cell's character is found by trying codes until one fits. The area checks share
// one loop and differ in the pixel reader passed in. The rest writes picture files for tests to
// load and runs code with the surface pointers taken away.
static bool cellShowsRows(int row, int column, const unsigned char* glyph, int fg, int bg, bool bold,
                          bool underline) {
    for (int i = 0; i < cellGeometry().charHeight; ++i)
        for (int j = 0; j < cellGeometry().charWidth; ++j) {
            const unsigned bits = bold ? boldPixelRow(cellGeometry(), glyph[i]) : glyph[i];
            // Bit 7 is the leftmost pixel, so a cell 6 wide uses masks 0x80 down to 0x04. An
            // underline sets the whole bottom row, whatever the glyph has there.
            const bool set = (underline && i == cellGeometry().charHeight - 1) || (bits & (0x80 >> j));
            const uint16_t expected = static_cast<uint16_t>(set ? fg : bg);
            if (layerPixel(column * cellGeometry().charWidth + j,
                           row * cellGeometry().charHeight + i) != expected) return false;
        }
    return true;
}

static bool cellShows(int row, int column, int code, int fg, int bg, bool bold, bool underline) {
    // The table holds charHeight bytes per code: at height 10, code 65 starts at byte 650.
    return cellShowsRows(row, column, cellGeometry().fontTable + code * cellGeometry().charHeight, fg, bg, bold,
                         underline);
}

bool cellShowsCodePoint(int row, int column, char32_t codePoint, int fg, int bg, bool bold, bool underline) {
    return cellShowsRows(row, column, glyphRowsOf(cellGeometry(), codePoint), fg, bg, bold, underline);
}

int styledGlyphInCell(int row, int column, int fg, int bg, bool bold, bool underline) {
    // Printable codes are tried first, so a glyph shared with another code is reported as the
    // printable one. With fg equal to bg, a cell filled with that colour matches at once as 32.
    for (int code = 32; code < 127; ++code)
        if (cellShows(row, column, code, fg, bg, bold, underline)) return code;
    for (int code = 0; code < 256; ++code)
        if ((code < 32 || code >= 127) && cellShows(row, column, code, fg, bg, bold, underline)) return code;
    // No code fits, for instance because the colours or the style differ from those asked for.
    return -1;
}

int glyphInCell(int row, int column, int fg, int bg) {
    return styledGlyphInCell(row, column, fg, bg, false, false);
}

std::string textInRow(int row, int column, int length, int fg, int bg) {
    std::string text;
    for (int k = column; k < column + length; ++k) {
        const int code = glyphInCell(row, k, fg, bg);
        // A cell that matches nothing also becomes a question mark, so the text keeps one
        // character per cell.
        text += code >= 32 && code < 127 ? static_cast<char>(code) : '?';
    }
    return text;
}

// Stops at the first differing pixel; an area of no width or height counts as matching.
static bool areaIs(uint16_t (*pixel)(int, int), int x, int y, int width, int height, uint16_t colour) {
    for (int py = y; py < y + height; ++py)
        for (int px = x; px < x + width; ++px)
            if (pixel(px, py) != colour) return false;
    return true;
}

bool layerAreaIs(int x, int y, int width, int height, uint16_t colour) {
    return areaIs(layerPixel, x, y, width, height, colour);
}

bool undrawnLayerAreaIs(int x, int y, int width, int height, uint16_t colour) {
    return areaIs(undrawnLayerPixel, x, y, width, height, colour);
}

bool screenAreaIs(int x, int y, int width, int height, uint16_t colour) {
    return areaIs(screenPixel, x, y, width, height, colour);
}

std::string writePictureFile(int width, int height, uint16_t colour) {
    SDL_Surface* picture = SDL_CreateRGBSurface(0, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
    if (!picture) throw std::runtime_error("cannot create the picture");
    SDL_FillRect(picture, nullptr, colour);
    const std::string path = writeTempFile("", "picture.bmp");
    const int saved = SDL_SaveBMP(picture, path.c_str());
    // Freed before the result is checked, so a failed save releases the surface too.
    SDL_FreeSurface(picture);
    if (saved < 0) throw std::runtime_error("cannot save the picture");
    return path;
}

// Gives -1 for a transparent pixel, else its RGB565 colour, in blocks 8 wide and 6 high: (0, 0) is
// transparent, (8, 0) red and (8, 6) blue, as (1 + 1) % 3 is 2.
int colourKeyedPictureAt(int x, int y) {
    switch ((x / 8 + y / 6) % 3) {
        case 0: return -1;
        case 1: return 0xF800;
        default: return 0x001F;
    }
}

std::string writeColourKeyedPicture(int width, int height) {
    // The header announces 3 colours at 1 character per pixel; the blank stands for None, the
    // transparent one.
    std::string xpm = "/* XPM */\nstatic char* picture[] = {\n\"" + std::to_string(width) + " " +
                      std::to_string(height) + " 3 1\",\n\"  c None\",\n\"r c #FF0000\",\n\"b c #0000FF\",\n";
    for (int y = 0; y < height; ++y) {
        xpm += '"';
        for (int x = 0; x < width; ++x) {
            // Taking each pixel from colourKeyedPictureAt lets a test use the same function for
            // the colours it expects.
            const int colour = colourKeyedPictureAt(x, y);
            xpm += colour < 0 ? ' ' : colour == 0xF800 ? 'r' : 'b';
        }
        xpm += y + 1 < height ? "\",\n" : "\"\n";
    }
    xpm += "};\n";
    return writeTempFile(xpm, "keyed.xpm");
}

// Only the pointers are set aside; the surfaces stay allocated. body must return normally, as they
// are put back by the statements after it, and must not set surfaces of its own, which would be
// overwritten.
void withoutSurfaces(const std::function<void()>& body) {
    SDL_Surface* const screen = surfaces().screenSurface;
    SDL_Surface* const layer = surfaces().textLayer;
    surfaces().screenSurface = nullptr;
    surfaces().textLayer = nullptr;
    body();
    surfaces().screenSurface = screen;
    surfaces().textLayer = layer;
}
