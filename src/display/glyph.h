// Drawing one glyph into a cell of the text layer, and erasing a cell.
#pragma once

#include <SDL.h>

void drawGlyph(SDL_Surface* screen, SDL_Surface* background, SDL_Surface* layer, int row, int column,
               int code, int bg, int fg, bool reverse);
void eraseCell(SDL_Surface* screen, SDL_Surface* background, SDL_Surface* layer, int row, int column,
               int colour);
