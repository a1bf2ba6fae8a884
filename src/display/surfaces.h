// The three surfaces, the text layer's ring of rows, and the composition of a rectangle.
#pragma once

#include <SDL.h>

extern SDL_Surface* screenSurface;      // the display, 320x240x16
extern SDL_Surface* textLayer;          // the glyphs, colour-keyed with defaultBgColor
extern SDL_Surface* backgroundSurface;  // the picture under the text; may be absent

// SDL 1.2's must-lock rule; false (after "Unable to lock_surface") when the lock failed.
bool lockIfNeeded(SDL_Surface* surface);
void unlockIfNeeded(SDL_Surface* surface);

// The text layer is a ring of text rows, so a scroll moves no pixels: text row r lives in the layer's band
// (r + the ring's turn) mod rows. Pixel row y of the text area lies in this pixel row of the layer.
int layerPixelRow(int y);
// The layer's first pixel row of text row r of the text area, without a division (r >= 0).
int layerBandRow(int r);
// The first byte of pixel row y of the text area in the layer's memory.
Uint8* layerRowStart(int y);
// Turns the ring by k >= 0 rows: text row k becomes row 0, the old top rows come back at the bottom.
void turnLayerRing(int k);
// Fills rect of the text area (display coordinates) in the layer.
void fillLayerRect(SDL_Rect rect, int colour);

// Picture, then the colour-keyed text layer (its rows taken through the ring), onto the screen at rect.
// Without a screen or a layer nothing happens; defaultBgColor stands in wherever the picture does not
// reach. Showing the result on the display is the flush's job (damage.h).
void composeRect(SDL_Rect rect);
