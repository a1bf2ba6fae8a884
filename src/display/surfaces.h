// The three surfaces and the two steps every drawing ends with: compose a rectangle, push it.
#pragma once

#include <SDL.h>

extern SDL_Surface* screenSurface;      // the display, 320x240x16
extern SDL_Surface* textLayer;          // the glyphs, colour-keyed with defaultBgColor
extern SDL_Surface* backgroundSurface;  // the picture under the text; may be absent

// SDL 1.2's must-lock rule; false (after "Unable to lock_surface") when the lock failed.
bool lockIfNeeded(SDL_Surface* surface);
void unlockIfNeeded(SDL_Surface* surface);

// Picture, then the colour-keyed text layer, onto the screen at rect.
void composeRect(SDL_Rect rect);
// Shows rect of the screen on the display.
void pushRect(SDL_Rect rect);

// The same two steps on the given surfaces; the screen and the layer may be absent (nothing happens),
// the picture too (defaultBgColor stands in wherever it does not reach).
void composeRect(SDL_Surface* screen, SDL_Surface* background, SDL_Surface* layer, SDL_Rect rect);
void pushRect(SDL_Surface* screen, SDL_Rect rect);
