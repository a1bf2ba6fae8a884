// The three surfaces, and the composition of a rectangle.
#pragma once

#include <SDL.h>

struct CellGeometry;

// The display's colours, set once at start-up: the text background, which keys the layer and shows
// where no picture lies, and the cursor bar's.
struct DisplayColours {
    int background = 0;
    int cursor = 2016;
};

struct Surfaces {
    SDL_Surface* screenSurface = nullptr;      // the display, 320x240x16; SDL owns it
    SDL_Surface* textLayer = nullptr;          // the glyphs, colour-keyed with the background colour
    SDL_Surface* backgroundSurface = nullptr;  // the picture under the text; may be absent
    // With GENERAL scale on a desktop: the window, scale times the screen, that screenSurface (then a
    // surface of ours) is shown in; null otherwise, and screenSurface is the display.
    SDL_Surface* window = nullptr;
    int scale = 1;
    DisplayColours colours;
};

// A text layer of 320 x textAreaHeight pixels in RGB565, without its key; null when SDL has no memory.
SDL_Surface* createTextLayer(const CellGeometry& geometry);
// The layer keyed with the background colour (cells in it show the picture through) and filled with it.
void keyAndFillTextLayer(const Surfaces& surfaces);

// SDL 1.2's must-lock rule; false (after "Unable to lock_surface") when the lock failed.
bool lockIfNeeded(SDL_Surface* surface);
void unlockIfNeeded(SDL_Surface* surface);

// Fills rect of the text area (display coordinates) in the layer.
void fillLayerRect(const Surfaces& surfaces, SDL_Rect rect, int colour);

// Picture, then the colour-keyed text layer, onto the screen at rect.
// Without a screen or a layer nothing happens; the background colour stands in wherever the picture does not
// reach. Showing the result on the display is the flush's job (damage.h).
void composeRect(const Surfaces& surfaces, SDL_Rect rect);

// SDL_Quit, after which no surface may be touched; exitHandler then only syncs and flushes.
void shutDownSdl(Surfaces& surfaces);
