// GENERAL "scale" on a desktop: the 320x240 screen drawn as usual into screenSurface, shown in a window
// that many times larger, each screen pixel a square of window pixels, and the pointer's positions scaled
// back. Without a scale (1, or a framebuffer) screenSurface is the display itself.
#pragma once

#include <SDL.h>

// The window screenSurface is shown in at scale (2 to 4), or none (null, 1).
void setScaledWindow(SDL_Surface* window, int scale);
// The window's pixels a screen pixel: 1 without a scaled window.
int windowScale();
// The rectangles of screenSurface made visible: SDL_UpdateRects of the display, or each copied into the
// window at its scale and that updated.
void showScreenRects(int count, const SDL_Rect* rects);
// A window pixel's position as the screen's pixel under it.
int screenCoordinate(int windowCoordinate);
