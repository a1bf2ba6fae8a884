// GENERAL "scale" on a desktop: the 320x240 screen drawn as usual into screenSurface, shown in a window
// that many times larger, each screen pixel a square of window pixels, and the pointer's positions scaled
// back. Without a window (scale 1, or a framebuffer) screenSurface is the display itself.
#pragma once

#include <SDL.h>

#include "display/surfaces.h"

// The rectangles of screenSurface made visible: SDL_UpdateRects of the display, or each copied into the
// window at its scale and that updated.
void showScreenRects(const Surfaces& surfaces, int count, const SDL_Rect* rects);
// A window pixel's position as the screen's pixel under it.
int screenCoordinate(const Surfaces& surfaces, int windowCoordinate);
